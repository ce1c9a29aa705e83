// Handles a script passes that are no live handle of the kind the function
// takes (freed, of another kind, never a handle) are null handles: readers
// see size 0, drawers draw nothing, makers give a null handle, freeing does nothing,
// and the sound players report the failed playback, also once a later object
// has the freed one's address. Objects that keep an
// image stop drawing it once it is freed. Transforms of images SDL_gfx's
// 16-bit coordinates cannot hold give a null handle. Never a signal.
#include <gtest/gtest.h>

#include <string>

#include "expression_cases.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// A 64x48 window cleared to 10,20,30; redimage() makes an 8x8 red image, red
// is one; rgb(x, y) shows a screen pixel as "r,g,b", shown(v) a null handle
// as null.
std::string prelude() {
    return "tone = '" + (fixtures / "sound" / "tone.ogg").string() + "'\n" + R"(
openwindow(64, 48, 32, '')
backcolour(10, 20, 30)
cls()
function rgb(x, y) return screenred(x, y) .. ',' .. screengreen(x, y) .. ',' .. screenblue(x, y) end
function shown(v) if tostring(v) == 'userdata: (nil)' then return 'null' end return tostring(v) end
function redimage() local i = createimage(8, 8) startimagedraw(i) colour(255, 0, 0) fillbox(0, 0, 7, 7) stopimagedraw() return i end
red = redimage()
)";
}

TEST(LiveHandles, FreedAndForeignImagesAreNullImages) {
    expectScripts({
        {"freeimage twice", "i = redimage() freeimage(i) freeimage(i) print(imagewidth(i), imageheight(i))\n", "0\t0\n"},
        {"putimage and drawimage of a freed image",
         "i = redimage() freeimage(i) putimage(0, 0, i) drawimage(0, 0, 8, 8, 0, 0, i) print(rgb(2, 2))\n", "10,20,30\n"},
        {"makers from a freed image",
         "i = redimage() freeimage(i) print(shown(copyimage(0, 0, 4, 4, i)), shown(zoomimage(i, 2, 2)), shown(fliphorizontal(i)), spriteanimation(i, 1, 1, 1, 0))\n",
         "null\tnull\tnull\t-1\n"},
        {"drawing into a freed target",
         "t = redimage() startimagedraw(t) freeimage(t) fillbox(0, 0, 9, 9) putimage(0, 0, red) cls() stopimagedraw() putimage(0, 0, t)\n"
         "print(rgb(2, 2), imagewidth(t))\n",
         "10,20,30\t0\n"},
        {"closewindow while drawing, then freeimage of the target",
         "t = redimage() startimagedraw(t) closewindow() freeimage(t) print(imagewidth ~= nil)\n", "true\n"},
        {"files, coroutines and tables as images",
         "for _, v in ipairs({io.stdout, coroutine.create(print), {}, print}) do\n"
         "  putimage(0, 0, v) freeimage(v) io.write(imagewidth(v), ' ', imagered(0, 0, v), ' ', shown(copyimage(0, 0, 2, 2, v)), ';')\n"
         "end print(rgb(2, 2))\n",
         "0 0 null;0 0 null;0 0 null;0 0 null;10,20,30\n"},
        {"a sound and music as images",
         "s = loadsound(tone) m = loadmusic(tone) putimage(0, 0, s) freeimage(m) print(imagewidth(s), imageheight(m), rgb(2, 2))\n"
         "playsound(s, 0, -1, 0) print('played')\n",
         "0\t0\t10,20,30\nplayed\n"},
    }, prelude());
}

// Each round frees an image, then makes three of the same size, which the
// allocator places where freed ones were; every handle freed so far is then
// compared, read, drawn and freed again, and must touch nothing. (Before
// handles had generations, 197 of these reads and frees hit a later image.)
TEST(LiveHandles, FreedHandlesStayDeadWhenTheirAddressIsReused) {
    expectScripts({
        {"images freed and made in turn",
         "function greenimage() local i = createimage(8, 8) startimagedraw(i) colour(0, 255, 0) fillbox(0, 0, 7, 7) stopimagedraw() return i end\n"
         "stale, read, lost = {}, 0, 0\n"
         "for round = 1, 100 do\n"
         "  local old = redimage() freeimage(old) stale[#stale + 1] = old\n"
         "  local new = {greenimage(), greenimage(), greenimage()}\n"
         "  for _, h in ipairs(stale) do\n"
         "    for _, n in ipairs(new) do if h == n then read = read + 1 end end\n"
         "    if imagewidth(h) ~= 0 or imagegreen(1, 1, h) ~= 0 then read = read + 1 end\n"
         "    putimage(0, 0, h) freeimage(h)\n"
         "  end\n"
         "  for _, n in ipairs(new) do\n"
         "    if imagewidth(n) ~= 8 or imagegreen(1, 1, n) ~= 255 then lost = lost + 1 end\n"
         "    freeimage(n)\n"
         "  end\n"
         "end\n"
         "print(read, lost, rgb(2, 2))\n",
         "0\t0\t10,20,30\n"},
        {"a sound freed by closewindow, then a new one",
         "s = loadsound(tone) closewindow() openwindow(64, 48, 32, '') t = loadsound(tone) playsound(s, 10, -1, 0)\n",
         "Error playing sound file.\n"},
    }, prelude());
}

