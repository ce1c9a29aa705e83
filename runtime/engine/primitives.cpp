/*
 * Sends shapes to the pen that currentPen() returns, together with drawColour, by one of two
 * routes. Dots, plain and filled circles, and both boxes call a pen method of their own. The other
 * shapes go through the local draw template, which hands the pen an SDL_gfx function and its
 * coordinates.
 */
#include "engine/primitives.h"

#include "engine/drawing_pen.h"

namespace vexo::engine {

namespace {

// Checks the window and draws the shape in the drawing colour with the
// current pen. A drawing target that is no image (a null handle) receives
// nothing.
template <class Primitive, class... Coordinates>
inline void draw(Primitive primitive, Coordinates... coordinates) {
    // The coordinate types are deduced, so int32_t and int64_t values reach the pen as they are;
    // nothing is narrowed before this call.
    currentPen().draw(drawColour, primitive, coordinates...);
}

}  // namespace

void dot(int32_t x, int32_t y) { currentPen().dot(drawColour, x, y); }

void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { draw(lineRGBA, x1, y1, x2, y2); }

void aaline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { draw(aalineRGBA, x1, y1, x2, y2); }

void circle(int32_t x, int32_t y, int32_t radius) { currentPen().circle(drawColour, x, y, radius); }

void aacircle(int32_t x, int32_t y, int32_t radius) { draw(aacircleRGBA, x, y, radius); }

void fillcircle(int32_t x, int32_t y, int32_t radius) { currentPen().fillcircle(drawColour, x, y, radius); }

void ellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius) { draw(ellipseRGBA, x, y, xradius, yradius); }

void aaellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius) { draw(aaellipseRGBA, x, y, xradius, yradius); }

void fillellipse(int32_t x, int32_t y, int32_t xradius, int32_t yradius) {
    draw(filledEllipseRGBA, x, y, xradius, yradius);
}

void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { currentPen().box(drawColour, x1, y1, x2, y2); }

void fillbox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { currentPen().fillbox(drawColour, x1, y1, x2, y2); }

void rectangle(int32_t x1, int32_t y1, int32_t w, int32_t h) {
    // The sum is made in 64 bits because int32_t overflow is undefined: x1 = 2147483647 with w = 1
    // gives 2147483648. The far corner is x1 + w, not one less, so x1 = 10 with w = 5 passes 10
    // and 15.
    draw(rectangleRGBA, int64_t{x1}, int64_t{y1}, int64_t{x1} + w, int64_t{y1} + h);
}

void fillrectangle(int32_t x1, int32_t y1, int32_t w, int32_t h) {
    // Widened for the same reason as in rectangle. A negative size is passed on unchecked: x1 = 10
    // with w = -4 gives a second corner at 6.
    draw(boxRGBA, int64_t{x1}, int64_t{y1}, int64_t{x1} + w, int64_t{y1} + h);
}

// The start and end angles follow the radius in SDL_gfx's argument order and are not normalised
// here.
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
