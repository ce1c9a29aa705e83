-- Scores: a high-score table kept in a file.
-- Press Space to start, then press Space as often as you can in three
-- seconds. A score good enough for the table asks for your name (type it,
-- then Return). D deletes the table file; Escape or the window's close
-- button ends it.
--
-- The table lives in ~/.vexo-examples/scores.txt, one line a player:
-- the score in five digits, a space, the name.

local W, H = 480, 320
local SPACE, D, ESCAPE = 32, 100, 27
local ROUND_MS, KEEP = 3000, 8

openwindow(W, H, 32, "VEXO scores")
backcolour(20, 30, 20)
setframetimer(30)

local folder = (os.getenv("HOME") or ".") .. "/.vexo-examples"
local file = folder .. "/scores.txt"

local function defaultTable()
  return { { score = 30, name = "ada" }, { score = 20, name = "alan" }, { score = 10, name = "grace" } }
end

-- Reads the table: open for reading ("r"), finput one line at a time
-- until eof, close. left, mid, val and len take the lines apart.
local function load()
  local t = {}
  local f = open(file, "r")
  while not eof(f) do
    local line = finput(f)
    if len(line) > 6 then
      t[#t + 1] = { score = val(left(line, 5)), name = mid(line, 7, len(line) - 6) }
    end
  end
  close(f)
  return t
end

-- Writes the table: open for writing ("w") empties the file first.
local function save(t)
  if not directoryexists(folder) then makedir(folder) end
  local f = open(file, "w")
  for _, e in ipairs(t) do
    fprint(f, right("0000" .. e.score, 5) .. " " .. e.name)
  end
  close(f)
end

local best
if fileexists(file) then
  best = load()
else
  best = defaultTable()
  save(best)
end

local state, score, started = "ready", 0, 0
while true do
  local key = getkey()
  if key == ESCAPE then break end

  if state == "ready" and key == SPACE then
    state, score, started = "play", 0, timerticks()
  elseif state == "ready" and key == D and fileexists(file) then
    deletefile(file)
    best = defaultTable()
  elseif state == "play" then
    if key == SPACE then score = score + 1 end
    if timerticks() - started >= ROUND_MS then state = "over" end
  end

  cls()
  colour(255, 255, 255)
  drawtext(20, 16, "SPACE DASH - " .. date())
  for i, e in ipairs(best) do
    colour(180, 230, 180)
    drawtext(60, 50 + i * 14, right(" " .. i, 2) .. ".  " .. right("    " .. e.score, 5) .. "  " .. e.name)
  end
  colour(255, 230, 120)
  if state == "ready" then
    drawtext(20, H - 40, "Press Space to start, D to delete the table")
  elseif state == "play" then
    local remaining = ROUND_MS - (timerticks() - started)
    drawtext(20, H - 40, "Presses: " .. score .. "   time left: " .. int(remaining / 100) / 10)
  end
  sync()

  if state == "over" then
    state = "ready"
    if score > 0 and (#best < KEEP or score > best[#best].score) then
      colour(255, 255, 255)
      drawtext(20, H - 40, "Score " .. score .. "! Your name:")
      -- input waits for a line typed in the window (Return ends it), with
      -- the cursor shape setcursortype chose.
      setcursortype("horizontal")
      local name = input(20 + 8 * len("Score " .. score .. "! Your name: "), H - 40, 12)
      if name == "" then name = "anonymous" end
      best[#best + 1] = { score = score, name = name }
      table.sort(best, function(a, b) return a.score > b.score end)
      best[KEEP + 1] = nil
      save(best)
    end
  end
end

closewindow()
-- system runs a program and returns what it printed.
if fileexists(file) then io.write(system("ls -l " .. file)) end
