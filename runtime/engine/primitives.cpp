#include "engine/primitives.h"

#include <SDL/SDL_gfxPrimitives.h>

#include "engine/engine_error.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

namespace {

// Checks the window, picks the destination and calls the SDL_gfx primitive
// with the narrowed coordinates followed by the drawing colour and alpha.
// A drawing target that is no image (a null handle) receives nothing.
template <class Primitive, class... Coordinates>
inline void draw(Primitive primitive, Coordinates... coordinates) {
    requireWindow();
    SDL_Surface* destination = drawingSurface();
    if (!destination) return;
    primitive(destination, toCoordinate(coordinates)..., drawColour.r, drawColour.g, drawColour.b, drawAlpha);
}

}  // namespace

void dot(int32_t x, int32_t y) { draw(pixelRGBA, x, y); }

void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { draw(lineRGBA, x1, y1, x2, y2); }

void aaline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { draw(aalineRGBA, x1, y1, x2, y2); }

void circle(int32_t x, int32_t y, int32_t radius) { draw(circleRGBA, x, y, radius); }

void aacircle(int32_t x, int32_t y, int32_t radius) { draw(aacircleRGBA, x, y, radius); }

void fillcircle(int32_t x, int32_t y, int32_t radius) { draw(filledCircleRGBA, x, y, radius); }

void ellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius) { draw(ellipseRGBA, x, y, xradius, yradius); }

void aaellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius) { draw(aaellipseRGBA, x, y, xradius, yradius); }

void fillellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius) {
    draw(filledEllipseRGBA, x, y, xradius, yradius);
}

void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { draw(rectangleRGBA, x1, y1, x2, y2); }

void fillbox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { draw(boxRGBA, x1, y1, x2, y2); }

void rectangle(int32_t x1, int32_t y1, int32_t w, int32_t h) {
    draw(rectangleRGBA, int64_t{x1}, int64_t{y1}, int64_t{x1} + w, int64_t{y1} + h);
}

void fillrectangle(int32_t x1, int32_t y1, int32_t w, int32_t h) {
    draw(boxRGBA, int64_t{x1}, int64_t{y1}, int64_t{x1} + w, int64_t{y1} + h);
}

void pie(int32_t x, int32_t y, int32_t rad, int32_t start, int32_t end) { draw(pieRGBA, x, y, rad, start, end); }

void fillpie(int32_t x, int32_t y, int32_t rad, int32_t start, int32_t end) {
    draw(filledPieRGBA, x, y, rad, start, end);
}

void triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    draw(trigonRGBA, x1, y1, x2, y2, x3, y3);
}

void aatriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    draw(aatrigonRGBA, x1, y1, x2, y2, x3, y3);
}

void filltriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    draw(filledTrigonRGBA, x1, y1, x2, y2, x3, y3);
}

}  // namespace vexo::engine
