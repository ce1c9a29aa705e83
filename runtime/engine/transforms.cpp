#include "engine/transforms.h"

#include <SDL/SDL_rotozoom.h>

#include <cmath>
#include <cstdint>

#include "engine/engine_error.h"
#include "decoding/picture.h"
#include "engine/images.h"
#include "decoding/surface_size.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

namespace {

constexpr int smoothingOff = 0;
constexpr int smoothingOn = 1;

// The surface SDL_gfx works on: the source itself when it has 32 bits a pixel,
// else a 32-bit copy (SDL_gfx mishandles mirrored 8-bit sources and blits
// other depths to a copy through their colour key). SDL_gfx reads the pixels
// in place, where an image drawn with its key is run-length encoded and has
// no pixel memory, so while it works the source carries neither key nor
// alpha; both come back afterwards.
class TransformSource {
public:
    explicit TransformSource(SDL_Surface* source) : source_(source), plain_(source) {
        if (source_->format->BitsPerPixel != 32) {
            copy_ = decoding::newPicture(source_->w, source_->h);
            if (copy_) SDL_BlitSurface(source_, nullptr, copy_, nullptr);
        }
    }
    ~TransformSource() { SDL_FreeSurface(copy_); }
    TransformSource(const TransformSource&) = delete;
    TransformSource& operator=(const TransformSource&) = delete;

    // nullptr when no copy could be made.
    SDL_Surface* surface() const { return source_->format->BitsPerPixel == 32 ? source_ : copy_; }

private:
    SDL_Surface* source_;
    KeyAndAlphaLifted plain_;
    SDL_Surface* copy_ = nullptr;
};

// SDL_gfx hands the source's colour key on to its results; a result gets the
// engine's key, or none while the key is off.
SDL_Surface* finish(SDL_Surface* made) {
    if (!made) return nullptr;
    if (colourKeyOn) applyColourKey(made);
    else SDL_SetColorKey(made, 0, 0);
    return toDisplayImage(made);
}

// SDL_gfx works in 16-bit signed coordinates: it cannot read a source or
// write a result taller or wider than that holds.
constexpr int gfxExtent = INT16_MAX;

bool withinGfx(int width, int height) { return width <= gfxExtent && height <= gfxExtent; }

// A result SDL_gfx can make from source: both within its coordinates, the
// result (always 32-bit here) one SDL can hold.
bool fits(const SDL_Surface* source, int width, int height) {
    return withinGfx(source->w, source->h) && withinGfx(width, height) && decoding::surfaceSizeFits(width, height, 4);
}

// SDL_gfx's raw result of make on the plain source; nullptr when no plain
// source could be had.
template <class Make>
SDL_Surface* madeFromPlain(SDL_Surface* source, Make make) {
    TransformSource plain(source);
    return plain.surface() ? make(plain.surface()) : nullptr;
}

SDL_Surface* zoomed(SDL_Surface* source, double x, double y, int smooth) {
    requireWindow();
    if (!source) return nullptr;
    int width = 0, height = 0;
    zoomSurfaceSize(source->w, source->h, std::fabs(x), std::fabs(y), &width, &height);
    if (!fits(source, width, height)) return nullptr;
    return finish(madeFromPlain(source, [&](SDL_Surface* plain) { return zoomSurface(plain, x, y, smooth); }));
}

SDL_Surface* rotated(SDL_Surface* source, double angle, double zoom, int smooth) {
    requireWindow();
    if (!source) return nullptr;
    int width = 0, height = 0;
    rotozoomSurfaceSize(source->w, source->h, angle, std::fabs(zoom), &width, &height);
    if (!fits(source, width, height)) return nullptr;
    return finish(madeFromPlain(source, [&](SDL_Surface* plain) { return rotozoomSurface(plain, angle, zoom, smooth); }));
}

// A half turn as a mirror on both axes keeps the size and every pixel
// (rotozoom would grow the surface); a horizontal mirror then turns the
// picture upside down.
SDL_Surface* upsideDown(SDL_Surface* source) {
    requireWindow();
    if (!source) return nullptr;
    if (!fits(source, source->w, source->h)) return nullptr;
    SDL_Surface* turned = madeFromPlain(source, [](SDL_Surface* plain) { return zoomSurface(plain, -1.0, -1.0, smoothingOff); });
    if (!turned) return nullptr;
    SDL_Surface* mirrored = madeFromPlain(turned, [](SDL_Surface* plain) { return zoomSurface(plain, -1.0, 1.0, smoothingOff); });
    SDL_FreeSurface(turned);
    return finish(mirrored);
}

}  // namespace

SDL_Surface* fliphorizontal(SDL_Surface* srcimage) { return zoomed(srcimage, -1.0, 1.0, smoothingOff); }
SDL_Surface* aafliphorizontal(SDL_Surface* srcimage) { return zoomed(srcimage, -1.0, 1.0, smoothingOn); }
SDL_Surface* flipvertical(SDL_Surface* srcimage) { return upsideDown(srcimage); }
SDL_Surface* aaflipvertical(SDL_Surface* srcimage) { return upsideDown(srcimage); }
SDL_Surface* zoomimage(SDL_Surface* srcimage, double x, double y) { return zoomed(srcimage, x, y, smoothingOff); }
SDL_Surface* aazoomimage(SDL_Surface* srcimage, double x, double y) { return zoomed(srcimage, x, y, smoothingOn); }
SDL_Surface* rotateimage(SDL_Surface* srcimage, double angle, double zoom) { return rotated(srcimage, angle, zoom, smoothingOff); }
SDL_Surface* aarotateimage(SDL_Surface* srcimage, double angle, double zoom) { return rotated(srcimage, angle, zoom, smoothingOn); }

}  // namespace vexo::engine
