// The collision arithmetic and the pixel reads behind the pixel queries and
// pixelcoll, on plain software surfaces.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "engine/collisions.h"
#include "engine/pixels.h"
#include "engine/vexoengine.h"

namespace vexo::engine {
namespace {

TEST(CollisionMath, Boxcoll) {
    struct Case {
        int32_t x1, y1, w1, h1, x2, y2, w2, h2;
        bool hit;
    } cases[] = {
        {0, 0, 10, 10, 10, 0, 10, 10, true},   // touching edges collide
        {0, 0, 10, 10, 11, 0, 10, 10, false},
        {0, 0, 10, 10, 0, 10, 10, 10, true},
        {0, 0, 10, 10, 0, -11, 10, 10, false},
        {5, 5, 0, 0, 5, 5, 0, 0, true},
        {INT32_MAX, 0, 1, 1, INT32_MIN, 0, 1, 1, false},  // sums do not wrap
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxcoll(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.hit) << c.x1 << "," << c.x2;
}

TEST(CollisionMath, Circlecoll) {
    struct Case {
        int32_t x1, y1, r1, x2, y2, r2, offset;
        bool hit;
    } cases[] = {
        {0, 0, 5, 10, 0, 5, 0, true},    // distance equals the radii
        {0, 0, 5, 11, 0, 5, 0, false},
        {0, 0, 5, 11, 0, 5, 5, true},    // 121 - 100 = 21 <= 25
        {0, 0, 5, 11, 0, 5, -5, true},   // the offset's sign does not matter
        {0, 0, 5, 11, 0, 5, 4, false},   // 21 > 16
        {0, 0, 0, 3, 4, 0, 5, true},
        // Far apart: the squares no longer fit 32 (or 64) bits.
        {0, 0, 1, 65536, 0, 1, 0, false},
        {0, 0, 1, 100000, 100000, 1, 0, false},
        {INT32_MIN, INT32_MIN, 1, INT32_MAX, INT32_MAX, 1, 0, false},
        {-2000000000, 0, 2000000000, 2000000000, 0, 2000000000, 0, true},
        {0, 0, INT32_MAX, 0, 0, INT32_MAX, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(circlecoll(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.offset), c.hit)
            << c.x1 << "," << c.y1 << " r" << c.r1 << " / " << c.x2 << "," << c.y2 << " r" << c.r2 << " o" << c.offset;
}

TEST(CollisionMath, ImageCircles) {
    // Two 20 by 20 images at (0, 0) and (20, 0): radius 10, centres (10, 10) and (30, 10).
    Circle a = imageCircle(0, 0, 20, 20), b = imageCircle(20, 0, 20, 20);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 10);
    EXPECT_EQ(a.radius, 10);
    EXPECT_EQ(b.x, 30);
    EXPECT_TRUE(circlesMeet(a.x, a.y, a.radius, b.x, b.y, b.radius, 0));
    Circle odd = imageCircle(1, 2, 7, 6);  // div truncates
    EXPECT_EQ(odd.x, 4);
    EXPECT_EQ(odd.y, 5);
    EXPECT_EQ(odd.radius, 3);
}

TEST(CollisionMath, Sidecoll) {
    struct Case {
        int32_t x, y, w, h, dx, dy, rx, ry, rw, rh;
        const char* side;
    } cases[] = {
        {20, 0, 10, 10, -5, 0, 0, 0, 18, 10, "left"},
        {20, 0, 10, 10, -1, 0, 0, 0, 18, 10, "none"},   // does not reach yet
        {0, 0, 10, 10, 0, 0, 5, 5, 1, 1, "none"},       // no move
        {0, 20, 10, 10, 0, -5, 0, 0, 10, 18, "top"},
        {0, 0, 10, 10, 5, 0, 12, 0, 10, 10, "right"},
        {0, 0, 10, 10, 0, 5, 0, 12, 10, 10, "bottom"},
        {0, 0, 10, 10, 5, 5, 12, 12, 10, 10, "right"},  // diagonal: tested at the height after the move
        {20, 20, 10, 10, -5, -5, 0, 0, 18, 18, "left"}, // a horizontal answer wins
        {0, 0, 10, 10, 3, 0, 5, 0, 10, 10, "none"},     // already overlapping
        {0, 20, 10, 10, 0, -5, 10, 0, 10, 18, "none"},  // x + w > rx fails: edges only touch
    };
    for (const auto& c : cases)
        EXPECT_EQ(sidecoll(c.x, c.y, c.w, c.h, c.dx, c.dy, c.rx, c.ry, c.rw, c.rh), c.side)
            << c.x << "," << c.y << " by " << c.dx << "," << c.dy;
}

TEST(CollisionMath, Insidetriangle) {
    struct Case {
        int32_t px, py, x1, y1, x2, y2, x3, y3;
        bool inside;
    } cases[] = {
        {0, 0, -5, -5, 5, -5, 0, 5, true},
        {0, 0, 0, 5, 5, -5, -5, -5, true},     // the other winding
        {0, -5, -5, -5, 5, -5, 0, 5, false},   // on an edge
        {0, 6, -5, -5, 5, -5, 0, 5, false},
        {2, 2, 0, 0, 4, 4, 8, 8, true},        // collinear corners: a point on the line is inside
        {2, 3, 0, 0, 4, 4, 8, 8, false},
        // Past about 46,000 the cross products need more than 32 bits.
        {50000, 10, 0, 0, 100000, 0, 50000, 100000, true},
        {50000, -10, 0, 0, 100000, 0, 50000, 100000, false},
        {0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, 0, INT32_MAX, true},
        {0, INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MIN + 1, 0, INT32_MAX, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(insidetriangle(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.inside) << c.px << "," << c.py;
}

TEST(CollisionMath, InsiderectangleAndInsidecircle) {
    EXPECT_TRUE(insiderectangle(5, 5, 0, 0, 10, 10));
    EXPECT_FALSE(insiderectangle(0, 0, 0, 0, 10, 10));    // edges are outside
    EXPECT_FALSE(insiderectangle(10, 5, 0, 0, 10, 10));
    EXPECT_FALSE(insiderectangle(5, 5, 10, 10, 0, 0));    // corners in reverse order
    EXPECT_TRUE(insidecircle(3, 4, 0, 0, 6));
    EXPECT_FALSE(insidecircle(3, 4, 0, 0, 4));
    EXPECT_FALSE(insidecircle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX));
    EXPECT_TRUE(insidecircle(-1000000, 0, 1000000, 0, 2000001));
}

TEST(CollisionMath, PixelOverlap) {
    // Two 10 by 10 images; the overlap is in screen coordinates, both ends included.
    auto o = pixelOverlap(0, 0, 10, 10, 5, 7, 10, 10);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->left, 5);
    EXPECT_EQ(o->top, 7);
    EXPECT_EQ(o->right, 9);
    EXPECT_EQ(o->bottom, 9);
    EXPECT_TRUE(pixelOverlap(0, 0, 10, 10, 9, 9, 10, 10));
    EXPECT_FALSE(pixelOverlap(0, 0, 10, 10, 10, 0, 10, 10));  // touching boxes share no pixel
    EXPECT_FALSE(pixelOverlap(0, 0, 10, 10, 0, -10, 10, 10));
}

std::vector<std::pair<int64_t, int64_t>> scanned(const Overlap& o, int32_t skip) {
    std::vector<std::pair<int64_t, int64_t>> seen;
    overlapHasContact(o, skip, [&](int64_t x, int64_t y) { seen.push_back({x, y}); return false; },
                      [](int64_t, int64_t) { return true; });
    return seen;
}

TEST(CollisionMath, ScanOrderAndSkip) {
    Overlap o{2, 3, 6, 5};
    std::vector<std::pair<int64_t, int64_t>> everyThird{{2, 3}, {5, 3}};
    EXPECT_EQ(scanned(o, 3), everyThird);
    EXPECT_EQ(scanned(o, 1).size(), 15u);
    EXPECT_EQ(scanned(o, 1).front(), std::make_pair(int64_t{2}, int64_t{3}));
    EXPECT_EQ(scanned(o, 1)[1], std::make_pair(int64_t{3}, int64_t{3}));  // rows outside, columns inside
    // A skip of 0 or less scans as 1 instead of never ending.
    EXPECT_EQ(scanned(o, 0).size(), 15u);
    EXPECT_EQ(scanned(o, -4).size(), 15u);
    // B is asked only where A is solid.
    int askedB = 0;
    EXPECT_FALSE(overlapHasContact(o, 1, [](int64_t x, int64_t) { return x == 4; },
                                   [&](int64_t, int64_t) { ++askedB; return false; }));
    EXPECT_EQ(askedB, 3);
    EXPECT_TRUE(overlapHasContact(o, 1, [](int64_t, int64_t) { return true; },
                                  [](int64_t x, int64_t y) { return x == 6 && y == 5; }));
}

// A software surface of the given depth (33: 32 bits with alpha), filled with 0.
SDL_Surface* surface(int w, int h, int depth) {
    switch (depth) {
        case 8: return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
        case 16: return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
        case 24: return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        case 33: return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000);
        default: return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    }
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 pixel) {
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, pixel);
}

TEST(PixelRead, RawValuesByDepthAndZeroOutside) {
    for (int depth : {16, 24, 32, 33}) {
        SDL_Surface* s = surface(4, 3, depth);
        ASSERT_TRUE(s);
        Uint32 pixel = SDL_MapRGBA(s->format, 200, 100, 50, 25);
        fill(s, 2, 1, 1, 1, pixel);
        PixelView view(s);
        EXPECT_EQ(view.raw(2, 1), pixel) << depth;
        EXPECT_EQ(view.raw(1, 1), 0u) << depth;
        PixelColour c = pixelColour(s, 2, 1);
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
        EXPECT_EQ(c.r, r);
        EXPECT_EQ(c.g, g);
        EXPECT_EQ(c.b, b);
        EXPECT_EQ(c.a, a);
        for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MAX}}) {
            PixelColour out = pixelColour(s, x, y);
            EXPECT_EQ(out.r + out.g + out.b + out.a, 0) << depth << " at " << x << "," << y;
        }
        SDL_FreeSurface(s);
    }
    PixelColour none = pixelColour(nullptr, 0, 0);
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0);
    EXPECT_FALSE(PixelView(nullptr).contains(0, 0));
}

