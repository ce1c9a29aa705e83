// The calling conventions every script function follows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// The colour of a pixel shows what number reached the engine. Fractions are cut toward zero and
// numeric strings count as numbers, also in hexadecimal or with spaces around them; tables, other
// strings, nil, NaN and the infinities give 0. Large values keep their low byte and are not
// clamped: 2^32 + 9 gives 9, and 3000000000, a multiple of 256, gives 0.
TEST(Registry, ArgumentConversionsReachTheEngine) {
    struct Case {
        // The three arguments of colour() as Lua source, placed between its brackets unchanged.
        std::string arguments;
        // Red, green and blue as read back from the pixel, separated by single spaces.
        std::string rgb;
    } cases[] = {
        {"255.9, 0.5, -0.5", "255 0 0"},
        {"'255', '0x10', ' 7 '", "255 16 7"},
        {"{}, 'abc', nil", "0 0 0"},
        {"256, -1, 511", "0 255 255"},
        {"2^32 + 9, -2^31 - 1, 3000000000", "9 255 0"},
        {"0/0, 1/0, -1/0", "0 0 0"},
    };
    // One window serves all rows. Each row first clears it to 1, 1, 1, so that an expected 0 can
    // only come from the dot and not from a background left black.
    std::string script = "openwindow(8, 8, 32, '')\n";
    for (const auto& c : cases)
        script += "backcolour(1, 1, 1) cls() colour(" + c.arguments + ") dot(0, 0)\n"
                  "print(screenred(0, 0) .. ' ' .. screengreen(0, 0) .. ' ' .. screenblue(0, 0))\n";
    RunResult r = runScript(script);
    std::string expected;
    for (const auto& c : cases) expected += c.rgb + "\n";
    EXPECT_EQ(r.out, expected);
}

