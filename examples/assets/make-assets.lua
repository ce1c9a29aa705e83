-- Draws every picture and writes every sound the examples use, into this
-- folder. Run it with the runtime itself; it needs no display:
--
--     SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy vexo examples/assets/make-assets.lua
--
-- The pictures are drawn with the runtime's own shapes and built-in 8x8 font
-- and written with saveimage (Windows BMP). The sounds are 16-bit mono WAV
-- files computed sample by sample and written with Lua's io library.
-- The same script always writes the same bytes.

openwindow(64, 64, 32, "assets")
nocolourkey()

local MAGENTA = { 255, 0, 255 }  -- the colour key: these pixels are not drawn

-- A new image of the given size filled with one colour, made the drawing target.
local function canvas(w, h, fill)
  local img = createimage(w, h)
  startimagedraw(img)
  backcolour(fill[1], fill[2], fill[3])
  cls()
  return img
end

local function finish(img, name)
  stopimagedraw()
  saveimage(img, name)
  freeimage(img)
end

-- One character of the built-in font, white on black, in a new 8x8 image.
local function glyph(ch)
  local img = canvas(8, 8, { 0, 0, 0 })
  colour(255, 255, 255)
  drawtext(0, 0, ch)
  stopimagedraw()
  return img
end

local function lit(img, x, y) return imagered(x, y, img) > 128 end

---------------------------------------------------------------- sprites.bmp
-- 4 frames of 32x32 in two lines: a bat flapping its wings, a coin turning.
local sheet = canvas(128, 64, MAGENTA)
for f = 0, 3 do
  local cx, cy = f * 32 + 16, 16
  local wing = ({ -10, -3, 6, -3 })[f + 1]   -- wing tip height per frame
  colour(90, 40, 120)
  filltriangle(cx - 4, cy, cx - 15, cy + wing, cx - 6, cy + 6)
  filltriangle(cx + 4, cy, cx + 15, cy + wing, cx + 6, cy + 6)
  colour(60, 20, 80)
  fillellipse(cx, cy + 2, 6, 8)
  colour(255, 230, 60)
  dot(cx - 2, cy) dot(cx + 2, cy)
end
for f = 0, 3 do
  local cx, cy = f * 32 + 16, 48
  local rx = ({ 12, 8, 2, 8 })[f + 1]       -- the coin seen from ever more edge-on
  colour(170, 120, 0)
  fillellipse(cx, cy, rx + 1, 13)
  colour(250, 200, 30)
  fillellipse(cx, cy, rx, 12)
  colour(255, 245, 160)
  if rx > 4 then line(cx - rx / 2, cy - 6, cx - rx / 2, cy + 6) end
end
finish(sheet, "sprites.bmp")

---------------------------------------------------------------- hero.bmp
-- The player of the sprite example: a round face on a keyed background.
local hero = canvas(32, 32, MAGENTA)
colour(40, 120, 220) fillcircle(16, 16, 14)
colour(120, 190, 255) fillcircle(12, 11, 5)
colour(255, 255, 255) fillcircle(11, 14, 3) fillcircle(21, 14, 3)
colour(20, 20, 40) fillcircle(12, 14, 1) fillcircle(22, 14, 1)
colour(255, 255, 255) fillpie(16, 18, 7, 20, 160)
finish(hero, "hero.bmp")

---------------------------------------------------------------- font.bmp
-- A bitmap font: 48 cells of 16x16 in 3 lines of 16, the built-in font drawn
-- twice as large with a gold gradient and a dark shadow. Its face is FONT_FACE
-- in examples/tilemap.lua.
local face = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:!?-'()+/= "
local font = canvas(256, 48, MAGENTA)
for i = 1, #face do
  local ch = face:sub(i, i)
  local g = glyph(ch)
  startimagedraw(font)
  local ox, oy = ((i - 1) % 16) * 16, math.floor((i - 1) / 16) * 16
  for y = 0, 7 do
    for x = 0, 7 do
      if lit(g, x, y) then
        colour(80, 30, 0)
        fillbox(ox + x * 2 + 1, oy + y * 2 + 1, ox + x * 2 + 2, oy + y * 2 + 2)
        colour(255, 250 - y * 18, 80 - y * 10)
        fillbox(ox + x * 2, oy + y * 2, ox + x * 2 + 1, oy + y * 2 + 1)
      end
    end
  end
  freeimage(g)
