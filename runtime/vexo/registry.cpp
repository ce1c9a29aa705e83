// The one table of script functions. Each row binds a global name to the
// engine or host operation of the same name through the generic adapter;
// the usage text is the one printed on a wrong argument count.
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

const luaL_Reg scriptFunctions[] = {
    // Text, number and clock functions.
    {"rnd", hostFunction<host::rnd>},
    {"int", hostFunction<host::int_, "Usage: int (number)">},
    {"chr", hostFunction<host::chr, "Usage: chr (ascii)">},
    {"asc", hostFunction<host::asc, "Usage: asc (char)">},
    {"val", hostFunction<host::val, "Usage: val (string)">},
    {"left", hostFunction<host::left, "Usage: left (string,length)">},
    {"right", hostFunction<host::right, "Usage: right (string,length)">},
    {"mid", hostFunction<host::mid, "Usage: mid (string,start,length)">},
    {"insert", hostFunction<host::insert, "Usage: insert (string1,string2,start)">},
    {"len", hostFunction<host::len, "Usage: len (string)">},
    {"time", hostFunction<host::time>},
    {"date", hostFunction<host::date>},
    {"uppercase", hostFunction<host::uppercase, "Usage: uppercase (string)">},
    {"lowercase", hostFunction<host::lowercase, "Usage: lowercase (string)">},
    {"arguments", hostFunction<host::arguments>},
    {"sqrt", hostFunction<host::sqrt, "Usage: sqrt (number)">},
    {"abs", hostFunction<host::abs, "Usage: abs (number)">},
    {"cos", hostFunction<host::cos, "Usage: cos (number)">},
    {"sin", hostFunction<host::sin, "Usage: sin (number)">},
    {"exp", hostFunction<host::exp, "Usage: exp (number)">},
    {"floor", hostFunction<host::floor, "Usage: floor (number)">},
    {"round", hostFunction<host::round, "Usage: round (number)">},
    {"ceil", hostFunction<host::ceil, "Usage: ceil (number)">},

    // File, directory and shell functions.
    {"open", hostFunction<host::open, "Usage: open (file, \"r/w/a\")">},
    {"close", hostFunction<host::close, "Usage: close (file)">},
    {"finput", hostFunction<host::finput, "Usage: finput (file)">},
    {"eof", hostFunction<host::eof, "Usage: eof (file)">},
    {"eoln", hostFunction<host::eoln, "Usage: eoln (file)">},
    {"fprint", hostFunction<host::fprint, "Usage: fprint (file, text)">},
    {"fileexists", hostFunction<host::fileexists, "Usage: fileexists (file)">},
    {"directoryexists", hostFunction<host::directoryexists, "Usage: directoryexists (directory)">},
    {"makedir", hostFunction<host::makedir, "Usage: makedir (dirname)">},
    {"removedir", hostFunction<host::removedir, "Usage: removedir (dirname)">},
    {"changedir", hostFunction<host::changedir, "Usage: changedir (dirname)">},
    {"deletefile", hostFunction<host::deletefile, "Usage: deletefile (filename)">},
    {"system", hostFunction<host::system, "Usage: system (filename)">},

    // Window and screen.
    {"openwindow", hostFunction<openwindow, "Usage: openwindow (x,y,w,caption)">},
    {"screen", hostFunction<openwindow, "Usage: openwindow (x,y,w,caption)">},
    {"colour", hostFunction<colour, "Usage: colour (r,g,b)">},
    {"color", hostFunction<colour, "Usage: colour (r,g,b)">},
    {"redraw", hostFunction<redraw>},
    {"clearscreen", hostFunction<clearscreen>},
    {"cls", hostFunction<clearscreen>},
    {"closewindow", hostFunction<closewindow>},
    {"backcolour", hostFunction<backcolour, "Usage: backcolour (r,g,b)">},
    {"backcolor", hostFunction<backcolour, "Usage: backcolour (r,g,b)">},
    {"togglefullscreen", hostFunction<togglefullscreen>},
    {"ostype", hostFunction<ostype>},
    {"setcaption", hostFunction<setcaption, "Usage: setcaption (caption)">},
    {"resizewindow", hostFunction<resizewindow, "Usage: resizewindow (x,y)">},
    {"alphachannel", hostFunction<alphachannel, "Usage: alphachannel (alpha value)">},
    {"screenwidth", hostFunction<screenwidth>},
    {"screenheight", hostFunction<screenheight>},

    // Frame timing.
    {"wait", hostFunction<engine::wait, "Usage: wait (ms)">},
    {"timeleft", hostFunction<timeleft>},
    {"setframetimer", hostFunction<setframetimer, "Usage: setframetimer (frames)">},
    {"timerticks", hostFunction<timerticks>},
    {"sync", hostFunction<engine::sync>},

    // Drawing primitives.
    {"circle", hostFunction<circle, "Usage: circle (x,y,radius)">},
    {"dot", hostFunction<dot, "Usage: dot (x,y)">},
    {"box", hostFunction<box, "Usage: box (x1,y1,x2,y2)">},
    {"line", hostFunction<line, "Usage: line (x1,y1,x2,y2)">},
    {"fillcircle", hostFunction<fillcircle, "Usage: fillcircle (x,y,radius)">},
    {"fillbox", hostFunction<fillbox, "Usage: fillbox (x1,y1,x2,y2)">},
    {"ellipse", hostFunction<ellipse, "Usage: ellipse (x,y,xradius,yradius)">},
    {"fillellipse", hostFunction<fillellipse, "Usage: fillellipse (x,y,xradius,yradius)">},
    {"triangle", hostFunction<triangle, "Usage: triangle (x1,y1,x2,y2,x3,y3)">},
    {"filltriangle", hostFunction<filltriangle, "Usage: filltriangle (x1,y1,x2,y2,x3,y3)">},
    {"aaline", hostFunction<aaline, "Usage: aaline (x1,y1,x2,y2)">},
    {"aacircle", hostFunction<aacircle, "Usage: aacircle (x,y,radius)">},
    {"aaellipse", hostFunction<aaellipse, "Usage: aaellipse (x,y,xradius,yradius)">},
    {"aatriangle", hostFunction<aatriangle, "Usage: aatriangle (x1,y1,x2,y2,x3,y3)">},
    {"rectangle", hostFunction<rectangle, "Usage: rectangle (x1,y1,w,h)">},
    {"fillrectangle", hostFunction<fillrectangle, "Usage: fillrectangle (x1,y1,w,h)">},
    {"pie", hostFunction<pie, "Usage: pie (x,y,rad,start,end)">},
    {"fillpie", hostFunction<fillpie, "Usage: fillpie (x,y,rad,start,end)">},

    // Images and drawing targets.
    {"loadimage", hostFunction<loadimage, "Usage: loadimage (filename)">},
    {"putimage", hostFunction<putimage, "Usage: putimage (x,y,image)">},
    {"colourkey", hostFunction<colourkey, "Usage: colourkey (r,g,b)">},
    {"colorkey", hostFunction<colourkey, "Usage: colourkey (r,g,b)">},
    {"copyimage", hostFunction<copyimage, "Usage: destimage = copyimage (x,y,w,h,srcimage)">},
    {"grabimage", hostFunction<grabimage, "Usage: destimage = grabimage (x,y,w,h)">},
    {"imagewidth", hostFunction<imagewidth, "Usage: size = imagewidth(image)">},
    {"imageheight", hostFunction<imageheight, "Usage: size = imageheight(image)">},
    {"nocolourkey", hostFunction<nocolourkey>},
    {"nocolorkey", hostFunction<nocolourkey>},
    {"saveimage", hostFunction<saveimage, "Usage: saveimage (image,filename)">},
    {"drawimage", hostFunction<drawimage, "Usage: drawimage (x,y,w,h,xscreen,yscreen,image)">},
    {"freeimage", hostFunction<freeimage, "Usage: freeimage (image)">},
    {"createimage", hostFunction<createimage, "Usage: createimage (width,height)">},
    {"startimagedraw", hostFunction<startimagedraw, "Usage: startimagedraw (image)">},
    {"stopimagedraw", hostFunction<stopimagedraw>},

    // Image transforms.
    {"fliphorizontal", hostFunction<fliphorizontal, "Usage: dstimage = fliphorizontal(srcimage)">},
    {"flipvertical", hostFunction<flipvertical, "Usage: dstimage = flipvertical(srcimage)">},
    {"zoomimage", hostFunction<zoomimage, "Usage: dstimage = zoomimage(srcimage,x,y)">},
    {"rotateimage", hostFunction<rotateimage, "Usage: dstimage = rotateimage(srcimage,angle,zoom)">},
    {"aafliphorizontal", hostFunction<aafliphorizontal, "Usage: dstimage = aafliphorizontal(srcimage)">},
    {"aaflipvertical", hostFunction<aaflipvertical, "Usage: dstimage = aaflipvertical(srcimage)">},
    {"aarotateimage", hostFunction<aarotateimage, "Usage: dstimage = aarotateimage(srcimage,angle,zoom)">},
    {"aazoomimage", hostFunction<aazoomimage, "Usage: dstimage = aazoomimage(srcimage,x,y)">},

    // Pixel queries and collision tests.
    {"boxcoll", hostFunction<boxcoll, "Usage: collision=boxcoll (x1,y1,w1,h1,x2,y2,w2,h2)">},
    {"screenred", hostFunction<screenred, "Usage: screenred (x,y)">},
    {"screengreen", hostFunction<screengreen, "Usage: screengreen (x,y)">},
    {"screenblue", hostFunction<screenblue, "Usage: screenblue (x,y)">},
    {"screenalpha", hostFunction<screenalpha, "Usage: screenalpha (x,y)">},
    {"imagered", hostFunction<imagered, "Usage: imagered (x,y,srcimage)">},
    {"imagegreen", hostFunction<imagegreen, "Usage: imagegreen (x,y,srcimage)">},
    {"imageblue", hostFunction<imageblue, "Usage: imageblue (x,y,srcimage)">},
    {"imagealpha", hostFunction<imagealpha, "Usage: imagealpha (x,y,srcimage)">},
    {"imagecoll", hostFunction<imagecoll, "Usage: collision=imagecoll (ImageA,ax,ay,ImageB,bx,by)">},
    {"pixelcoll", hostFunction<pixelcoll, "Usage: collision=pixelcoll (ImageA,ax,ay,ImageB,bx,by,skip)">},
    {"circlecoll", hostFunction<circlecoll, "Usage: collision=circlecoll (x1,y1,r1,x2,y2,r2,offset)">},
    {"roundcoll", hostFunction<roundcoll, "Usage: collision=roundcoll (ImageA,ax,ay,ImageB,bx,by,offset)">},
    {"sidecoll", hostFunction<sidecoll, "Usage: collision=sidecoll (x,y,w,h,dx,dy, rx, ry, rw, rh)">},
    {"insidetriangle", hostFunction<insidetriangle, "Usage: test=insidetriangle (px,py,x1,y1,x2,y2,x3,y3)">},
    {"insiderectangle", hostFunction<insiderectangle, "Usage: test=insiderectangle (px,py,x1,y1,x2,y2)">},
    {"insidecircle", hostFunction<insidecircle, "Usage: test=insidecircle (px,py,cx,cy,radius)">},

    // Keyboard, mouse and joystick.
    {"inkey", hostFunction<inkey>},
    {"getkey", hostFunction<getkey>},
    {"mousex", hostFunction<mousex>},
    {"mousey", hostFunction<mousey>},
    {"mouseb", hostFunction<mouseb>},
    {"mousehide", hostFunction<mousehide>},
    {"mouseshow", hostFunction<mouseshow>},
    {"keystate", hostFunction<keystate, "Usage: keystate (keycode)">},
    {"mousezone", hostFunction<mousezone, "Usage: mousezone (x1,y1,x2,y2)">},
    {"joystickplugged", hostFunction<joystickplugged>},
    {"getjoyx", hostFunction<getjoyx>},
    {"getjoyy", hostFunction<getjoyy>},
    {"getjoybutton", hostFunction<getjoybutton, "Usage: state = getjoybutton (button)">},
    {"numberjoybuttons", hostFunction<numberjoybuttons>},
    {"warpmouse", hostFunction<warpmouse, "Usage: warpmouse (mx,my)">},
    {"grabmouse", hostFunction<grabmouse>},
    {"releasemouse", hostFunction<releasemouse>},

    // Sound and music.
    {"loadsound", hostFunction<loadsound, "Usage: loadsound (filename)">},
    {"playsound", hostFunction<playsound, "Usage: playsound (sound,volume,channel,loop)">},
    {"loadmusic", hostFunction<loadmusic, "Usage: loadmusic (filename)">},
    {"playmusic", hostFunction<playmusic, "Usage: playmusic (sound,volume,loop)">},
    {"pausemusic", hostFunction<pausemusic>},
    {"resumemusic", hostFunction<resumemusic>},

    // Text output and line input.
    {"drawtext", hostFunction<drawtext, "Usage: drawtext (x,y,text)">},
    {"input", hostFunction<input, "Usage: input (x,y,maxlength)">},
    {"setcursortype", hostFunction<setcursortype, "Usage: setcursortype (\"cursortype\")">},

    // Bitmap fonts and tilesets.
    {"loadbmpfont", hostFunction<loadbmpfont, "Usage: loadbmpfont (filename, lines, rows, fontface)">},
    {"bmptext", hostFunction<bmptext, "Usage: bmptext (xspace,yspace,textstr,fontnumber)">},
    {"bmpinput", hostFunction<bmpinput, "Usage: bmpinput (x,y,maxlen,fontnumber)">},
    {"bmpfont", hostFunction<bmpfont, "Usage: bmpfont (image, lines, rows, fontface)">},
    {"loadtileset", hostFunction<loadbmpfont, "Usage: loadtileset (filename, lines, rows, string)">},
    {"drawtile", hostFunction<bmptext, "Usage: drawtile (x, y, textstr, tileset)">},
    {"tileset", hostFunction<bmpfont, "Usage: tileset (image, lines, rows, fontface)">},
    {"fontheight", hostFunction<fontheight, "Usage: fontheight (fontnumber)">},
    {"fontwidth", hostFunction<fontwidth, "Usage: fontwidth (fontnumber)">},

    // Mono fonts.
    {"loadmonofont", hostFunction<loadmonofont, "Usage: loadmonofont (filename)">},
    {"monotext", hostFunction<monotext, "Usage: monotext (x,y,text)">},
    {"monoinput", hostFunction<monoinput, "Usage: monoinput (x,y,maxlength)">},
    {"monowidth", hostFunction<monowidth, "Usage: monowidth (\"string\")">},
    {"monoheight", hostFunction<monoheight>},

    // Sprite animation.
    {"spriteanimation", hostFunction<spriteanimation, "Usage: spriteanimation (image,lines,rows,timer,direction)">},
    {"spriteframe", hostFunction<spriteframe, "Usage: spriteframe (animation)">},
    {"framenumber", hostFunction<framenumber, "Usage: framenumber (animation)">},
    {"setanimationspeed", hostFunction<setanimationspeed, "Usage: setanimationspeed (animation,speed)">},

    // Particle system.
    {"createparticles", hostFunction<particles::createparticles, "Usage: createparticles (px,py,number,cycle, red,green,blue)">},
    {"updateparticles", hostFunction<particles::updateparticles>},
    {"setparticlesize", hostFunction<particles::setparticlesize, "Usage: setparticlesize (size, \"flag\")">},
    {"setparticletype", hostFunction<particles::setparticletype, "Usage: setparticletype (\"type\")">},
    {"setparticleimage", hostFunction<particles::setparticleimage, "Usage: setparticleimage (image)">},
    {"resetparticles", hostFunction<particles::resetparticles>},

    {nullptr, nullptr},
};

}  // namespace

void registerScriptFunctions(lua_State* L) {
    for (const luaL_Reg* f = scriptFunctions; f->name; ++f) {
        lua_pushcclosure(L, f->func, 0);
        lua_setglobal(L, f->name);
    }
}

}  // namespace vexo
