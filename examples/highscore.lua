-- High-score entry: a table of the best players in a proportional mono
-- font, and a new entry typed with monoinput.
-- Press Return, type a name, press Return again. Escape or the window's
-- close button ends it.
--
-- A mono font is a single-colour font read from a sheet: monotext draws it
-- in the current colour, monowidth measures a text, monoheight is the
-- line height.

local W, H = 480, 360
local RETURN, KP_ENTER, ESCAPE = 13, 271, 27

openwindow(W, H, 32, "VEXO high score")
backcolour(25, 15, 45)
setframetimer(30)
loadmonofont("assets/monofont.bmp")

local NEW_SCORE = 4200
local best = {
  { name = "Ada", score = 9100 }, { name = "Linus", score = 7300 },
  { name = "Grace", score = 5150 }, { name = "Alan", score = 3800 },
  { name = "Margaret", score = 2600 },
}
local entered = nil

-- Draws a text centred on the window, measured with monowidth.
local function centred(y, text)
  monotext(int((W - monowidth(text)) / 2), y, text)
end

local function drawTable()
  local lineHeight = monoheight() + 4
  local top = 110
  for i, e in ipairs(best) do
    local y = top + (i - 1) * lineHeight
    if e.name == entered and e.score == NEW_SCORE then colour(255, 220, 80) else colour(200, 200, 255) end
    monotext(90, y, i .. ".")
    monotext(130, y, e.name)
    -- Right-aligned scores: the width of the text tells where it starts.
    local s = tostring(e.score)
    monotext(W - 90 - monowidth(s), y, s)
  end
end

local frame = 0
while true do
  frame = frame + 1
  local key = getkey()
  if key == ESCAPE then break end

  cls()
  colour(255, 120, 200)
  centred(30, "NEW HIGH SCORE: " .. NEW_SCORE)
  drawTable()
  colour(160, 160, 200)
  if not entered then
    if frame % 30 < 20 then centred(300, "Press Return to enter your name") end
  else
    centred(300, "Well played, " .. entered .. "!")
  end
  sync()

  if not entered and (key == RETURN or key == KP_ENTER) then
    -- monoinput keeps what is on the screen, shows a blinking bar and
    -- returns the line once Return is pressed; at most 12 characters.
    cls()
    colour(255, 120, 200)
    centred(30, "NEW HIGH SCORE: " .. NEW_SCORE)
    colour(255, 255, 255)
    monotext(90, 250, "Your name:")
    local name = monoinput(90 + monowidth("Your name: "), 250, 12)
    if name == "" then name = "Anonymous" end
    entered = name
    table.insert(best, { name = name, score = NEW_SCORE })
    table.sort(best, function(a, b) return a.score > b.score end)
    best[6] = nil                   -- keep the best five
  end
end

closewindow()
for i, e in ipairs(best) do print(i, e.name, e.score) end
