-- The little scene of docs/scaling.png: an 80 x 60 game, photographed by
-- docs/scaling/make-picture at VEXO_SCALE=1 and 4. Its title says its scale.
openwindow(80, 60, 32, "scene " .. (arguments():match("(%d+)%s*$") or ""))
backcolour(40, 60, 140) cls()
colour(250, 220, 90) fillcircle(62, 12, 6)
colour(60, 150, 60) fillbox(0, 44, 79, 59)
colour(180, 80, 60) fillbox(12, 30, 32, 44)
colour(120, 40, 40) filltriangle(10, 30, 22, 20, 34, 30)
colour(250, 240, 200) fillbox(20, 36, 24, 44)
colour(255, 255, 255) drawtext(42, 32, "x" .. (arguments():match("(%d+)%s*$") or ""))
redraw()
wait(1500)
