-- Tile map: walk the garden, pick up every coin, then find the door.
-- Arrow keys step one tile (hold one to keep walking); Escape or the
-- window's close button ends it.
--
-- Shows a tileset (a sheet of 16x16 tiles named by characters), a map made
-- of strings of those characters drawn with drawtile, and bitmap fonts:
-- one loaded from a file, one made from an image.

local W, H, TOP = 480, 360, 40
local LEFT, RIGHT, UP, DOWN, ESCAPE = 276, 275, 273, 274, 27

openwindow(W, H, 32, "VEXO tile map")
backcolour(20, 20, 30)
setframetimer(30)

-- The font sheet has 3 lines of 16 cells; FONT_FACE names them in reading
-- order. It ends with a space, so spaces are drawn (as an empty cell).
local FONT_FACE = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:!?-'()+/= "
local bigFont = loadbmpfont("assets/font.bmp", 3, 16, FONT_FACE)   -- file, lines, rows, face
-- A second font from an image: the same sheet at half size.
local sheet = loadimage("assets/font.bmp")
local smallSheet = zoomimage(sheet, 0.5, 0.5)
freeimage(sheet)
local smallFont = bmpfont(smallSheet, 3, 16, FONT_FACE)           -- keep smallSheet alive

-- The tileset: 2 lines of 4 tiles. ". ~ # =" are grass, water, wall,
-- path; "T * o D" are tree, flowers, coin, door.
local tiles = loadtileset("assets/tiles.bmp", 2, 4, ".~#=T*oD")
local TILE = fontwidth(tiles)        -- a tileset's cell size, like a font's

local map = {
  "##############################",
  "#....T.....~~~~~......*......#",
  "#.o........~~~~~...T.....o...#",
  "#....====..~~~~~.............#",
  "#....=..=....==========......#",
  "#.T..=..=....=........=..T...#",
  "#....=..======...o....=......#",
  "#....=........*.......=...*..#",
  "#.*..=....T...........=......#",
  "#....=======......#####......#",
  "#..........=......#...#....o.#",
  "#...o......=......#...#......#",
  "#..........=......##.##......#",
  "#~~~~......=.................#",
  "#~~~~~.....=====.....T....T..#",
  "#~~~~~~........=.............#",
  "#~~~~~~...*....=....o........#",
  "#~~~~~.........=.........*...#",
  "#..............=.............D",
  "##############################",
}
local walkable = { ["."] = true, ["="] = true, ["*"] = true, ["o"] = true, ["D"] = true }

-- Count the coins and set the hero on the path.
local coins, score = 0, 0
for _, row in ipairs(map) do
  for _ in row:gmatch("o") do coins = coins + 1 end
end
local px, py = 6, 4               -- tile column and line, from 1
local hero = loadimage("assets/hero.bmp")
local small = aazoomimage(hero, 0.5, 0.5)   -- 16x16, smoothed
freeimage(hero)

local function tileAt(x, y) return mid(map[y], x, 1) end
local function setTile(x, y, ch) map[y] = left(map[y], x - 1) .. ch .. right(map[y], len(map[y]) - x) end

local won = false
while true do
  local key = getkey()              -- a held key repeats, so the hero keeps walking
  if key == ESCAPE then break end
  local nx, ny = px, py
  if key == LEFT then nx = px - 1 elseif key == RIGHT then nx = px + 1
  elseif key == UP then ny = py - 1 elseif key == DOWN then ny = py + 1 end
  local t = tileAt(nx, ny)
  if walkable[t] and (t ~= "D" or score == coins) then
    px, py = nx, ny
    if t == "o" then score = score + 1 setTile(px, py, ".") end
    if t == "D" then won = true end
  end

  cls()
  for y, row in ipairs(map) do
    drawtile(0, TOP + (y - 1) * TILE, row, tiles)   -- one call draws a whole row
  end
  putimage((px - 1) * TILE, TOP + (py - 1) * TILE, small)

  bmptext(8, 4, "COINS " .. score .. "/" .. coins, bigFont)
  local hint = score < coins and "find every coin" or "now find the door!"
  if won then hint = "well done!" end
  hint = uppercase(hint)             -- the font has capitals only
  bmptext(W - 8 - len(hint) * fontwidth(smallFont), 12, hint, smallFont)
  sync()
  if won then wait(1500) break end
end

closewindow()
print("Coins: " .. score .. " of " .. coins .. (won and ", door reached" or ""))
