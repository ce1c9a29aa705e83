-- VEXO demo: a starfield, bouncing bubbles and a turning star.
-- Hold a mouse button for sparks; Escape or the window's close button ends it.

local W, H = 640, 480
openwindow(W, H, 32, "VEXO demo")
backcolour(8, 10, 28)

local stars = {}
for i = 1, 120 do
  stars[i] = { x = math.random(0, W), y = math.random(0, H), speed = math.random(1, 4) }
end

local bubbles = {}
for i = 1, 12 do
  bubbles[i] = {
    x = math.random(40, W - 40), y = math.random(40, H - 40),
    dx = math.random(-3, 3) + 0.5, dy = math.random(-3, 3) + 0.5,
    r = math.random(12, 36),
    red = math.random(80, 255), green = math.random(80, 255), blue = math.random(80, 255),
  }
end

local ESCAPE = 27
setframetimer(60)
setparticlesize(3, "random")

local frame = 0
while true do
  if getkey() == ESCAPE then break end
  frame = frame + 1
  if mouseb() ~= 0 then
    createparticles(mousex(), mousey(), 6, 50, 255, math.random(120, 255), 60)
  end
  cls()

  alphachannel(255)
  for _, s in ipairs(stars) do
    s.x = s.x - s.speed
    if s.x < 0 then s.x, s.y = W, math.random(0, H) end
    local c = 80 + s.speed * 40
    colour(c, c, c)
    dot(s.x, s.y)
  end

  for _, b in ipairs(bubbles) do
    b.x, b.y = b.x + b.dx, b.y + b.dy
    if b.x < b.r or b.x > W - b.r then b.dx = -b.dx end
    if b.y < b.r or b.y > H - b.r then b.dy = -b.dy end
    alphachannel(110)
    colour(b.red, b.green, b.blue)
    fillcircle(b.x, b.y, b.r)
    alphachannel(255)
    aacircle(b.x, b.y, b.r)
  end

  local a = frame / 40
  local cx, cy = W / 2, H / 2
  for k = 0, 4 do
    local p = a + k * 2 * math.pi / 5
    local q = p + math.pi / 5
    colour(255, 200 - k * 20, 60)
    filltriangle(cx, cy,
      cx + 90 * math.cos(p), cy + 90 * math.sin(p),
      cx + 40 * math.cos(q), cy + 40 * math.sin(q))
    filltriangle(cx, cy,
      cx + 90 * math.cos(p), cy + 90 * math.sin(p),
      cx + 40 * math.cos(p - math.pi / 5), cy + 40 * math.sin(p - math.pi / 5))
  end

  updateparticles()

  colour(255, 255, 255)
  rectangle(10, 10, W - 21, H - 21)
  drawtext(24, 24, "VEXO demo - hold a mouse button for sparks, Escape quits")
  colour(90, 160, 255)
  local bar = math.floor((W - 40) * (frame % 600) / 600)
  fillrectangle(20, H - 30, bar, 8)

  sync()
end

closewindow()
print("Thanks for watching.")
