#include "engine/window.h"

#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/alsa_messages.h"
#include "engine/animation.h"
#include "engine/bitmapfonts.h"
#include "engine/capture.h"
#include "engine/engine_error.h"
#include "engine/engine_messages.h"
#include "engine/frame_limit.h"
#include "engine/images.h"
#include "engine/input.h"
#include "engine/input_source.h"
#include "engine/live_handles.h"
#include "engine/monofonts.h"
#include "engine/scaled_screen.h"
#include "engine/sound.h"
#include "engine/vexoengine.h"
#include "host/console.h"
#include "host/finishers.h"
#include "host/session.h"

namespace vexo::engine {

namespace {

constexpr Uint32 engineSubsystems = SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr Uint32 windowFlags = SDL_HWSURFACE;
constexpr Uint32 fullScreenFlags = SDL_HWSURFACE | SDL_FULLSCREEN;
constexpr const char* defaultCaption = "VXEO";

void (*frameShownNotice)() = nullptr;

bool windowed = false;
// Kept from openwindow, because a later mode switch passes the same depth again.
int16_t windowDepth = 0;
TColour backColour{0, 0, 0};

// 22050 Hz, signed 16-bit, stereo; a buffer of 2048 sample frames lasts about 93 ms (2048 /
// 22050).
bool openAudioDevice() { return Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 2048) == 0; }

// Without a usable sound device the game still runs: the audio subsystem is
// restarted on SDL's dummy driver, so every sound function works silently.
void openAudioOrSilence() {
    AlsaMessagesMuted muted;
    if (openAudioDevice()) return;
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    std::optional<std::string> previous = chosen ? std::optional<std::string>(chosen) : std::nullopt;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (previous) setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    openAudioDevice();
    host::writeMessageLine(message::noAudioDevice);
}

// Closes the window and frees what belongs to it; the sound device stays.
void closeVideo() {
    if (!windowOpen) return;
    saveFrameShot();
    closeScreen();
    releaseImages();
    releaseLastSoundAndMusic();
    releaseJoystick();
    releaseFontSheets();
    releaseMonoFont();
    windowOpen = false;
    screenSurface = nullptr;
}

void closeAudioAndSdl() {
    Mix_CloseAudio();
    SDL_Quit();
}

// What the engine holds is given back as the process ends: the window is
// closed as closewindow closes it and every image, sound and music still
// live is freed, then the sound device closes.
bool finishWindow() {
    closeVideo();
    releaseLiveHandles();
    return true;
}

bool finishAudio() {
    closeAudioAndSdl();
    return true;
}

[[noreturn]] void videoModeFailed() {
    SDL_Quit();
    host::fatalEnd(std::string(message::videoModeRefused) + SDL_GetError(), host::finishedStatus);
}

// Switches the video mode; when SDL refuses the new mode the previous one is
// restored, so screenSurface is never null while the window is open.
void switchVideoMode(int16_t width, int16_t height, bool toWindowed) {
    int16_t oldWidth = windowWidth, oldHeight = windowHeight;
    bool oldWindowed = windowed;
    windowWidth = width;
    windowHeight = height;
    screenSurface = changeScreen(windowWidth, windowHeight, windowDepth, toWindowed ? windowFlags : fullScreenFlags);
    if (screenSurface) {
        windowed = toWindowed;
        return;
    }
    windowWidth = oldWidth;
    windowHeight = oldHeight;
    screenSurface = changeScreen(windowWidth, windowHeight, windowDepth, oldWindowed ? windowFlags : fullScreenFlags);
    if (!screenSurface) videoModeFailed();
}

}  // namespace

void openwindow(int32_t width, int32_t height, int32_t depth, const std::string& caption) {
    if (windowOpen) engineError(errTwoWindows);
    host::setFinisher(host::Finisher::window, finishWindow);
    host::setFinisher(host::Finisher::audio, finishAudio);
    {
        AlsaMessagesMuted muted;
        SDL_Init(engineSubsystems);
    }
    setenv("SDL_VIDEO_CENTERED", "center", 1);
    windowWidth = static_cast<int16_t>(width);
    windowHeight = static_cast<int16_t>(height);
    windowDepth = static_cast<int16_t>(depth);
    const char* title = caption.empty() ? defaultCaption : caption.c_str();
    openAudioOrSilence();
    screenSurface = openScreen(width, height, depth, windowFlags);
    SDL_WM_SetCaption(title, nullptr);
    if (!screenSurface) videoModeFailed();
    windowOpen = true;
    SDL_EnableKeyRepeat(400, 30);
    windowed = true;
    openJoystick();
}

void closewindow() {
    if (!windowOpen) return;
    closeVideo();
    closeAudioAndSdl();
}

void resizewindow(int32_t width, int32_t height) {
    switchVideoMode(static_cast<int16_t>(width), static_cast<int16_t>(height), windowed);
}

void togglefullscreen() {
    switchVideoMode(windowWidth, windowHeight, !windowed);
}

void setcaption(const std::string& caption) {
    requireWindow();
    // Unlike in openwindow, an empty caption is passed on as it is, not replaced by
    // defaultCaption.
    SDL_WM_SetCaption(caption.c_str(), nullptr);
}

void colour(int32_t r, int32_t g, int32_t b) {
    // Each component keeps its low 8 bits and is not clamped: 300 becomes 44 and -1 becomes 255.
    drawColour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

void backcolour(int32_t r, int32_t g, int32_t b) {
    requireWindow();
    backColour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

void clearscreen() {
    requireWindow();
    Uint32 pixel = SDL_MapRGB(screenSurface->format, backColour.r, backColour.g, backColour.b);
    SDL_Surface* destination = drawingSurface();
    if (destination) SDL_FillRect(destination, nullptr, pixel);
}

void redraw() {
    requireWindow();
    animationStep();
    host::session::frameShown();
    // A resume catching up shows nothing.
    if (host::session::catchingUp) return;
    frameToFilm();
    showScreen(screenSurface);
    // Refreshes SDL's key table for keystate; the events stay queued for getkey.
    source::pumpEvents();
    frameLimitStep();
    if (frameShownNotice) frameShownNotice();
}

void setFrameShownNotice(void (*notice)()) { frameShownNotice = notice; }

// Wraps like the colour components, so 256 gives 0, fully transparent.
void alphachannel(int32_t alpha) { drawAlpha = static_cast<uint8_t>(alpha); }

// 0 before the first openwindow; closewindow leaves the last size in place.
int32_t screenwidth() { return windowWidth; }

int32_t screenheight() { return windowHeight; }

std::string ostype() { return "Linux64"; }

}  // namespace vexo::engine