// Every function that takes arguments, with the usage text it prints when
// called with any other number of them.
const std::map<std::string, std::string> usageTexts = {
    {"int", "Usage: int (number)"},
    {"chr", "Usage: chr (ascii)"},
    {"asc", "Usage: asc (char)"},
    {"val", "Usage: val (string)"},
    {"left", "Usage: left (string,length)"},
    {"right", "Usage: right (string,length)"},
    {"mid", "Usage: mid (string,start,length)"},
    {"insert", "Usage: insert (string1,string2,start)"},
    {"len", "Usage: len (string)"},
    {"uppercase", "Usage: uppercase (string)"},
    {"lowercase", "Usage: lowercase (string)"},
    {"sqrt", "Usage: sqrt (number)"},
    {"abs", "Usage: abs (number)"},
    {"cos", "Usage: cos (number)"},
    {"sin", "Usage: sin (number)"},
    {"exp", "Usage: exp (number)"},
    {"floor", "Usage: floor (number)"},
    {"round", "Usage: round (number)"},
    {"ceil", "Usage: ceil (number)"},
    {"open", "Usage: open (file, \"r/w/a\")"},
    {"close", "Usage: close (file)"},
    {"finput", "Usage: finput (file)"},
    {"eof", "Usage: eof (file)"},
    {"eoln", "Usage: eoln (file)"},
    {"fprint", "Usage: fprint (file, text)"},
    {"fileexists", "Usage: fileexists (file)"},
    {"directoryexists", "Usage: directoryexists (directory)"},
    {"makedir", "Usage: makedir (dirname)"},
    {"removedir", "Usage: removedir (dirname)"},
    {"changedir", "Usage: changedir (dirname)"},
    {"deletefile", "Usage: deletefile (filename)"},
    {"system", "Usage: system (filename)"},
    {"openwindow", "Usage: openwindow (x,y,w,caption)"},
    {"screen", "Usage: openwindow (x,y,w,caption)"},
    {"colour", "Usage: colour (r,g,b)"},
    {"color", "Usage: colour (r,g,b)"},
    {"backcolour", "Usage: backcolour (r,g,b)"},
    {"backcolor", "Usage: backcolour (r,g,b)"},
    {"setcaption", "Usage: setcaption (caption)"},
    {"resizewindow", "Usage: resizewindow (x,y)"},
    {"alphachannel", "Usage: alphachannel (alpha value)"},
    {"wait", "Usage: wait (ms)"},
    {"setframetimer", "Usage: setframetimer (frames)"},
    {"circle", "Usage: circle (x,y,radius)"},
    {"dot", "Usage: dot (x,y)"},
    {"box", "Usage: box (x1,y1,x2,y2)"},
    {"line", "Usage: line (x1,y1,x2,y2)"},
    {"fillcircle", "Usage: fillcircle (x,y,radius)"},
    {"fillbox", "Usage: fillbox (x1,y1,x2,y2)"},
    {"ellipse", "Usage: ellipse (x,y,xradius,yradius)"},
    {"fillellipse", "Usage: fillellipse (x,y,xradius,yradius)"},
    {"triangle", "Usage: triangle (x1,y1,x2,y2,x3,y3)"},
    {"filltriangle", "Usage: filltriangle (x1,y1,x2,y2,x3,y3)"},
    {"aaline", "Usage: aaline (x1,y1,x2,y2)"},
    {"aacircle", "Usage: aacircle (x,y,radius)"},
    {"aaellipse", "Usage: aaellipse (x,y,xradius,yradius)"},
    {"aatriangle", "Usage: aatriangle (x1,y1,x2,y2,x3,y3)"},
    {"rectangle", "Usage: rectangle (x1,y1,w,h)"},
    {"fillrectangle", "Usage: fillrectangle (x1,y1,w,h)"},
    {"pie", "Usage: pie (x,y,rad,start,end)"},
    {"fillpie", "Usage: fillpie (x,y,rad,start,end)"},
    {"loadimage", "Usage: loadimage (filename)"},
    {"putimage", "Usage: putimage (x,y,image)"},
    {"colourkey", "Usage: colourkey (r,g,b)"},
    {"colorkey", "Usage: colourkey (r,g,b)"},
    {"copyimage", "Usage: destimage = copyimage (x,y,w,h,srcimage)"},
    {"grabimage", "Usage: destimage = grabimage (x,y,w,h)"},
    {"imagewidth", "Usage: size = imagewidth(image)"},
    {"imageheight", "Usage: size = imageheight(image)"},
    {"saveimage", "Usage: saveimage (image,filename)"},
    {"drawimage", "Usage: drawimage (x,y,w,h,xscreen,yscreen,image)"},
    {"freeimage", "Usage: freeimage (image)"},
    {"createimage", "Usage: createimage (width,height)"},
    {"startimagedraw", "Usage: startimagedraw (image)"},
    {"fliphorizontal", "Usage: dstimage = fliphorizontal(srcimage)"},
    {"flipvertical", "Usage: dstimage = flipvertical(srcimage)"},
    {"zoomimage", "Usage: dstimage = zoomimage(srcimage,x,y)"},
    {"rotateimage", "Usage: dstimage = rotateimage(srcimage,angle,zoom)"},
    {"aafliphorizontal", "Usage: dstimage = aafliphorizontal(srcimage)"},
    {"aaflipvertical", "Usage: dstimage = aaflipvertical(srcimage)"},
    {"aarotateimage", "Usage: dstimage = aarotateimage(srcimage,angle,zoom)"},
    {"aazoomimage", "Usage: dstimage = aazoomimage(srcimage,x,y)"},
    {"boxcoll", "Usage: collision=boxcoll (x1,y1,w1,h1,x2,y2,w2,h2)"},
    {"screenred", "Usage: screenred (x,y)"},
    {"screengreen", "Usage: screengreen (x,y)"},
    {"screenblue", "Usage: screenblue (x,y)"},
    {"screenalpha", "Usage: screenalpha (x,y)"},
    {"imagered", "Usage: imagered (x,y,srcimage)"},
    {"imagegreen", "Usage: imagegreen (x,y,srcimage)"},
    {"imageblue", "Usage: imageblue (x,y,srcimage)"},
    {"imagealpha", "Usage: imagealpha (x,y,srcimage)"},
    {"imagecoll", "Usage: collision=imagecoll (ImageA,ax,ay,ImageB,bx,by)"},
    {"pixelcoll", "Usage: collision=pixelcoll (ImageA,ax,ay,ImageB,bx,by,skip)"},
    {"circlecoll", "Usage: collision=circlecoll (x1,y1,r1,x2,y2,r2,offset)"},
    {"roundcoll", "Usage: collision=roundcoll (ImageA,ax,ay,ImageB,bx,by,offset)"},
    {"sidecoll", "Usage: collision=sidecoll (x,y,w,h,dx,dy, rx, ry, rw, rh)"},
    {"insidetriangle", "Usage: test=insidetriangle (px,py,x1,y1,x2,y2,x3,y3)"},
    {"insiderectangle", "Usage: test=insiderectangle (px,py,x1,y1,x2,y2)"},
    {"insidecircle", "Usage: test=insidecircle (px,py,cx,cy,radius)"},
    {"keystate", "Usage: keystate (keycode)"},
    {"mousezone", "Usage: mousezone (x1,y1,x2,y2)"},
    {"getjoybutton", "Usage: state = getjoybutton (button)"},
    {"warpmouse", "Usage: warpmouse (mx,my)"},
    {"loadsound", "Usage: loadsound (filename)"},
    {"playsound", "Usage: playsound (sound,volume,channel,loop)"},
    {"loadmusic", "Usage: loadmusic (filename)"},
    {"playmusic", "Usage: playmusic (sound,volume,loop)"},
    {"drawtext", "Usage: drawtext (x,y,text)"},
    {"input", "Usage: input (x,y,maxlength)"},
    {"setcursortype", "Usage: setcursortype (\"cursortype\")"},
    {"loadbmpfont", "Usage: loadbmpfont (filename, lines, rows, fontface)"},
    {"bmptext", "Usage: bmptext (xspace,yspace,textstr,fontnumber)"},
    {"bmpinput", "Usage: bmpinput (x,y,maxlen,fontnumber)"},
    {"bmpfont", "Usage: bmpfont (image, lines, rows, fontface)"},
    {"loadtileset", "Usage: loadtileset (filename, lines, rows, string)"},
    {"drawtile", "Usage: drawtile (x, y, textstr, tileset)"},
    {"tileset", "Usage: tileset (image, lines, rows, fontface)"},
    {"fontheight", "Usage: fontheight (fontnumber)"},
    {"fontwidth", "Usage: fontwidth (fontnumber)"},
    {"loadmonofont", "Usage: loadmonofont (filename)"},
    {"monotext", "Usage: monotext (x,y,text)"},
    {"monoinput", "Usage: monoinput (x,y,maxlength)"},
    {"monowidth", "Usage: monowidth (\"string\")"},
    {"spriteanimation", "Usage: spriteanimation (image,lines,rows,timer,direction)"},
    {"spriteframe", "Usage: spriteframe (animation)"},
    {"framenumber", "Usage: framenumber (animation)"},
    {"setanimationspeed", "Usage: setanimationspeed (animation,speed)"},
    {"createparticles", "Usage: createparticles (px,py,number,cycle, red,green,blue)"},
    {"setparticlesize", "Usage: setparticlesize (size, \"flag\")"},
    {"setparticletype", "Usage: setparticletype (\"type\")"},
    {"setparticleimage", "Usage: setparticleimage (image)"},
};

