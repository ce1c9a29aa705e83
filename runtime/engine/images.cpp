#include "engine/images.h"

#include <cstring>

#include "engine/engine_error.h"
#include "engine/decoded_pictures.h"
#include "engine/live_handles.h"
#include "decoding/surface_size.h"
#include "engine/vexoengine.h"
#include "host/console.h"
#include "host/directories.h"

namespace vexo::engine {

namespace {

// Whether loadimage or createimage has made an image yet: image drawing
// needs one.
bool imageCreated = false;
// The picture of the last loadimage as decoded, before its display copy.
SDL_Surface* lastLoadedSurface = nullptr;
// The colour key new images get while colourKeyOn, and that colour in the
// pixel format of the last surface keyed.
TColour keyColour{255, 0, 255};
uint32_t keyPixel = 0;

SDL_Rect rectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// Blits image (its part, or all of it) onto the drawing destination. An image
// drawn into itself is drawn from a copy: SDL cannot blit a surface onto
// itself, least of all a run-length encoded one.
void blitToDestination(SDL_Surface* image, SDL_Rect* part, SDL_Rect* at) {
    SDL_Surface* destination = drawingSurface();
    if (!destination) return;
    if (image != destination) {
        SDL_UpperBlit(image, part, destination, at);
        return;
    }
    SDL_Surface* copy = SDL_DisplayFormat(image);
    if (!copy) return;
    SDL_UpperBlit(copy, part, destination, at);
    SDL_FreeSurface(copy);
}

// A surface SDL_DisplayFormat would copy pixel for pixel into a software
// surface: 32-bit, rows without padding, in the display's own layout, and
// both in plain memory.
bool copiesAsIs(const SDL_Surface* surface) {
    const SDL_PixelFormat* from = surface->format;
    const SDL_PixelFormat* to = screenSurface->format;
    bool sameLayout = from->BytesPerPixel == 4 && to->BytesPerPixel == 4 && from->BitsPerPixel == to->BitsPerPixel &&
                      from->Rmask == to->Rmask && from->Gmask == to->Gmask && from->Bmask == to->Bmask && from->Amask == 0 && to->Amask == 0;
    bool plainMemory = !((surface->flags | screenSurface->flags) & SDL_HWSURFACE) && !(surface->flags & SDL_RLEACCEL) && surface->pixels;
    return sameLayout && plainMemory && surface->pitch == surface->w * 4;
}

// What SDL_DisplayFormat makes of such a surface (the same pixels, clipping,
// key and alpha in a new software surface), without first clearing the new
// pixels that the copy overwrites.
SDL_Surface* exactDisplayCopy(SDL_Surface* surface) {
    size_t bytes = static_cast<size_t>(surface->pitch) * surface->h;
    void* pixels = SDL_malloc(bytes);
    if (!pixels) return nullptr;
    const SDL_PixelFormat* format = surface->format;
    SDL_Surface* copy = SDL_CreateRGBSurfaceFrom(pixels, surface->w, surface->h, 32, surface->pitch, format->Rmask, format->Gmask,
                                                 format->Bmask, 0);
    if (!copy) {
        SDL_free(pixels);
        return nullptr;
    }
    // The pixels are the surface's own, so SDL_FreeSurface frees them.
    copy->flags &= ~SDL_PREALLOC;
    std::memcpy(pixels, surface->pixels, bytes);
    SDL_SetClipRect(copy, &surface->clip_rect);
    Uint32 lazyRle = surface->flags & SDL_RLEACCELOK;
    if (surface->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(copy, SDL_SRCCOLORKEY | lazyRle, format->colorkey);
    if (surface->flags & SDL_SRCALPHA) SDL_SetAlpha(copy, SDL_SRCALPHA | lazyRle, format->alpha);
    return copy;
}

// The display-format copy of a surface. SDL 1.2 blits 32-bit 0x00RRGGBB
// pixels onto 8-bit surfaces all in one colour, so on an 8-bit screen such a
// surface passes through 24 bits (its key and alpha go along).
SDL_Surface* displayCopy(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (copiesAsIs(surface)) return exactDisplayCopy(surface);
    bool brokenBlit = screenSurface->format->BitsPerPixel == 8 && format->BitsPerPixel == 32 && format->Rmask == 0x00FF0000 &&
                      format->Gmask == 0x0000FF00 && format->Bmask == 0x000000FF;
    if (!brokenBlit) return SDL_DisplayFormat(surface);
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!model) return nullptr;
    SDL_Surface* wide = SDL_ConvertSurface(surface, model->format, surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK));
    SDL_FreeSurface(model);
    if (!wide) return nullptr;
    SDL_Surface* image = SDL_DisplayFormat(wide);
    SDL_FreeSurface(wide);
    return image;
}

// A blank surface of w by h pixels in the layout of model, its palette
// included (SDL gives a new 8-bit surface an all-black palette).
SDL_Surface* blankLike(SDL_Surface* model, int32_t w, int32_t h) {
    const SDL_PixelFormat* format = model->format;
    if (!decoding::surfaceSizeFits(w, h, format->BytesPerPixel)) return nullptr;
    SDL_Surface* blank = SDL_CreateRGBSurface(model->flags, w, h, format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (blank && format->palette && blank->format->palette)
        SDL_SetPalette(blank, SDL_LOGPAL, format->palette->colors, 0, format->palette->ncolors);
    return blank;
}

// A new keyed image of w by h pixels holding the part (x, y, w, h) of
// source at its corner; black where the part lies outside source.
SDL_Surface* copyPart(int32_t x, int32_t y, int32_t w, int32_t h, SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* intermediate = blankLike(source, w, h);
    if (!intermediate) return nullptr;
    applyColourKey(intermediate);
    SDL_Rect part = rectangle(x, y, w, h);
    SDL_UpperBlit(source, &part, intermediate, nullptr);
    return toDisplayImage(intermediate);
}

}  // namespace

void releaseImages() {
    SDL_FreeSurface(lastLoadedSurface);
    if (drawToImage) releaseImage(targetSurface);
    lastLoadedSurface = nullptr;
    targetSurface = nullptr;
    drawToImage = false;
}

void applyColourKey(SDL_Surface* surface) {
    if (!surface || !colourKeyOn) return;
    keyPixel = SDL_MapRGB(surface->format, keyColour.r, keyColour.g, keyColour.b);
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, keyPixel);
}

