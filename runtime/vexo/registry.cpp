// The one table of script functions. Each row binds a global name to the
// engine or host operation of the same name through the generic adapter;
// the usage text is the one printed on a wrong argument count, the count
// the operation's own parameters.
#include "vexo/registry.h"

#include <lua.hpp>

#include "engine/animation.h"
#include "engine/bitmapfonts.h"
#include "engine/collisions.h"
#include "engine/images.h"
#include "engine/input.h"
#include "engine/monofonts.h"
#include "engine/pixels.h"
#include "engine/primitives.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "engine/timing.h"
#include "engine/transforms.h"
#include "engine/window.h"
#include "host/arguments.h"
#include "host/clock.h"
#include "host/directories.h"
#include "host/files.h"
#include "host/numbers.h"
#include "host/shell.h"
#include "host/text.h"
#include "particles/uParticle.h"
#include "vexo/host_adapter.h"

namespace vexo {

namespace {

using namespace engine;

// A row's adapter, the usage text it prints (from the one usage literal) and
// the parameter count of its operation.
template <auto op, UsageText usage>
consteval HostBinding binding() {
    // The count is taken from the type of the operation, so a parameter added to or removed from
    // an operation changes what its script function requires without an edit to the row. Rows that
    // share an operation, such as "drawtile" and "bmptext", therefore share the count even where
    // their usage texts differ.
    constexpr int count = adapter::Signature<decltype(op)>::arity;
    // Both mismatches stop the build: an operation with parameters whose row has no text, and a
    // text on an operation without parameters. The "rnd" row gives no text, so it compiles only
    // while host::rnd takes nothing; giving host::rnd one parameter makes the left side false and
    // the right side true until the row gets a text. The check can be made here because the text
    // is a template argument and so a constant. It compares only presence: the wording of a text,
    // and the number of arguments it lists, must be kept in step by hand.
    static_assert((count == 0) == (usage.text[0] == '\0'), "a usage text belongs exactly to an operation with parameters");
    // The adapter is instantiated for the pair of operation and text. "openwindow" and "screen"
    // give the same pair and so share one adapter, while "loadbmpfont" and "loadtileset" name the
    // same operation with different texts and get one each, so each can print its own. The text
    // pointer refers to the template argument, which lives as long as the program, so the binding
    // owns nothing and can be copied freely.
    return {hostFunction<op, usage>, usage.text, count};
}
// A variable template gives each pair of operation and text a single constant, computed during
// compilation, and lets a row be written as one short expression. The default empty text is for
// operations without parameters; leaving the text out for any other operation fails the assertion
// in binding.
template <auto op, UsageText usage = "">
constexpr HostBinding bound = binding<op, usage>();

// The table is built during compilation, so it is complete before main runs and needs no
// initialisation order. Its length follows from its rows: a new script function needs one row here
// and the header that declares its operation, and both the listing and the registration pick it
// up. The quoted name is what a script calls, and it need not match the operation: "int" is a C++
// keyword, so its row binds int_. Further spellings are rows of their own; "color" runs colour and
// keeps the usage text of colour, whereas "tileset" runs bmpfont under a text of its own.
constexpr ScriptFunction table[] = {
    // Text, number and clock functions.
    {"rnd", bound<host::rnd>},
    {"int", bound<host::int_, "Usage: int (number)">},
    {"chr", bound<host::chr, "Usage: chr (ascii)">},
    {"asc", bound<host::asc, "Usage: asc (char)">},
    {"val", bound<host::val, "Usage: val (string)">},
    {"left", bound<host::left, "Usage: left (string,length)">},
    {"right", bound<host::right, "Usage: right (string,length)">},
    {"mid", bound<host::mid, "Usage: mid (string,start,length)">},
    {"insert", bound<host::insert, "Usage: insert (string1,string2,start)">},
    {"len", bound<host::len, "Usage: len (string)">},
    {"time", bound<host::time>},
    {"date", bound<host::date>},
    {"uppercase", bound<host::uppercase, "Usage: uppercase (string)">},
    {"lowercase", bound<host::lowercase, "Usage: lowercase (string)">},
    {"arguments", bound<host::arguments>},
    {"sqrt", bound<host::sqrt, "Usage: sqrt (number)">},
    {"abs", bound<host::abs, "Usage: abs (number)">},
    {"cos", bound<host::cos, "Usage: cos (number)">},
    {"sin", bound<host::sin, "Usage: sin (number)">},
    {"exp", bound<host::exp, "Usage: exp (number)">},
    {"floor", bound<host::floor, "Usage: floor (number)">},
    {"round", bound<host::round, "Usage: round (number)">},
    {"ceil", bound<host::ceil, "Usage: ceil (number)">},

    // File, directory and shell functions.
    {"open", bound<host::open, "Usage: open (file, \"r/w/a\")">},
    {"close", bound<host::close, "Usage: close (file)">},
    {"finput", bound<host::finput, "Usage: finput (file)">},
    {"eof", bound<host::eof, "Usage: eof (file)">},
    {"eoln", bound<host::eoln, "Usage: eoln (file)">},
    {"fprint", bound<host::fprint, "Usage: fprint (file, text)">},
    {"fileexists", bound<host::fileexists, "Usage: fileexists (file)">},
    {"directoryexists", bound<host::directoryexists, "Usage: directoryexists (directory)">},
    {"makedir", bound<host::makedir, "Usage: makedir (dirname)">},
    {"removedir", bound<host::removedir, "Usage: removedir (dirname)">},
    {"changedir", bound<host::changedir, "Usage: changedir (dirname)">},
    {"deletefile", bound<host::deletefile, "Usage: deletefile (filename)">},
    {"system", bound<host::system, "Usage: system (filename)">},

    // Window and screen.
    {"openwindow", bound<openwindow, "Usage: openwindow (x,y,w,caption)">},
    {"screen", bound<openwindow, "Usage: openwindow (x,y,w,caption)">},
    {"colour", bound<colour, "Usage: colour (r,g,b)">},
    {"color", bound<colour, "Usage: colour (r,g,b)">},
    {"redraw", bound<redraw>},
    {"clearscreen", bound<clearscreen>},
    {"cls", bound<clearscreen>},
    {"closewindow", bound<closewindow>},
    {"backcolour", bound<backcolour, "Usage: backcolour (r,g,b)">},
    {"backcolor", bound<backcolour, "Usage: backcolour (r,g,b)">},
    {"togglefullscreen", bound<togglefullscreen>},
    {"ostype", bound<ostype>},
    {"setcaption", bound<setcaption, "Usage: setcaption (caption)">},
    {"resizewindow", bound<resizewindow, "Usage: resizewindow (x,y)">},
    {"alphachannel", bound<alphachannel, "Usage: alphachannel (alpha value)">},
    {"screenwidth", bound<screenwidth>},
    {"screenheight", bound<screenheight>},

    // Frame timing.
    {"wait", bound<engine::wait, "Usage: wait (ms)">},
    {"timeleft", bound<timeleft>},
    {"setframetimer", bound<setframetimer, "Usage: setframetimer (frames)">},
    {"timerticks", bound<timerticks>},
    {"sync", bound<engine::sync>},

    // Drawing primitives.
    {"circle", bound<circle, "Usage: circle (x,y,radius)">},
    {"dot", bound<dot, "Usage: dot (x,y)">},
    {"box", bound<box, "Usage: box (x1,y1,x2,y2)">},
    {"line", bound<line, "Usage: line (x1,y1,x2,y2)">},
    {"fillcircle", bound<fillcircle, "Usage: fillcircle (x,y,radius)">},
    {"fillbox", bound<fillbox, "Usage: fillbox (x1,y1,x2,y2)">},
    {"ellipse", bound<ellipse, "Usage: ellipse (x,y,xradius,yradius)">},
    {"fillellipse", bound<fillellipse, "Usage: fillellipse (x,y,xradius,yradius)">},
    {"triangle", bound<triangle, "Usage: triangle (x1,y1,x2,y2,x3,y3)">},
    {"filltriangle", bound<filltriangle, "Usage: filltriangle (x1,y1,x2,y2,x3,y3)">},
    {"aaline", bound<aaline, "Usage: aaline (x1,y1,x2,y2)">},
    {"aacircle", bound<aacircle, "Usage: aacircle (x,y,radius)">},
    {"aaellipse", bound<aaellipse, "Usage: aaellipse (x,y,xradius,yradius)">},
    {"aatriangle", bound<aatriangle, "Usage: aatriangle (x1,y1,x2,y2,x3,y3)">},
    {"rectangle", bound<rectangle, "Usage: rectangle (x1,y1,w,h)">},
    {"fillrectangle", bound<fillrectangle, "Usage: fillrectangle (x1,y1,w,h)">},
    {"pie", bound<pie, "Usage: pie (x,y,rad,start,end)">},
    {"fillpie", bound<fillpie, "Usage: fillpie (x,y,rad,start,end)">},

    // Images and drawing targets.
    {"loadimage", bound<loadimage, "Usage: loadimage (filename)">},
    {"putimage", bound<putimage, "Usage: putimage (x,y,image)">},
    {"colourkey", bound<colourkey, "Usage: colourkey (r,g,b)">},
    {"colorkey", bound<colourkey, "Usage: colourkey (r,g,b)">},
    {"copyimage", bound<copyimage, "Usage: destimage = copyimage (x,y,w,h,srcimage)">},
    {"grabimage", bound<grabimage, "Usage: destimage = grabimage (x,y,w,h)">},
    {"imagewidth", bound<imagewidth, "Usage: size = imagewidth(image)">},
    {"imageheight", bound<imageheight, "Usage: size = imageheight(image)">},
    {"nocolourkey", bound<nocolourkey>},
    {"nocolorkey", bound<nocolourkey>},
    {"saveimage", bound<saveimage, "Usage: saveimage (image,filename)">},
    {"drawimage", bound<drawimage, "Usage: drawimage (x,y,w,h,xscreen,yscreen,image)">},
    {"freeimage", bound<freeimage, "Usage: freeimage (image)">},
    {"createimage", bound<createimage, "Usage: createimage (width,height)">},
    {"startimagedraw", bound<startimagedraw, "Usage: startimagedraw (image)">},
    {"stopimagedraw", bound<stopimagedraw>},

    // Image transforms.
    {"fliphorizontal", bound<fliphorizontal, "Usage: dstimage = fliphorizontal(srcimage)">},
    {"flipvertical", bound<flipvertical, "Usage: dstimage = flipvertical(srcimage)">},
    {"zoomimage", bound<zoomimage, "Usage: dstimage = zoomimage(srcimage,x,y)">},
    {"rotateimage", bound<rotateimage, "Usage: dstimage = rotateimage(srcimage,angle,zoom)">},
    {"aafliphorizontal", bound<aafliphorizontal, "Usage: dstimage = aafliphorizontal(srcimage)">},
    {"aaflipvertical", bound<aaflipvertical, "Usage: dstimage = aaflipvertical(srcimage)">},
    {"aarotateimage", bound<aarotateimage, "Usage: dstimage = aarotateimage(srcimage,angle,zoom)">},
    {"aazoomimage", bound<aazoomimage, "Usage: dstimage = aazoomimage(srcimage,x,y)">},

    // Pixel queries and collision tests.
    {"boxcoll", bound<boxcoll, "Usage: collision=boxcoll (x1,y1,w1,h1,x2,y2,w2,h2)">},
    {"screenred", bound<screenred, "Usage: screenred (x,y)">},
    {"screengreen", bound<screengreen, "Usage: screengreen (x,y)">},
    {"screenblue", bound<screenblue, "Usage: screenblue (x,y)">},
    {"screenalpha", bound<screenalpha, "Usage: screenalpha (x,y)">},
    {"imagered", bound<imagered, "Usage: imagered (x,y,srcimage)">},
    {"imagegreen", bound<imagegreen, "Usage: imagegreen (x,y,srcimage)">},
    {"imageblue", bound<imageblue, "Usage: imageblue (x,y,srcimage)">},
    {"imagealpha", bound<imagealpha, "Usage: imagealpha (x,y,srcimage)">},
    {"imagecoll", bound<imagecoll, "Usage: collision=imagecoll (ImageA,ax,ay,ImageB,bx,by)">},
    {"pixelcoll", bound<pixelcoll, "Usage: collision=pixelcoll (ImageA,ax,ay,ImageB,bx,by,skip)">},
    {"circlecoll", bound<circlecoll, "Usage: collision=circlecoll (x1,y1,r1,x2,y2,r2,offset)">},
    {"roundcoll", bound<roundcoll, "Usage: collision=roundcoll (ImageA,ax,ay,ImageB,bx,by,offset)">},
    {"sidecoll", bound<sidecoll, "Usage: collision=sidecoll (x,y,w,h,dx,dy, rx, ry, rw, rh)">},
    {"insidetriangle", bound<insidetriangle, "Usage: test=insidetriangle (px,py,x1,y1,x2,y2,x3,y3)">},
    {"insiderectangle", bound<insiderectangle, "Usage: test=insiderectangle (px,py,x1,y1,x2,y2)">},
    {"insidecircle", bound<insidecircle, "Usage: test=insidecircle (px,py,cx,cy,radius)">},

    // Keyboard, mouse and joystick.
    {"inkey", bound<inkey>},
    {"getkey", bound<getkey>},
    {"mousex", bound<mousex>},
    {"mousey", bound<mousey>},
    {"mouseb", bound<mouseb>},
    {"mousehide", bound<mousehide>},
    {"mouseshow", bound<mouseshow>},
    {"keystate", bound<keystate, "Usage: keystate (keycode)">},
    {"mousezone", bound<mousezone, "Usage: mousezone (x1,y1,x2,y2)">},
    {"joystickplugged", bound<joystickplugged>},
    {"getjoyx", bound<getjoyx>},
    {"getjoyy", bound<getjoyy>},
    {"getjoybutton", bound<getjoybutton, "Usage: state = getjoybutton (button)">},
    {"numberjoybuttons", bound<numberjoybuttons>},
    {"warpmouse", bound<warpmouse, "Usage: warpmouse (mx,my)">},
    {"grabmouse", bound<grabmouse>},
    {"releasemouse", bound<releasemouse>},

    // Sound and music.
    {"loadsound", bound<loadsound, "Usage: loadsound (filename)">},
    {"playsound", bound<playsound, "Usage: playsound (sound,volume,channel,loop)">},
    {"loadmusic", bound<loadmusic, "Usage: loadmusic (filename)">},
    {"playmusic", bound<playmusic, "Usage: playmusic (sound,volume,loop)">},
    {"pausemusic", bound<pausemusic>},
    {"resumemusic", bound<resumemusic>},

    // Text output and line input.
    {"drawtext", bound<drawtext, "Usage: drawtext (x,y,text)">},
    {"input", bound<input, "Usage: input (x,y,maxlength)">},
    {"setcursortype", bound<setcursortype, "Usage: setcursortype (\"cursortype\")">},

    // Bitmap fonts and tilesets.
    {"loadbmpfont", bound<loadbmpfont, "Usage: loadbmpfont (filename, lines, rows, fontface)">},
    {"bmptext", bound<bmptext, "Usage: bmptext (xspace,yspace,textstr,fontnumber)">},
    {"bmpinput", bound<bmpinput, "Usage: bmpinput (x,y,maxlen,fontnumber)">},
    {"bmpfont", bound<bmpfont, "Usage: bmpfont (image, lines, rows, fontface)">},
    {"loadtileset", bound<loadbmpfont, "Usage: loadtileset (filename, lines, rows, string)">},
    {"drawtile", bound<bmptext, "Usage: drawtile (x, y, textstr, tileset)">},
    {"tileset", bound<bmpfont, "Usage: tileset (image, lines, rows, fontface)">},
    {"fontheight", bound<fontheight, "Usage: fontheight (fontnumber)">},
    {"fontwidth", bound<fontwidth, "Usage: fontwidth (fontnumber)">},

    // Mono fonts.
    {"loadmonofont", bound<loadmonofont, "Usage: loadmonofont (filename)">},
    {"monotext", bound<monotext, "Usage: monotext (x,y,text)">},
    {"monoinput", bound<monoinput, "Usage: monoinput (x,y,maxlength)">},
    {"monowidth", bound<monowidth, "Usage: monowidth (\"string\")">},
    {"monoheight", bound<monoheight>},

    // Sprite animation.
    {"spriteanimation", bound<spriteanimation, "Usage: spriteanimation (image,lines,rows,timer,direction)">},
    {"spriteframe", bound<spriteframe, "Usage: spriteframe (animation)">},
    {"framenumber", bound<framenumber, "Usage: framenumber (animation)">},
    {"setanimationspeed", bound<setanimationspeed, "Usage: setanimationspeed (animation,speed)">},

    // Particle system.
    {"createparticles", bound<particles::createparticles, "Usage: createparticles (px,py,number,cycle, red,green,blue)">},
    {"updateparticles", bound<particles::updateparticles>},
    {"setparticlesize", bound<particles::setparticlesize, "Usage: setparticlesize (size, \"flag\")">},
    {"setparticletype", bound<particles::setparticletype, "Usage: setparticletype (\"type\")">},
    {"setparticleimage", bound<particles::setparticleimage, "Usage: setparticleimage (image)">},
    {"resetparticles", bound<particles::resetparticles>},
};

}  // namespace

// Gives a read-only view of the same table that registerScriptFunctions walks, so a caller that
// lists the functions sees the names and counts that scripts get. The rows have static storage, so
// the view and the pointers in it stay valid for the whole run, and it can be asked for before a
// Lua state exists.
std::span<const ScriptFunction> scriptFunctions() {
    // The span takes its length from the array type, so no separate count has to be kept up to
    // date.
    return table;
}

// Needs a state with room for one more stack value and leaves the stack as it found it. runMain
// calls it after luaL_openlibs, so a row named like a standard global would replace that global.
// Functions inside library tables are not touched: the global "open" stands beside io.open and
// "floor" beside math.floor. It must run before the script does, since a script looks these names
// up as ordinary globals when it calls them.
void registerScriptFunctions(lua_State* L) {
    // Rows are set in table order, so if two rows had the same name the later one would be what
    // scripts see.
    for (const ScriptFunction& f : table) {
        // No upvalues are needed, because each adapter already has its operation and usage text
        // compiled in. Without upvalues Lua keeps just the function pointer, so names that share
        // an adapter hold equal values: in a script, cls == clearscreen is true.
        lua_pushcclosure(L, f.function, 0);
        // Takes the function pushed above off the stack, which keeps the stack level however many
        // rows there are. The globals are ordinary ones: a script that assigns to such a name
        // changes its own state, not the table.
        lua_setglobal(L, f.name);
    }
}

}  // namespace vexo