// Works in two steps. First the registry and the list above are compared in both directions; then
// every listed function is called with wrong counts in one script, and the output is read line by
// line against what was noted while the script was built.
TEST(Registry, WrongCountGivesUsageAndNoValue) {
    std::set<std::string> withUsage;
    for (const ScriptFunction& f : scriptFunctions()) {
        // An empty usage text marks a function that does not complain about its argument count, so
        // it has no place in the list.
        if (!*f.usage) continue;
        withUsage.insert(f.name);
        // The name is looked up with find so that a function absent from the list is reported and
        // the loop goes on to the rest.
        auto listed = usageTexts.find(f.name);
        if (listed == usageTexts.end())
            ADD_FAILURE() << f.name << " is not listed with its usage text";
        else
            EXPECT_EQ(f.usage, listed->second) << f.name;
    }
    // The loop has shown that each function with a usage text is listed. Equal sizes then rule out
    // the other case, a listed name whose function is gone or has lost its text.
    EXPECT_EQ(withUsage.size(), usageTexts.size()) << "a listed function has no usage text";

    // No arguments, one too few and one too many, before any window: the
    // usage line, no value, and the script goes on.
    std::string script;
    // The call is kept beside each line only to name it when the comparison fails.
    std::vector<std::pair<std::string, std::string>> expected;  // call, line
    for (const auto& [name, usage] : usageTexts) {
        // Taken from the registry and not counted from the usage text; a listed name that is not
        // registered throws here and ends the test.
        int count = parameterCountOf(name);
        // The set drops duplicates: a function of one parameter is called with 0 and 2 arguments,
        // one of three with 0, 2 and 4. This needs a count of at least 1, because for a function
        // without parameters the 0 would be the right number.
        for (int wrong : std::set<int>{0, count - 1, count + 1}) {
            std::string call = name + "(";
            // Joins the arguments with commas, so three of them make \"1, 1, 1\". The number 1
            // stands in for every kind of argument, handles and strings too, since the count is
            // checked before any argument is used.
            for (int a = 0; a < wrong; ++a) call += a ? ", 1" : "1";
            call += ")";
            // select('#', ...) gives the number of values the call returned, which tells no value
            // from a nil. The call runs before the print around it, so its usage line comes out
            // first.
            script += "print(select('#', " + call + "))\n";
            // Two entries for each call, in the order they are printed: the usage line and then
            // the 0.
            expected.emplace_back(call, usage);
            expected.emplace_back(call, "0");
        }
    }
    // All calls share one run, so a call that ended the script would lose every line after it. The
    // final print shows that the script came through to its end.
    RunResult r = runScript(script + "print('on')\n");
    std::istringstream lines(r.out);
    for (const auto& [call, shown] : expected) {
        // A new string for each line: once the output runs out it stays empty and fails the
        // comparison, instead of repeating the line before.
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, shown) << call;
    }
    // Takes what is left after the expected lines, so that surplus output is noticed too. The
    // brackets around the first argument keep the compiler from reading this as the declaration of
    // a function.
    std::string rest((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "on\n");
    EXPECT_EQ(r.status, 0);
    // The usage lines belong to the normal output; nothing may reach stderr.
    EXPECT_EQ(r.err, "");
}

