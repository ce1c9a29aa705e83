-- The game the sharing checks hand out: pictures of three decoder families
-- (libpng, FreeImage, libnetpbm), a sound and a data file, all read by
-- relative names.
openwindow(64, 64, 32, "shared game")
for _, name in ipairs({"assets/picture.png", "assets/picture.psd", "assets/picture.ppm"}) do
  local img = loadimage(name)
  print(name, imagewidth(img), imageheight(img), imagered(1, 1, img), imagegreen(2, 1, img), imageblue(1, 2, img))
end
print("sound", loadsound("assets/sound.wav") ~= nil)
local f = open("levels.txt", "r")
while not eof(f) do print("level", finput(f)) end
close(f)
