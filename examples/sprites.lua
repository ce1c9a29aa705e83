-- Sprites: collect the spinning coins, keep away from the bats.
-- Arrow keys move the hero; Escape or the window's close button ends it.
--
-- Shows a keyed sprite sheet (magenta pixels are left out when drawn), sprite
-- animations made from its lines, and three collision tests: a quick box
-- test, an exact pixel test and a round test.

local W, H = 480, 360
local LEFT, RIGHT, UP, DOWN, ESCAPE = 276, 275, 273, 274, 27

openwindow(W, H, 32, "VEXO sprites")
backcolour(30, 90, 50)
setframetimer(60)

-- Images loaded now get the colour key magenta (255, 0, 255).
local sheet = loadimage("assets/sprites.bmp")   -- 4 x 32 pixels wide, 2 lines
local hero = loadimage("assets/hero.bmp")
local coinSound = loadsound("assets/coin.wav")
local hurtSound = loadsound("assets/hurt.wav")

-- A copy of a keyed image holds black where its source was see-through, so
-- from here on black is the key: every copy below is see-through there.
colourkey(0, 0, 0)

-- Each line of the sheet becomes an animation of 4 frames. The animation
-- keeps its own copy, so the line can be freed at once. The timer is the
-- speed in hundredths of a frame per redraw (25: a new frame every 4th).
local batLine = copyimage(0, 0, 128, 32, sheet)
local coinLine = copyimage(0, 32, 128, 32, sheet)
local batAnim = spriteanimation(batLine, 1, 4, 25, 1)     -- image, lines, rows, timer, direction
local coinAnim = spriteanimation(coinLine, 1, 4, 20, -1)  -- -1: frames run backwards
freeimage(batLine)
freeimage(coinLine)
freeimage(sheet)

local hx, hy = W / 2 - 16, H / 2 - 16
local coins, bats = {}, {}
for i = 1, 6 do
  coins[i] = { x = 224 + (i - 4) * 70, y = (i % 2 == 0) and 60 or 280 }
end
for i = 1, 3 do
  bats[i] = { x = 40 + i * 110, y = 120 + i * 30, dx = (i % 2 == 0) and 2 or -2, dy = 1 }
end
local score, lives, hurt = 0, 3, 0

local frame = 0
while lives > 0 do
  frame = frame + 1
  if getkey() == ESCAPE then break end
  if keystate(LEFT) then hx = hx - 4 end
  if keystate(RIGHT) then hx = hx + 4 end
  if keystate(UP) then hy = hy - 4 end
  if keystate(DOWN) then hy = hy + 4 end
  hx = math.max(0, math.min(W - 32, hx))
  hy = math.max(20, math.min(H - 32, hy))

  -- The bats flap faster as the game goes on.
  setanimationspeed(batAnim, math.min(100, 25 + math.floor(frame / 60)))

  -- spriteframe gives a new image of the current frame on every call:
  -- draw it, test with it, free it.
  local coinImg = spriteframe(coinAnim)
  local batImg = spriteframe(batAnim)

  cls()
  for _, c in ipairs(coins) do
    -- First the cheap box test of the two images' rectangles, then the
    -- exact test: do any two pixels that are drawn overlap?
    if not c.taken and imagecoll(hero, hx, hy, coinImg, c.x, c.y)
       and pixelcoll(hero, hx, hy, coinImg, c.x, c.y, 1) then
      c.taken = true
      score = score + 1
      playsound(coinSound, 100, -1, 0)
    end
    if not c.taken then putimage(c.x, c.y, coinImg) end
  end

  for _, b in ipairs(bats) do
    b.x, b.y = b.x + b.dx, b.y + b.dy
    if b.x < 0 or b.x > W - 32 then b.dx = -b.dx end
    if b.y < 20 or b.y > H - 32 then b.dy = -b.dy end
    -- The round test: a circle in each image (radius a quarter of its width
    -- plus height); the offset, 0 here, would make the test more generous.
    if hurt == 0 and roundcoll(hero, hx, hy, batImg, b.x, b.y, 0) then
      lives = lives - 1
      hurt = 60                       -- a second of safety after a bite
      playsound(hurtSound, 100, -1, 0)
    end
    putimage(b.x, b.y, batImg)
  end
  freeimage(coinImg)
  freeimage(batImg)

  -- A hurt hero blinks: drawn half see-through every other few frames.
  if hurt > 0 then hurt = hurt - 1 end
  if hurt % 8 >= 4 then alphachannel(100) end
  putimage(hx, hy, hero)
  alphachannel(255)

  colour(0, 0, 0)
  fillbox(0, 0, W - 1, 17)
  colour(255, 255, 255)
  drawtext(8, 5, "Coins: " .. score .. "   Lives: " .. lives ..
                 "   Bat frame: " .. framenumber(batAnim))
  if score == #coins then
    drawtext(W / 2 - 64, H / 2, "All coins taken!")
  end
  sync()
end

closewindow()
print("Coins: " .. score .. ", lives: " .. lives)
