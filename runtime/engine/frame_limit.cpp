#include "engine/frame_limit.h"

#include <SDL/SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/vexoengine.h"
#include "host/arguments.h"
#include "host/console.h"
#include "host/session.h"
#include "host/settings.h"

namespace vexo::engine {

namespace {

namespace session = host::session;

uint32_t frameLimit = 0;  // 0: none
std::string shotPath;     // "": none

constexpr uint32_t mostFrames = 999'999'999;

uint32_t limitFrom(const char* text) {
    std::optional<uint32_t> limit = host::wholeNumberFrom(text, mostFrames);
    if (!limit) host::fatalEnd("Error: VEXO_FRAME_LIMIT must be a whole number from 1 to 999999999\n", host::faultStatus);
    return *limit;
}

// What a player's Escape puts in SDL's queue; the input source takes it from
// there like any other key (and a recording keeps it).
void pressEscape() {
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.type = SDL_KEYDOWN;
    press.key.state = SDL_PRESSED;
    press.key.keysym.sym = SDLK_ESCAPE;
    press.key.keysym.unicode = SDLK_ESCAPE;
    SDL_PushEvent(&press);
}

}  // namespace

void startFrameLimit() {
    if (const char* limit = host::settingOf("VEXO_FRAME_LIMIT")) frameLimit = limitFrom(limit);
    if (const char* shot = host::settingOf("VEXO_FRAME_SHOT")) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(shot, error);
        shotPath = error ? shot : path.string();
    }
}

void frameLimitStep() {
    if (frameLimit == 0 || session::framesShown < frameLimit) return;
    if (session::framesShown > frameLimit) host::endProcess(host::finishedStatus);
    if (!session::replaying()) pressEscape();  // a replay hands out the recorded one
}

void saveFrameShot() {
    if (shotPath.empty()) return;
    SDL_SaveBMP_RW(screenSurface, SDL_RWFromFile(shotPath.c_str(), "wb"), 1);
}

}  // namespace vexo::engine
