-- A busy scene for the soak: sprites, primitives, transforms made and freed
-- every frame, particles, text in three kinds of font, a sound every 60
-- frames (a second at 60 frames a second) and an image loaded and freed every
-- 100 frames. No frame waits; every 1000 frames the script prints
-- "frame N" and holds still for 100 ms, in which the driver samples memory
-- and descriptors, so no sample falls into an image decoding's child.
local frames = 100000
for word in arguments():gmatch("%S+") do frames = tonumber(word) or frames end

openwindow(320, 240, 32, "soak")
cls()

-- A mono-font sheet: one marker run of 4 pixels for each of the 95
-- printable characters, glyph pixels below it; saved and loaded back.
local sheet = createimage(95 * 5, 9)
startimagedraw(sheet)
colour(0, 0, 80) fillbox(0, 0, 95 * 5 - 1, 8)
for i = 0, 94 do
  colour(255, 0, 255) line(i * 5, 0, i * 5 + 3, 0)
  colour(255, 255, 255) line(i * 5, 1 + i % 8, i * 5 + 3, 8 - i % 8)
end
stopimagedraw()
saveimage(sheet, "mono.bmp")
freeimage(sheet)
loadmonofont("mono.bmp")

-- A bitmap font of 48 cells drawn with the built-in font.
local cells = createimage(128, 48)
startimagedraw(cells)
colour(255, 255, 0)
for row = 0, 2 do
  for column = 0, 15 do drawtext(column * 8, row * 16 + 4, string.char(65 + row * 16 + column)) end
end
stopimagedraw()
local font = bmpfont(cells, 3, 16, "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnop")

-- A sprite and an animation sheet of 2 x 4 frames.
local sprite = createimage(16, 16)
startimagedraw(sprite)
colour(255, 0, 255) fillbox(0, 0, 15, 15)
colour(0, 200, 0) fillcircle(8, 8, 6)
stopimagedraw()
local frameSheet = createimage(64, 32)
startimagedraw(frameSheet)
for i = 0, 7 do colour(i * 30, 100, 255 - i * 30) fillbox((i % 4) * 16, math.floor(i / 4) * 16, (i % 4) * 16 + 15, math.floor(i / 4) * 16 + 15) end
stopimagedraw()
local animation = spriteanimation(frameSheet, 2, 4, 10, 1)

local sound = loadsound("tone.ogg")
setparticleimage(sprite)

for frame = 1, frames do
  cls()
  colour(frame % 256, 128, 255 - frame % 256)
  circle(160, 120, 40 + frame % 50)
  fillbox(10, 10, 60, 40)
  aaline(0, 0, 319, frame % 240)
  filltriangle(100, 200, 140, 150, 180, 200)
  fillpie(260, 60, 30, frame % 360, (frame + 90) % 360)
  aaellipse(200, 180, 50, 20)

  putimage(frame % 300, 100, sprite)
  local turned = rotateimage(sprite, frame % 360, 1.5)
  putimage(40, 150, turned)
  freeimage(turned)
  local zoomed = zoomimage(sprite, 2, 3)
  putimage(80, 150, zoomed)
  freeimage(zoomed)
  local flipped = fliphorizontal(sprite)
  putimage(120, 150, flipped)
  freeimage(flipped)
  local copied = copyimage(0, 0, 8, 8, sprite)
  putimage(140, 150, copied)
  freeimage(copied)
  local grabbed = grabimage(0, 0, 32, 32)
  putimage(280, 200, grabbed)
  freeimage(grabbed)
  local cell = spriteframe(animation)
  putimage(200, 10, cell)
  freeimage(cell)

  if frame % 10 == 1 then
    setparticletype(frame % 20 == 1 and "IMAGE" or "triangle")
    createparticles(160, 120, 20, 30, 255, 200, 0)
  end
  updateparticles()

  drawtext(4, 220, "frame " .. frame)
  bmptext(4, 60, "ABCabc", font)
  monotext(4, 80, "Mono text " .. frame % 1000)

  if frame % 60 == 0 then playsound(sound, 64, -1, 0) end
  if frame % 100 == 0 then
    local picture = loadimage("picture.png")
    putimage(300, 0, picture)
    freeimage(picture)
  end
  redraw()
  if frame % 1000 == 0 then
    print("frame " .. frame)
    io.flush()
    wait(100)
  end
end
print("done")
