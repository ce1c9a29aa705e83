// A pen: the drawing destination and alpha with which SDL_gfx shapes are
// drawn. The drawing operations (primitives.h) take the current pen for
// every shape and draw in drawColour; a pass that draws many shapes, each in
// a colour of its own, takes the pen once and draws the shapes inline,
// getting what the operations of the same names draw with drawColour set to
// each shape's colour.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>

#include <cstdint>

#include "engine/engine_error.h"
#include "engine/primitives.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

struct DrawingPen {
    SDL_Surface* destination;  // null for a drawing target that is no image: nothing is drawn
    uint8_t alpha;

    // Calls the SDL_gfx primitive with the narrowed coordinates followed by
    // the colour and the alpha.
    template <class Primitive, class... Coordinates>
    [[gnu::always_inline]] void draw(TColour colour, Primitive primitive, Coordinates... coordinates) const {
        if (!destination) return;
        primitive(destination, toCoordinate(coordinates)..., colour.r, colour.g, colour.b, alpha);
    }

    void dot(TColour c, int32_t x, int32_t y) const { draw(c, pixelRGBA, x, y); }
    void circle(TColour c, int32_t x, int32_t y, int32_t radius) const { draw(c, circleRGBA, x, y, radius); }
    void fillcircle(TColour c, int32_t x, int32_t y, int32_t radius) const { draw(c, filledCircleRGBA, x, y, radius); }
    void box(TColour c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const { draw(c, rectangleRGBA, x1, y1, x2, y2); }
    void fillbox(TColour c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const { draw(c, boxRGBA, x1, y1, x2, y2); }
};

// The pen of the drawing operations now: raises -1 when no window is open.
inline DrawingPen currentPen() {
    requireWindow();
    return {drawingSurface(), drawAlpha};
}

// A colour given as three integers, each used modulo 256, as colour() takes it.
constexpr TColour colourOf(int32_t r, int32_t g, int32_t b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

}  // namespace vexo::engine
