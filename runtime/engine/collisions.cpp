/*
 * Tells whether boxes, images, circles and points touch. The image versions call requireWindow,
 * take the sizes from the surfaces and go on to tests on plain coordinates. pixelcoll goes
 * furthest: pixelOverlap finds the common rectangle, and only if there is one are both surfaces
 * locked and their pixels compared. Sums and products are made in 64 or 128 bits, so extreme
 * coordinates do not overflow.
 */
#include "engine/collisions.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_error.h"
#include "engine/pixels.h"

namespace vexo::engine {

namespace {

// Squares of 33-bit differences and their sums need more than 64 bits.
using Wide = __int128;

// Wraps as 32-bit addition does: 2147483648 becomes -2147483648.
int32_t low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int sign(Wide value) { return (value > 0) - (value < 0); }

// Sign of the cross product telling on which side of the line a -> b the
// point p lies.
int side(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    return sign(Wide{bx - ax} * (py - ay) - Wide{px - ax} * (by - ay));
}

int32_t widthOf(const SDL_Surface* image) { return image ? image->w : 0; }
int32_t heightOf(const SDL_Surface* image) { return image ? image->h : 0; }

// A pixel is empty when its raw value is the image's stored colour key,
// whether keying is switched on or not.
bool solidAt(const PixelView& view, const SDL_Surface* image, int64_t x, int64_t y) {
    // contains comes first, so raw is not asked for a pixel outside the image.
    return view.contains(x, y) && view.raw(x, y) != image->format->colorkey;
}

}  // namespace

bool imagecoll(SDL_Surface* imageA, int32_t ax, int32_t ay, SDL_Surface* imageB, int32_t bx, int32_t by) {
    requireWindow();
    return boxcoll(ax, ay, widthOf(imageA), heightOf(imageA), bx, by, widthOf(imageB), heightOf(imageB));
}

std::optional<Overlap> pixelOverlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by,
                                     int32_t bw, int32_t bh) {
    // Edges are inclusive: x 10 with width 5 ends at 14, so a box starting at 14 overlaps and one
    // starting at 15 does not.
    const int32_t aRight = low32(int64_t{ax} + aw - 1), aBottom = low32(int64_t{ay} + ah - 1);
    const int32_t bRight = low32(int64_t{bx} + bw - 1), bBottom = low32(int64_t{by} + bh - 1);
    if (bRight < ax || aRight < bx || bBottom < ay || aBottom < by) return std::nullopt;
    return Overlap{std::max(ax, bx), std::max(ay, by), std::min(aRight, bRight), std::min(aBottom, bBottom)};
}

bool pixelcoll(SDL_Surface* imageA, int32_t ax, int32_t ay, SDL_Surface* imageB, int32_t bx, int32_t by, int32_t skip) {
    requireWindow();
    if (!imageA || !imageB) return false;
    std::optional<Overlap> overlap =
        pixelOverlap(ax, ay, imageA->w, imageA->h, bx, by, imageB->w, imageB->h);
    if (!overlap) return false;
    // The locks come before the views and last until the return, because the pixels may be read
    // only while locked.
    SurfaceReadLock lockA(imageA), lockB(imageB);
    const PixelView viewA(imageA), viewB(imageB);
    return overlapHasContact(
        *overlap, skip, [&](int64_t x, int64_t y) { return solidAt(viewA, imageA, x - ax, y - ay); },
        [&](int64_t x, int64_t y) { return solidAt(viewB, imageB, x - bx, y - by); });
}

bool circlesMeet(int64_t x1, int64_t y1, int64_t r1, int64_t x2, int64_t y2, int64_t r2, int64_t offset) {
    const Wide dx = x2 - x1, dy = y2 - y1, s = Wide{r1} + r2;
    // Squares avoid a root, and the sign of offset does not matter. Radii 3 and 4 with offset 5
    // meet while the squared distance is at most 49 + 25 = 74.
    return Wide{offset} * offset >= dx * dx + dy * dy - s * s;
}

bool circlecoll(int32_t x1, int32_t y1, int32_t r1, int32_t x2, int32_t y2, int32_t r2, int32_t offset) {
    return circlesMeet(x1, y1, r1, x2, y2, r2, offset);
}

Circle imageCircle(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The radius is half the average side: a 40 by 20 image at (0, 0) gives centre (20, 10) and
    // radius 15.
    return {int64_t{x} + width / 2, int64_t{y} + height / 2, (int64_t{width} + height) / 4};
}

bool roundcoll(SDL_Surface* imageA, int32_t ax, int32_t ay, SDL_Surface* imageB, int32_t bx, int32_t by, int32_t offset) {
    requireWindow();
    const Circle a = imageCircle(ax, ay, widthOf(imageA), heightOf(imageA));
    const Circle b = imageCircle(bx, by, widthOf(imageB), heightOf(imageB));
    return circlesMeet(a.x, a.y, a.radius, b.x, b.y, b.radius, offset);
}

// Names the side of the moving box that hits the r box: clear of it before the step, past its edge
// after. A 10 by 10 box at (0, 0) moving by (5, 0) towards one at (12, 0) gives "right", as 10 <=
// 12 and 15 > 12. Sideways hits are tested first, so they win on a diagonal.
std::string sidecoll(int32_t x32, int32_t y32, int32_t w32, int32_t h32, int32_t dx32, int32_t dy32, int32_t rx32,
                     int32_t ry32, int32_t rw32, int32_t rh32) {
    const int64_t x = x32, y = y32, w = w32, h = h32, dx = dx32, dy = dy32, rx = rx32, ry = ry32, rw = rw32, rh = rh32;
    if (dx == 0 && dy == 0) return "none";
    if (dx < 0) {
        if (rx + rw <= x && x + dx < rx + rw && y + dy < ry + rh && y + dy + h > ry) return "left";
    } else if (dx > 0) {
        if (x + w <= rx && x + w + dx > rx && y + dy < ry + rh && y + dy + h > ry) return "right";
    }
    if (dy < 0) {
        if (ry + rh <= y && y + dy < ry + rh && rx + rw > x && x + w > rx) return "top";
    } else if (dy > 0) {
        if (y + h <= ry && y + h + dy > ry && rx + rw > x && x + w > rx) return "bottom";
    }
    return "none";
}

bool insidetriangle(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    const int s1 = side(x1, y1, x2, y2, px, py);
    const int s2 = side(x2, y2, x3, y3, px, py);
    const int s3 = side(x3, y3, x1, y1, px, py);
    // Equal signs mean the same side of every edge, whichever way the corners run; in a triangle
    // with area, a point on an edge is outside.
    return s1 == s2 && s2 == s3;
}

bool insiderectangle(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Borders are outside, and swapped corners contain nothing.
    return x1 < px && px < x2 && y1 < py && py < y2;
}

bool insidecircle(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t radius) {
    const Wide dx = int64_t{px} - cx, dy = int64_t{py} - cy;
    const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    // The rim is outside: radius 5 and offsets 3 and 4 give 5 > 5, which is false.
    return radius > distance;
}

}  // namespace vexo::engine
