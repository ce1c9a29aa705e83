#include "decoding/mixer.h"

#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "decoding/quiet_standard_error.h"

namespace vexo::decoding {

namespace {

std::string openDriver;

}  // namespace

bool mixerOpen(const Request& request, const char* driver) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) &&
        (frequency != request.frequency || format != request.format || channels != request.channels || openDriver != driver))
        mixerClose();
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Small buffers for the disk driver: music ends at most one buffer late.
        bool disk = std::strcmp(driver, "disk") == 0;
        int opened = -1;
        {
            // The disk driver greets standard error, which is kept in
            // sanitizer builds for the sanitizers' reports.
            QuietStandardError quiet(disk);
            opened = Mix_OpenAudio(request.frequency, static_cast<Uint16>(request.format), request.channels, disk ? 512 : 2048);
        }
        if (opened != 0) return false;
        openDriver = driver;
    }
    return Mix_QuerySpec(&frequency, &format, &channels) && frequency == request.frequency && format == request.format &&
           channels == request.channels;
}

void mixerClose() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SDL_RWops* bytesStream(Bytes bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

}  // namespace vexo::decoding