void applyDrawAlpha(SDL_Surface* image) {
    if (image) SDL_SetAlpha(image, SDL_SRCALPHA | SDL_RLEACCEL, drawAlpha);
}

SDL_Surface* toDisplayImage(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* image = madeHandle(displayCopy(surface));
    SDL_FreeSurface(surface);
    return image;
}

// The decoded surface is converted to the display format at once and kept
// only to be released, so it stays in the decoding helper's memory.
SDL_Surface* loadimage(const std::string& filename) {
    requireWindow();
    SDL_Surface* decoded = decodeImageFileInPlace(filename);
    if (!decoded) {
        std::string reason = host::whyUnreadable(filename);
        host::aboutFile(filename, reason.empty() ? "is no picture VEXO can read, or it is damaged" : reason);
        engineError(errImage);
    }
    applyColourKey(decoded);
    imageCreated = true;
    SDL_FreeSurface(lastLoadedSurface);
    lastLoadedSurface = decoded;
    return madeHandle(displayCopy(decoded));
}

void freeimage(SDL_Surface* image) {
    // A released drawing target receives nothing more and is not released
    // again by closewindow.
    if (image && image == targetSurface) targetSurface = nullptr;
    releaseImage(image);
}

void putimage(int32_t x, int32_t y, SDL_Surface* image) {
    requireWindow();
    if (!image) return;
    applyDrawAlpha(image);
    SDL_Rect at = rectangle(x, y, 0, 0);
    blitToDestination(image, nullptr, &at);
}

void drawimage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xscreen, int32_t yscreen, SDL_Surface* image) {
    requireWindow();
    if (!image) return;
    applyDrawAlpha(image);
    SDL_Rect part = rectangle(x, y, w, h);
    SDL_Rect at = rectangle(xscreen, yscreen, w, h);
    blitToDestination(image, &part, &at);
}

SDL_Surface* copyimage(int32_t x, int32_t y, int32_t w, int32_t h, SDL_Surface* srcimage) {
    requireWindow();
    return copyPart(x, y, w, h, srcimage);
}

SDL_Surface* grabimage(int32_t x, int32_t y, int32_t w, int32_t h) {
    requireWindow();
    return copyPart(x, y, w, h, screenSurface);
}

SDL_Surface* createimage(int32_t width, int32_t height) {
    requireWindow();
    SDL_Surface* intermediate = blankLike(screenSurface, width, height);
    applyColourKey(intermediate);
    SDL_Surface* image = toDisplayImage(intermediate);
    if (image) imageCreated = true;
    return image;
}

void startimagedraw(SDL_Surface* image) {
    requireWindow();
    if (!imageCreated) engineError(errNoImageCreated);
    targetSurface = image;
    drawToImage = true;
}

void stopimagedraw() {
    requireWindow();
    if (!drawToImage) engineError(errNoImageCreated);
    drawToImage = false;
}

void saveimage(SDL_Surface* image, const std::string& filename) {
    requireWindow();
    if (!image) return;
    // SDL's writer blits through the image's colour key and alpha; the file
    // gets every pixel as it is.
    KeyAndAlphaLifted plain(image);
    SDL_SaveBMP_RW(image, SDL_RWFromFile(filename.c_str(), "wb"), 1);
}

int32_t imagewidth(SDL_Surface* image) {
    requireWindow();
    return image ? image->w : 0;
}

int32_t imageheight(SDL_Surface* image) {
    requireWindow();
    return image ? image->h : 0;
}

void colourkey(int32_t r, int32_t g, int32_t b) {
    keyColour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    colourKeyOn = true;
}

void nocolourkey() { colourKeyOn = false; }

}  // namespace vexo::engine