// Lua compares functions by identity, so the first line holds only if both spellings are the same
// function and not two that behave alike. This is also why color and screen print the usage text
// of colour and openwindow. The second line guards the opposite: functions with similar names must
// not have been bound to one another's code.
TEST(Registry, SecondSpellingsShareTheirPartner) {
    RunResult r = runScript(
        "print(color == colour, cls == clearscreen, screen == openwindow, backcolor == backcolour)\n"
        "print(eoln ~= eof, aaflipvertical ~= aafliphorizontal, directoryexists ~= fileexists)\n");
    EXPECT_EQ(r.out, "true\ttrue\ttrue\ttrue\ntrue\ttrue\ttrue\n");
}

// An image of size 0 by 0 gives the null handle. It is a userdata and not nil, so it counts as
// true in a Lua condition, and a script cannot detect it with a plain \"if\". Its width is 0, and
// imagewidth answers the same for nil and for a number that is no handle, without ending the
// script.
TEST(Registry, NullHandleIsATrueLightUserdata) {
    RunResult r = runScript(
        "openwindow(8, 8, 32, '')\n"
        "local h = createimage(0, 0)\n"
        "print(type(h), h and 'true' or 'false', imagewidth(h), imagewidth(nil), imagewidth(42))\n");
    EXPECT_EQ(r.out, "userdata\ttrue\t0\t0\t0\n");
}

}  // namespace
}  // namespace vexo::test