end
finish(font, "font.bmp")

---------------------------------------------------------------- tiles.bmp
-- A tileset: 8 tiles of 16x16 in 2 lines of 4. Named by the characters
-- ". ~ # = T * o D" in examples/tilemap.lua: grass, water, wall, path, tree,
-- flowers, coin on grass, door.
local tiles = canvas(64, 32, { 60, 150, 60 })
local function grass(ox, oy)
  colour(60, 150, 60) fillbox(ox, oy, ox + 15, oy + 15)
  colour(40, 120, 40)
  for k = 0, 5 do dot(ox + (k * 7) % 15, oy + (k * 5 + 3) % 15) end
end
grass(0, 0)                                                       -- .
colour(40, 90, 200) fillbox(16, 0, 31, 15)                        -- ~
colour(120, 170, 255) line(18, 5, 22, 3) line(22, 3, 26, 5) line(20, 11, 24, 9) line(24, 9, 28, 11)
colour(150, 70, 50) fillbox(32, 0, 47, 15)                        -- #
colour(90, 40, 30)
for y = 0, 15, 5 do line(32, y, 47, y) end
line(39, 0, 39, 5) line(35, 5, 35, 10) line(43, 5, 43, 10) line(39, 10, 39, 15)
colour(210, 180, 120) fillbox(48, 0, 63, 15)                      -- =
colour(180, 150, 100) dot(51, 4) dot(58, 9) dot(54, 13)
grass(0, 16)                                                      -- T
colour(100, 60, 20) fillbox(6, 26, 9, 31)
colour(20, 100, 30) fillcircle(8, 23, 7)
grass(16, 16)                                                     -- *
colour(250, 80, 80) fillcircle(20, 20, 2)
colour(250, 240, 90) fillcircle(27, 26, 2)
colour(200, 120, 255) fillcircle(22, 28, 2)
grass(32, 16)                                                     -- o
colour(170, 120, 0) fillcircle(40, 24, 5)
colour(250, 200, 30) fillcircle(40, 24, 4)
colour(150, 70, 50) fillbox(48, 16, 63, 31)                       -- D
colour(110, 70, 30) fillbox(51, 18, 60, 31)
colour(250, 200, 30) dot(58, 25)
finish(tiles, "tiles.bmp")

