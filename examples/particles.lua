-- Particles: fireworks under the mouse.
-- Click the left button for a burst, hold the right button for a stream,
-- click a button at the top to choose the particle shape; R or the round
-- button clears the sky. Escape or the window's close button ends it.

local W, H = 560, 360
local ESCAPE, R = 27, 114
local LEFT_BUTTON, RIGHT_BUTTON = 1, 4     -- bits of the mouse button mask

openwindow(W, H, 32, "VEXO particles")
backcolour(5, 5, 20)
setframetimer(60)

local star = loadimage("assets/star.bmp")
setparticleimage(star)                      -- drawn for the "image" shape

-- The shape buttons: each is a mouse zone at the top of the window.
local shapes = { "fillcircle", "circle", "fillbox", "box", "dot", "image" }
local buttons = {}
for i, name in ipairs(shapes) do
  buttons[i] = { x1 = 8 + (i - 1) * 92, y1 = 6, x2 = 8 + (i - 1) * 92 + 86, y2 = 24, name = name }
end
local CLEAR_X, CLEAR_Y = W - 24, H - 24
local chosen = 1
setparticletype(shapes[chosen])
setparticlesize(3, "random")                -- sizes 1 to 4; "normal" gives all size 3

mousehide()                                 -- the example draws its own cursor
warpmouse(W / 2, H / 2)

-- A first burst to greet the player; bursts counts the player's own.
createparticles(W / 2, H / 2, 150, 120, 255, 200, 80)
local bursts = 0
local wasDown = false
while true do
  local key = getkey()
  if key == ESCAPE then break end
  if key == R then resetparticles() end

  local mx, my, buttonsDown = mousex(), mousey(), mouseb()
  local leftDown = buttonsDown % 2 == LEFT_BUTTON        -- bit 1: left button
  if leftDown and not wasDown then                      -- a new click
    local onButton = false
    for i, b in ipairs(buttons) do
      if mousezone(b.x1, b.y1, b.x2, b.y2) then
        chosen, onButton = i, true
        setparticletype(b.name)
      end
    end
    -- The round clear button: is the click inside its circle?
    if insidecircle(mx, my, CLEAR_X, CLEAR_Y, 14) then
      resetparticles()
      onButton = true
    end
    if not onButton then
      -- x, y, how many, longest life in frames, red, green, blue
      createparticles(mx, my, 80, 90, 255, 120 + int(rnd() * 135), 60)
      bursts = bursts + 1
    end
  end
  wasDown = leftDown
  if math.floor(buttonsDown / RIGHT_BUTTON) % 2 == 1 then
    createparticles(mx, my, 4, 60, 90, 160, 255)
  end

  cls()
  updateparticles()          -- moves, draws and retires every particle

  for i, b in ipairs(buttons) do
    colour(i == chosen and 90 or 40, i == chosen and 90 or 40, i == chosen and 160 or 70)
    fillbox(b.x1, b.y1, b.x2, b.y2)
    colour(255, 255, 255)
    box(b.x1, b.y1, b.x2, b.y2)
    drawtext(b.x1 + 4, b.y1 + 6, b.name)
  end
  colour(160, 40, 40)
  fillcircle(CLEAR_X, CLEAR_Y, 14)
  colour(255, 255, 255)
  drawtext(CLEAR_X - 4, CLEAR_Y - 4, "C")
  colour(160, 160, 160)
  drawtext(8, H - 14, "Bursts: " .. bursts .. "   left: burst  right: stream  R: clear")

  -- The cursor: a cross-hair drawn at the mouse.
  colour(255, 255, 255)
  line(mx - 6, my, mx + 6, my)
  line(mx, my - 6, mx, my + 6)
  sync()
end

mouseshow()
closewindow()
print("Bursts: " .. bursts .. ", shape: " .. shapes[chosen])