TEST(PixelRead, RunLengthEncodedSurfaceReadsUnderOneLock) {
    SDL_Surface* s = surface(8, 8, 32);
    SDL_Surface* target = surface(8, 8, 32);
    Uint32 key = SDL_MapRGB(s->format, 255, 0, 255);
    fill(s, 0, 0, 8, 8, key);
    fill(s, 3, 4, 1, 1, SDL_MapRGB(s->format, 9, 8, 7));
    SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
    SDL_BlitSurface(s, nullptr, target, nullptr);  // encodes the surface
    ASSERT_TRUE(SDL_MUSTLOCK(s));
    {
        SurfaceReadLock lock(s);
        PixelView view(s);
        ASSERT_TRUE(view.contains(3, 4));
        EXPECT_EQ(view.raw(0, 0), key);
        EXPECT_EQ(view.raw(3, 4), SDL_MapRGB(s->format, 9, 8, 7));
    }
    EXPECT_EQ(pixelColour(s, 3, 4).g, 8);
    SDL_FreeSurface(target);
    SDL_FreeSurface(s);
}

// pixelcoll on plain surfaces: the engine only asks for the window flag.
class Pixelcoll : public ::testing::Test {
protected:
    void SetUp() override { windowOpen = true; }
    void TearDown() override { windowOpen = false; }
};

