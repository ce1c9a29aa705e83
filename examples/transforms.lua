-- Transforms: one picture mirrored, zoomed and turned.
-- Space switches smoothing (the "aa" functions) on and off, left and right
-- arrows turn the big picture by hand. Escape or the window's close button ends it.
--
-- Every transform makes a new image and leaves its source alone; each new
-- image belongs to the script and is freed with freeimage.

local W, H = 560, 400
local SPACE, LEFT, RIGHT, ESCAPE = 32, 276, 275, 27

openwindow(W, H, 32, "VEXO transforms")
backcolour(60, 70, 90)
setframetimer(60)

-- Turning an image fills its new corners with black: key black, so the
-- corners (and the picture's black border) are left out when drawn.
colourkey(0, 0, 0)
local picture = loadimage("assets/picture.bmp")

-- The still pictures are made once; both versions of each, plain and smooth.
local function made(smooth)
  return {
    { "fliphorizontal", smooth and aafliphorizontal(picture) or fliphorizontal(picture) },
    { "flipvertical", smooth and aaflipvertical(picture) or flipvertical(picture) },
    { "zoomimage 1.5, 0.75", smooth and aazoomimage(picture, 1.5, 0.75) or zoomimage(picture, 1.5, 0.75) },
    { "zoomimage -1, -1", zoomimage(picture, -1, -1) },   -- negative factors mirror
  }
end
local plain, smoothed = made(false), made(true)
local smooth = false
local angle, manual = 0, 0

local frame = 0
while true do
  frame = frame + 1
  local key = getkey()
  if key == ESCAPE then break end
  if key == SPACE then smooth = not smooth end
  if keystate(LEFT) then manual = manual + 3 end
  if keystate(RIGHT) then manual = manual - 3 end
  angle = angle + 1

  cls()
  colour(255, 255, 255)
  drawtext(10, 10, "original")
  putimage(10, 24, picture)
  local stills = smooth and smoothed or plain
  for i, s in ipairs(stills) do
    local x, y = 10 + ((i - 1) % 2) * 170, 110 + math.floor((i - 1) / 2) * 110
    drawtext(x, y, s[1])
    putimage(x, y + 14, s[2])
  end

  -- The turning picture is made anew each frame and freed once drawn.
  -- rotateimage(image, degrees, zoom): the result grows to hold the corners,
  -- so it is centred by its own size.
  local zoom = 1.3 + 0.4 * math.sin(frame / 30)
  local turned
  if smooth then turned = aarotateimage(picture, angle + manual, zoom)
  else turned = rotateimage(picture, angle + manual, zoom) end
  putimage(430 - imagewidth(turned) / 2, 200 - imageheight(turned) / 2, turned)
  freeimage(turned)

  drawtext(350, 10, smooth and "smoothing on (Space)" or "smoothing off (Space)")
  drawtext(350, 380, "rotateimage")
  sync()
end

for _, set in ipairs({ plain, smoothed }) do
  for _, s in ipairs(set) do freeimage(s[2]) end
end
freeimage(picture)
closewindow()
print("Turned by hand: " .. manual .. " degrees")