---------------------------------------------------------------- monofont.bmp
-- A mono font sheet: row 0 marks each glyph with a run of magenta pixels
-- (space to tilde, in order), the glyphs sit below it, white on black. Each
-- glyph is the built-in font's character cut to its own width and drawn
-- twice as large, so the font is proportional.
local glyphs, total = {}, 0
for code = 32, 126 do
  local g = glyph(string.char(code))
  local left, right = 8, -1
  for x = 0, 7 do
    for y = 0, 7 do
      if lit(g, x, y) then left = math.min(left, x) right = math.max(right, x) end
    end
  end
  if right < 0 then left, right = 0, 2 end        -- space: three columns wide
  glyphs[#glyphs + 1] = { image = g, left = left, width = (right - left + 1) * 2 + 1 }
  total = total + glyphs[#glyphs].width + 1
end
local mono = canvas(total, 17, { 0, 0, 0 })
local pen = 0
for _, g in ipairs(glyphs) do
  colour(255, 0, 255)
  line(pen, 0, pen + g.width - 1, 0)
  local big = zoomimage(g.image, 2, 2)
  drawimage(g.left * 2, 0, g.width - 1, 16, pen, 1, big)
  freeimage(big)
  freeimage(g.image)
  pen = pen + g.width + 1
end
finish(mono, "monofont.bmp")

---------------------------------------------------------------- picture.bmp
-- The picture the transform example turns, zooms and mirrors: a sign with
-- an arrow and a word, so every mirror shows. Black is left out of it: that
-- example keys black, the colour SDL_gfx fills the corners of a turned image with.
local pic = canvas(96, 56, { 0, 0, 0 })
colour(30, 60, 140) fillbox(2, 2, 93, 53)
colour(255, 255, 255) box(2, 2, 93, 53)
colour(250, 200, 30) filltriangle(60, 14, 84, 28, 60, 42)
fillbox(14, 22, 62, 34)
colour(255, 255, 255) drawtext(10, 42, "VEXO")
colour(250, 80, 80) fillcircle(14, 12, 6)
finish(pic, "picture.bmp")

---------------------------------------------------------------- star.bmp
-- A small star for image particles, keyed magenta around it.
local star = canvas(9, 9, MAGENTA)
colour(255, 255, 180)
line(4, 0, 4, 8) line(0, 4, 8, 4)
colour(255, 220, 90)
line(2, 2, 6, 6) line(2, 6, 6, 2)
colour(255, 255, 255) dot(4, 4)
finish(star, "star.bmp")

---------------------------------------------------------------- sounds
-- 22050 samples a second, 16 bits, one channel; every sound fades in and out
-- over a few milliseconds so it starts and stops without a click.
local RATE = 22050

local function le(value, bytes)
  local s = ""
  for _ = 1, bytes do
    s = s .. string.char(value % 256)
    value = math.floor(value / 256)
  end
  return s
end

-- notes: a list of { frequency in Hz (0 for a rest), seconds, shape };
-- shape is "square" or "sine".
local function writewav(name, notes, volume)
  local samples = {}
  for _, n in ipairs(notes) do
    local freq, seconds, shape = n[1], n[2], n[3] or "sine"
    local count = math.floor(seconds * RATE)
    local fade = math.min(200, math.floor(count / 4))
    for i = 0, count - 1 do
      local v = 0
      if freq > 0 then
        local phase = (i * freq / RATE) % 1
        if shape == "square" then v = phase < 0.5 and 1 or -1
        else v = math.sin(phase * 2 * math.pi) end
        local env = math.min(1, i / fade, (count - 1 - i) / fade)
        v = v * env * volume
      end
      local sample = math.floor(v * 32767 + 0.5)
      if sample < 0 then sample = sample + 65536 end
      samples[#samples + 1] = le(sample, 2)
    end
  end
  local data = table.concat(samples)
  local f = assert(io.open(name, "wb"))
  f:write("RIFF", le(36 + #data, 4), "WAVE",
          "fmt ", le(16, 4), le(1, 2), le(1, 2), le(RATE, 4), le(RATE * 2, 4), le(2, 2), le(16, 2),
          "data", le(#data, 4), data)
  f:close()
end

writewav("bounce.wav", { { 660, 0.06, "square" } }, 0.35)
writewav("miss.wav", { { 392, 0.12 }, { 330, 0.12 }, { 262, 0.25 } }, 0.6)
writewav("coin.wav", { { 988, 0.06 }, { 1319, 0.14 } }, 0.5)
writewav("hurt.wav", { { 150, 0.15, "square" } }, 0.3)
-- A short tune for loadmusic: eight bars of a C major walk, looped by the game.
local tune, beat = {}, 0.18
for _, n in ipairs({ 262, 330, 392, 330, 294, 349, 440, 349, 330, 392, 494, 392, 262, 392, 523, 0 }) do
  tune[#tune + 1] = { n, beat }
end
writewav("tune.wav", tune, 0.25)

closewindow()
print("assets written")