TEST_F(Pixelcoll, KeyedImages) {
    // A: 8 by 8, key everywhere but (7, 7). B: 8 by 8, key everywhere but (4, 4).
    SDL_Surface* a = surface(8, 8, 32);
    SDL_Surface* b = surface(8, 8, 32);
    Uint32 key = SDL_MapRGB(a->format, 255, 0, 255);
    for (SDL_Surface* s : {a, b}) {
        fill(s, 0, 0, 8, 8, key);
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
    }
    fill(a, 7, 7, 1, 1, SDL_MapRGB(a->format, 1, 2, 3));
    fill(b, 4, 4, 1, 1, SDL_MapRGB(b->format, 1, 2, 3));
    SDL_Surface* screen = surface(32, 32, 32);
    SDL_BlitSurface(a, nullptr, screen, nullptr);  // RLE-encode both
    SDL_BlitSurface(b, nullptr, screen, nullptr);

    struct Case {
        int32_t bx, by, skip;
        bool hit;
    } cases[] = {
        {3, 3, 1, true},    // the two solid pixels meet at (7, 7)
        {2, 3, 1, false},   // side by side
        {0, 0, 1, false},   // full overlap, solid pixels apart
        {8, 8, 1, false},   // outside
        {3, 3, 0, true},    // skip 0 scans as 1
        {3, 3, -3, true},
        {3, 3, 3, false},   // from (3, 3) the meeting pixel lies off the tested grid
        {3, 3, 4, true},    // ... and on it with skip 4
    };
    for (const auto& c : cases) EXPECT_EQ(pixelcoll(a, 0, 0, b, c.bx, c.by, c.skip), c.hit) << c.bx << "," << c.by << " skip " << c.skip;
    // The images are still encoded and intact afterwards.
    EXPECT_EQ(pixelColour(a, 7, 7).b, 3);
    EXPECT_FALSE(pixelcoll(nullptr, 0, 0, b, 0, 0, 1));
    EXPECT_FALSE(pixelcoll(a, 0, 0, nullptr, 0, 0, 1));
    EXPECT_TRUE(pixelcoll(a, 0, 0, a, 0, 0, 1));
    SDL_FreeSurface(screen);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST_F(Pixelcoll, UnkeyedImageTreatsRawZeroAsEmpty) {
    SDL_Surface* a = surface(4, 4, 32);  // stored key 0: black pixels are empty
    SDL_Surface* b = surface(4, 4, 32);
    fill(b, 0, 0, 4, 4, SDL_MapRGB(b->format, 255, 255, 255));
    EXPECT_FALSE(pixelcoll(a, 0, 0, b, 0, 0, 1));
    fill(a, 2, 2, 1, 1, SDL_MapRGB(a->format, 0, 0, 1));
    EXPECT_TRUE(pixelcoll(a, 0, 0, b, 0, 0, 1));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

}  // namespace
}  // namespace vexo::engine
