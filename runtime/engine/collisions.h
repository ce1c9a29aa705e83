// Collision and containment tests. The geometric tests are plain arithmetic
// and need no window; the image tests take the images' sizes and pixels.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vexo::engine {

// Script functions. Boxes reach from x to x + w, both ends included, so
// boxes that only touch collide. Inline: scripts call it for every pair of
// objects of every frame.
inline bool boxcoll(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2) {
    return int64_t{x2} + w2 >= x1 && int64_t{x1} + w1 >= x2 && int64_t{y2} + h2 >= y1 && int64_t{y1} + h1 >= y2;
}
bool imagecoll(SDL_Surface* imageA, int32_t ax, int32_t ay, SDL_Surface* imageB, int32_t bx, int32_t by);
bool pixelcoll(SDL_Surface* imageA, int32_t ax, int32_t ay, SDL_Surface* imageB, int32_t bx, int32_t by, int32_t skip);
bool circlecoll(int32_t x1, int32_t y1, int32_t r1, int32_t x2, int32_t y2, int32_t r2, int32_t offset);
bool roundcoll(SDL_Surface* imageA, int32_t ax, int32_t ay, SDL_Surface* imageB, int32_t bx, int32_t by, int32_t offset);
std::string sidecoll(int32_t x, int32_t y, int32_t w, int32_t h, int32_t dx, int32_t dy, int32_t rx, int32_t ry,
                     int32_t rw, int32_t rh);
bool insidetriangle(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
bool insiderectangle(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool insidecircle(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t radius);

// Two circles meet when the squared distance of their centres exceeds the
// squared sum of the radii by at most offset squared. Exact for values below
// 2^62 in magnitude, far beyond what the 32-bit script arguments give.
bool circlesMeet(int64_t x1, int64_t y1, int64_t r1, int64_t x2, int64_t y2, int64_t r2, int64_t offset);

// The circle around an image of the given size placed at (x, y).
struct Circle {
    int64_t x, y, radius;
};
Circle imageCircle(int32_t x, int32_t y, int32_t width, int32_t height);

// The area where two placed images overlap, in screen coordinates, both ends
// included; nothing when they do not overlap.
struct Overlap {
    int64_t left, top, right, bottom;
};
std::optional<Overlap> pixelOverlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by,
                                     int32_t bw, int32_t bh);

// Scans every skip-th column of every skip-th row of the overlap from its
// top-left corner (a skip below 1 scans every pixel) and reports whether some
// position is solid in A and in B. B is asked only where A is solid.
template <class SolidA, class SolidB>
bool overlapHasContact(const Overlap& overlap, int32_t skip, SolidA&& solidInA, SolidB&& solidInB) {
    const int64_t step = skip > 0 ? skip : 1;
    for (int64_t y = overlap.top; y <= overlap.bottom; y += step)
        for (int64_t x = overlap.left; x <= overlap.right; x += step)
            if (solidInA(x, y) && solidInB(x, y)) return true;
    return false;
}

}  // namespace vexo::engine
