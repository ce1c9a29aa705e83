#include "particles/uParticle.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/drawing_pen.h"
#include "engine/images.h"
#include "engine/live_handles.h"
#include "engine/window.h"
#include "host/numbers.h"
#include "host/random.h"
#include "particles/particle_pool.h"

namespace vexo::particles {

namespace {

// The pool and its settings.
std::vector<TParticle> particles;
int32_t size = 2;
TSize sizeMode = TSize::Random;
TPType type = ptFillcircle;
SDL_Surface* image = nullptr;

// The most particles the pool holds: over half a gigabyte of records, far
// more than one frame can draw.
constexpr int64_t poolCapacity = int64_t{1} << 24;

engine::TColour colourOf(const TParticle& p) { return engine::colourOf(p.red, p.green, p.blue); }

// One pass drawing every particle with drawShape(pen, particle, x, y) at its
// pixel: the shape is chosen once per pass, so each shape is one loop.
template <class DrawShape>
void passDrawing(DrawShape drawShape) {
    const engine::DrawingPen pen = engine::currentPen();
    updatePool(particles, [&pen, drawShape](const TParticle& p) {
        auto [x, y] = pixelPosition(p);
        drawShape(pen, p, x, y);
    });
}

// Each shape is its own loop. The pen draws what the drawing operation of the
// same name draws with drawColour set to the particle's colour;
// updateparticles sets drawColour once, after the pass.
void drawAll(TPType shape) {
    using engine::DrawingPen;
    switch (shape) {
        case ptDot:
            passDrawing([](const DrawingPen& pen, const TParticle& p, int32_t x, int32_t y) { pen.dot(colourOf(p), x, y); });
            break;
        case ptFillcircle:
            passDrawing([](const DrawingPen& pen, const TParticle& p, int32_t x, int32_t y) {
                pen.fillcircle(colourOf(p), x, y, p.size);
            });
            break;
        case ptCircle:
            passDrawing([](const DrawingPen& pen, const TParticle& p, int32_t x, int32_t y) {
                pen.circle(colourOf(p), x, y, p.size);
            });
            break;
        case ptFillbox:
            passDrawing([](const DrawingPen& pen, const TParticle& p, int32_t x, int32_t y) {
                pen.fillbox(colourOf(p), x, y, host::wrappingAdd(x, p.size), host::wrappingAdd(y, p.size));
            });
            break;
        case ptBox:
            passDrawing([](const DrawingPen& pen, const TParticle& p, int32_t x, int32_t y) {
                pen.box(colourOf(p), x, y, host::wrappingAdd(x, p.size), host::wrappingAdd(y, p.size));
            });
            break;
        case ptImage:
            passDrawing([](const DrawingPen&, const TParticle&, int32_t x, int32_t y) { engine::putimage(x, y, image); });
            break;
    }
}

// Once the image is freed, particles of the image type draw nothing.
void forgetImage(SDL_Surface* freed) {
    if (freed == image) image = nullptr;
}

}  // namespace

void createparticles(int32_t px, int32_t py, int32_t number, int32_t cycle, int32_t red, int32_t green, int32_t blue) {
    if (number < 0) return;
    int64_t count = static_cast<int64_t>(particles.size()) + number;
    if (count > poolCapacity) return;
    std::size_t needed = static_cast<std::size_t>(count);
    if (needed > particles.capacity()) {
        std::size_t grown = std::min(2 * particles.capacity(), static_cast<std::size_t>(poolCapacity));
        try {
            particles.reserve(std::max(needed, grown));
        } catch (const std::bad_alloc&) {
            return;
        }
    }
    for (int32_t i = 0; i < number; ++i)
        particles.push_back(newParticle(px, py, cycle, red, green, blue, size, sizeMode, host::nextRandom));
}

void updateparticles() {
    if (particles.empty()) return;
    // The pass changes no colour, so the last particle's is known before it.
    const TParticle last = particles.back();
    drawAll(type);
    engine::colour(last.red, last.green, last.blue);
}

void resetparticles() {
    particles.clear();
    particles.shrink_to_fit();
}

void setparticlesize(int32_t newSize, const std::string& flag) {
    if (sizeModeNamed(flag, sizeMode)) size = newSize;
}

void setparticletype(const std::string& typeName) { particleTypeNamed(typeName, type); }

void setparticleimage(SDL_Surface* newImage) {
    engine::watchImageRelease(forgetImage);
    image = newImage;
}

}  // namespace vexo::particles