TEST(LiveHandles, ImagesAndOtherValuesAreNoSounds) {
    expectScripts({
        {"an image as a sound", "playsound(red, 10, -1, 0) print('played')\n", "Error playing sound file.\n"},
        {"music as a sound", "playsound(loadmusic(tone), 10, -1, 0)\n", "Error playing sound file.\n"},
        {"a file as a sound", "playsound(io.stdout, 10, -1, 0)\n", "Error playing sound file.\n"},
        {"a sound freed by closewindow", "s = loadsound(tone) closewindow() openwindow(64, 48, 32, '') playsound(s, 10, -1, 0)\n",
         "Error playing sound file.\n"},
        {"images and sounds as music",
         "playmusic(red, 10, 0) playmusic(loadsound(tone), 10, 0) playmusic(io.stdout, 10, 0) print('silent')\n", "silent\n"},
    }, prelude());
}

TEST(LiveHandles, KeepersStopDrawingAFreedImage) {
    expectScripts({
        {"particles of the image type",
         "i = redimage() setparticletype('image') setparticleimage(i) createparticles(30, 20, 20, 50, 1, 1, 1)\n"
         "freeimage(i) updateparticles() print(rgb(30, 20), rgb(32, 22))\n",
         "10,20,30\t10,20,30\n"},
        {"particles drawing a freed drawing target",
         "t = redimage() setparticletype('image') setparticleimage(t) startimagedraw(t) closewindow() openwindow(64, 48, 32, '') cls()\n"
         "createparticles(30, 20, 20, 50, 1, 1, 1) updateparticles() print(screenred(30, 20))\n",
         "10\n"},
        {"a bitmap font on a freed sheet",
         "f = redimage() n = bmpfont(f, 2, 2, 'abcd') freeimage(f) bmptext(0, 0, 'abcd', n) print(rgb(1, 1), fontwidth(n), fontheight(n))\n",
         "10,20,30\t4\t4\n"},
        {"a tileset on a freed sheet",
         "f = redimage() n = tileset(f, 1, 2, 'ab') freeimage(f) drawtile(0, 0, 'ab', n) print(rgb(1, 1))\n", "10,20,30\n"},
        {"an animation of a freed sheet keeps its own copy",
         "f = redimage() a = spriteanimation(f, 1, 2, 1, 0) freeimage(f) putimage(0, 0, spriteframe(a)) print(rgb(1, 1))\n",
         "255,0,0\n"},
    }, prelude());
}

TEST(LiveHandles, TransformsOfImagesBeyondSixteenBitCoordinatesAreNull) {
    // A 16 x 40000 picture, also as the BMP file it saves to and loads from.
    std::string tall = "t = createimage(16, 40000) saveimage(t, 'tall.bmp') l = loadimage('tall.bmp')\n"
                       "print(imagewidth(l), imageheight(l))\n";
    std::vector<ScriptCase> cases;
    for (const char* transform : {"zoomimage(%, 1, 1)", "aazoomimage(%, 0.5, 0.5)", "rotateimage(%, 90, 1)", "aarotateimage(%, 10, 0.1)",
                                  "flipvertical(%)", "aaflipvertical(%)", "fliphorizontal(%)", "aafliphorizontal(%)"}) {
        std::string call = transform;
        auto on = [&](const char* image) { std::string c = call; c.replace(c.find('%'), 1, image); return c; };
        cases.push_back({call, tall + "print(shown(" + on("t") + "), shown(" + on("l") + "))\n", "16\t40000\nnull\tnull\n"});
    }
    cases.push_back({"a result taller than 32767", "w = createimage(16, 20000) print(shown(zoomimage(w, 1, 2)), shown(rotateimage(w, 0, 2)))\n", "null\tnull\n"});
    cases.push_back({"a result within 32767", "w = createimage(16, 16000) z = zoomimage(w, 1, 2) print(imageheight(z))\n", "32000\n"});
    expectScripts(cases, prelude());
}

}  // namespace
}  // namespace vexo::test
