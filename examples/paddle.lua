-- Paddle: keep the ball in play with the paddle.
-- Left and right arrows (or a joystick) move the paddle (hold Shift to
-- move faster), P pauses the music, Escape or the window's close button ends the game.
-- Every hit scores a point; three misses end the game.

local W, H = 480, 360
local LEFT, RIGHT, ESCAPE, P, LSHIFT, RSHIFT = 276, 275, 27, 112, 304, 303

openwindow(W, H, 32, "VEXO paddle")
backcolour(10, 20, 40)
setframetimer(60)

-- Sounds and music live in the assets folder (made by assets/make-assets.lua).
local bounce = loadsound("assets/bounce.wav")
local miss = loadsound("assets/miss.wav")
local tune = loadmusic("assets/tune.wav")
playmusic(tune, 40, -1)          -- volume 0..128, -1 loops for ever
local musicOn = true

local paddle = { x = W / 2 - 40, y = H - 30, w = 80, h = 10 }
local ball = { x = W / 2, y = 80, dx = 0, dy = 4, r = 6 }
local score, misses = 0, 0

while misses < 3 do
  -- getkey() once a frame: it reads the window's events (so the close
  -- button works) and returns the key pressed since the last frame, or 0.
  local key = getkey()
  if key == ESCAPE then break end
  if key == P then
    if musicOn then pausemusic() else resumemusic() end
    musicOn = not musicOn
  end

  -- keystate tells whether a key is held down right now: smooth movement.
  local speed = (keystate(LSHIFT) or keystate(RSHIFT)) and 12 or 6
  if keystate(LEFT) then paddle.x = paddle.x - speed end
  if keystate(RIGHT) then paddle.x = paddle.x + speed end
  -- A joystick's axis runs from -32768 (left) to 32767 (right).
  if joystickplugged() then paddle.x = paddle.x + getjoyx() * speed / 32768 end
  paddle.x = math.max(0, math.min(W - paddle.w, paddle.x))

  -- Move the ball and bounce it off the walls.
  ball.x, ball.y = ball.x + ball.dx, ball.y + ball.dy
  if ball.x < ball.r or ball.x > W - ball.r then
    ball.dx = -ball.dx
    playsound(bounce, 60, -1, 0)   -- sound, volume, channel (-1: any free), repeats
  end
  if ball.y < ball.r + 20 then ball.dy = math.abs(ball.dy) end

  -- The paddle: a box test between the ball's box and the paddle.
  if ball.dy > 0 and boxcoll(ball.x - ball.r, ball.y - ball.r, ball.r * 2, ball.r * 2,
                             paddle.x, paddle.y, paddle.w, paddle.h) then
    ball.dy = -ball.dy
    -- Where it hits decides where it goes: the edges send it sideways.
    ball.dx = (ball.x - (paddle.x + paddle.w / 2)) / 6 + rnd() - 0.5
    score = score + 1
    playsound(bounce, 128, -1, 0)
  end

  if ball.y > H + ball.r then          -- missed: serve again from the top
    misses = misses + 1
    playsound(miss, 100, -1, 0)
    ball.x, ball.y, ball.dx, ball.dy = W / 2, 80, (rnd() - 0.5) * 4, 4
  end

  -- Draw the frame: clear, shapes, text, then show it.
  cls()
  colour(40, 60, 100)
  fillbox(0, 0, W - 1, 19)
  colour(255, 255, 255)
  drawtext(8, 6, "Score: " .. score)
  drawtext(W - 88, 6, "Misses: " .. misses)
  colour(250, 200, 40)
  fillrectangle(paddle.x, paddle.y, paddle.w, paddle.h)
  colour(255, 255, 255)
  fillcircle(ball.x, ball.y, ball.r)
  sync()                               -- show the frame, then wait for the next
end

closewindow()
print("Score: " .. score .. ", misses: " .. misses)
