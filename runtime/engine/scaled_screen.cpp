/*
 * Puts an optional scaling layer between the script's drawing surface and SDL's video surface.
 * openScreen settles the window factor and changeScreen then sets the mode, either directly or
 * through scaledScreen, which also makes a separate game surface. From then on gameScreen is the
 * switch: while it is null, showScreen flips the surface it is given and pointer positions pass
 * unchanged; otherwise both go through placement. startScaling and setDefaultScale have to run
 * before openScreen to affect the window factor.
 */
#include "engine/scaled_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/pixel_scaling.h"
#include "engine/scale_factor.h"
#include "engine/video_mode.h"
#include "engine/work_area.h"
#include "host/arguments.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

int setting = 1;              // from VEXO_SCALE: 1 to 8, or autoScale
int windowFactor = 1;         // the factor of window mode, "auto" settled
AreaSize desktop;             // noted before the first video mode
SDL_Surface* video = nullptr;  // SDL's video surface, scaled only
SDL_Surface* gameScreen = nullptr;  // what the script draws on, scaled only
ScreenPlacement placement;

// Scaled at a factor above 1, and in full screen whenever a factor was asked
// for. Pixels of fewer than 8 bits share bytes; such screens are not scaled.
bool scaled(int depth, Uint32 flags) {
    // A depth of 0 names no depth, so it does not rule scaling out.
    if (setting == 1 || (depth > 0 && depth < 8)) return false;
    return windowFactor > 1 || (flags & SDL_FULLSCREEN);
}

// A surface of the game's size in the window's pixel format (and palette).
SDL_Surface* surfaceLike(const SDL_Surface* window, int width, int height) {
    const SDL_PixelFormat* f = window->format;
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    // scalePixels copies raw pixels using one size for both surfaces, so a differing pixel size
    // can't be used.
    if (surface && surface->format->BytesPerPixel != f->BytesPerPixel) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Palette indexes are copied as they are, so both surfaces need the same colours behind them.
    if (surface && f->palette) SDL_SetColors(surface, f->palette->colors, 0, f->palette->ncolors);
    return surface;
}

void freeGameScreen() {
    if (gameScreen) SDL_FreeSurface(gameScreen);
    gameScreen = nullptr;
    // Only forgotten, not freed: the video surface belongs to SDL.
    video = nullptr;
}

SDL_Surface* scaledScreen(int width, int height, int depth, Uint32 flags) {
    const bool fullScreen = (flags & SDL_FULLSCREEN) != 0;
    const bool sized = width > 0 && height > 0;
    // A width or height of 0 goes to the video mode unscaled, and the game's size is then worked
    // out from the surface that comes back.
    int videoWidth = sized ? width * windowFactor : width, videoHeight = sized ? height * windowFactor : height;
    if (fullScreen && desktop.width > 0 && desktop.height > 0) {
        videoWidth = desktop.width;
        videoHeight = desktop.height;
    }
    video = setVideoMode(videoWidth, videoHeight, depth, flags);
    if (!video) return nullptr;
    const int gameWidth = sized ? width : std::max(1, video->w / windowFactor);
    const int gameHeight = sized ? height : std::max(1, video->h / windowFactor);
    placement = fullScreen ? centredPlacement(gameWidth, gameHeight, video->w, video->h) : ScreenPlacement{windowFactor, 0, 0};
    gameScreen = surfaceLike(video, gameWidth, gameHeight);
    if (!gameScreen) {
        video = nullptr;
        return nullptr;
    }
    SDL_FillRect(video, nullptr, SDL_MapRGB(video->format, 0, 0, 0));  // the borders of a full screen
    return gameScreen;
}

}  // namespace

void startScaling() {
    const char* text = host::settingOf("VEXO_SCALE");
    if (!text) return;
    std::optional<int> factor = scaleSettingFrom(text);
    // This call must not return, as the next line reads the factor.
    if (!factor) host::fatalEnd("Error: VEXO_SCALE must be a whole number from 1 to 8, or auto\n", host::faultStatus);
    setting = *factor;
}

void setDefaultScale(int factor) {
    if (!host::settingOf("VEXO_SCALE") && factor >= autoScale && factor <= largestScale) setting = factor;
}

SDL_Surface* openScreen(int width, int height, int depth, Uint32 flags) {
    desktop = desktopSize();
    // changeScreen reuses this factor and the desktop size, so a later mode change keeps the scale
    // settled here.
    windowFactor = setting;
    if (setting == autoScale) {
        const AreaSize room = windowRoom(desktop);
        windowFactor = largestFittingScale(width, height, room.width, room.height);
    }
    return changeScreen(width, height, depth, flags);
}

SDL_Surface* changeScreen(int width, int height, int depth, Uint32 flags) {
    // The old game surface goes first because its size and format belong to the old mode; when
    // scaled, pointers to it are dead after this call.
    freeGameScreen();
    if (!scaled(depth, flags)) return setVideoMode(width, height, depth, flags);
    return scaledScreen(width, height, depth, flags);
}

void closeScreen() { freeGameScreen(); }

void showScreen(SDL_Surface* screen) {
    if (!gameScreen) {
        SDL_Flip(screen);
        return;
    }
    const bool locked = SDL_MUSTLOCK(video) && SDL_LockSurface(video) == 0;
    if (!video->pixels) return;
    const int bytes = video->format->BytesPerPixel;
    // Clips to the whole blocks that fit: a 1024-wide game on an 800-wide screen has factor 1 and
    // left 0, so 800 columns are copied.
    const int width = std::min(gameScreen->w, (video->w - placement.left) / placement.factor);
    const int height = std::min(gameScreen->h, (video->h - placement.top) / placement.factor);
    // The game's top-left pixel in the video surface, past the borders above and to the left.
    uint8_t* corner = static_cast<uint8_t*>(video->pixels) + placement.top * video->pitch + placement.left * bytes;
    scalePixels({static_cast<const uint8_t*>(gameScreen->pixels), gameScreen->pitch}, width, height, bytes,
                {corner, video->pitch}, placement.factor);
    if (locked) SDL_UnlockSurface(video);
    SDL_Flip(video);
}

// With left 160 and factor 5, window positions 210 to 214 give 10, and 159 in the border gives -1.
int32_t gameX(int windowX) { return gameScreen ? gamePosition(windowX, placement.left, placement.factor) : windowX; }

int32_t gameY(int windowY) { return gameScreen ? gamePosition(windowY, placement.top, placement.factor) : windowY; }

Uint16 windowX(Uint16 gameX) {
    // Worked out as int and capped, so a large position stops at 65535 instead of wrapping round
    // to a small one.
    return gameScreen ? static_cast<Uint16>(std::min(0xFFFF, gameX * placement.factor + placement.left)) : gameX;
}

Uint16 windowY(Uint16 gameY) {
    return gameScreen ? static_cast<Uint16>(std::min(0xFFFF, gameY * placement.factor + placement.top)) : gameY;
}

}  // namespace vexo::engine
