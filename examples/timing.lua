-- Timing: a steady 60 frames a second, and movement that does not depend
-- on the frame rate.
-- 1 paces with the clock (steady 60), 2 paces with sync and the frame
-- timer. Escape or the window's close button ends it.
--
-- sync() shows the frame and waits for the frame timer. The timer is re-armed
-- only by a frame that finds it due, so with light frames every other sync
-- waits a whole frame and the next one none: setframetimer(60) then runs near
-- 120 frames a second. For a steady rate, keep your own deadline with
-- timerticks() and wait() for it, as paceFrame below does.

local ONE, TWO, ESCAPE = 49, 50, 27

openwindow(480, 300, 32, "VEXO timing")
local W, H = screenwidth(), screenheight()
backcolour(15, 25, 35)
setframetimer(60)

local FRAME_MS = 1000 / 60
local deadline = timerticks()

-- Shows the frame, then waits until 1/60 s after the last deadline. A frame
-- that ran late starts a new rhythm instead of rushing to catch up.
local function paceFrame()
  redraw()
  deadline = deadline + FRAME_MS
  local ahead = deadline - timerticks()
  if ahead > 0 then wait(int(ahead)) else deadline = timerticks() end
end

local mode = 1
local byTime, byFrame = 40, 40          -- x of the two balls
local last = timerticks()
local counted, since, fps = 0, timerticks(), 0

local frame = 0
while true do
  local key = getkey()
  if key == ESCAPE then break end
  frame = frame + 1
  if key == ONE then mode = 1 deadline = timerticks() end
  if key == TWO then mode = 2 end

  -- Elapsed time in seconds since the last frame.
  local now = timerticks()
  local dt = (now - last) / 1000
  last = now

  -- The top ball moves 120 pixels a second whatever the frame rate; the
  -- bottom one 2 pixels a frame, so its speed follows the frame rate.
  byTime = byTime + 120 * dt
  byFrame = byFrame + 2
  if byTime > W - 40 then byTime = 40 end
  if byFrame > W - 40 then byFrame = 40 end

  -- Frames counted over each second.
  counted = counted + 1
  if now - since >= 1000 then
    fps = round(counted * 1000 / (now - since))
    counted, since = 0, now
    setcaption("VEXO timing - " .. fps .. " frames a second")
  end

  cls()
  colour(255, 255, 255)
  drawtext(10, 10, mode == 1 and "1: paced by the clock" or "2: paced by sync and setframetimer(60)")
  drawtext(10, 24, "frames per second: " .. fps)
  drawtext(10, 70, "120 pixels a second")
  drawtext(10, 160, "2 pixels a frame")
  colour(90, 200, 120) fillcircle(byTime, 110, 14)
  colour(220, 120, 90) fillcircle(byFrame, 200, 14)

  -- A clock hand that turns once every second.
  local degrees = (now % 1000) * 360 / 1000
  colour(60, 80, 110) fillcircle(W - 40, 40, 22)
  colour(250, 200, 40) fillpie(W - 40, 40, 20, int(degrees) - 90, int(degrees) - 80)
  colour(160, 170, 190)
  drawtext(10, H - 20, "the time is " .. time() .. ", the frame timer has " .. timeleft() .. " ms left")

  if mode == 1 then paceFrame() else sync() end
end

closewindow()
print("Frames: " .. frame .. (mode == 1 and ", paced by the clock" or ", paced by sync"))
