#include "decoding/sound_decoder.h"

#include <SDL/SDL_mixer.h>

#include <string_view>
#include <vector>

#include "decoding/mixer.h"
#include "decoding/music_capture.h"
#include "decoding/result_memory.h"

namespace vexo::decoding {

// One the whole-file loader rejects is no music either: SDL_mixer's
// streaming readers take less (and hang or free twice on damaged WAV files).
bool readByWholeFileLoader(Bytes bytes) {
    if (bytes.size() < 4) return false;
    std::string_view magic(reinterpret_cast<const char*>(bytes.data()), 4);
    return magic == "RIFF" || magic == "FORM" || magic == "Crea" || magic == "OggS" || magic == "fLaC";
}

bool decodeSamples(Bytes bytes, const Request& request, PictureMemory memory, int64_t& size) {
    if (bytes.empty() || !mixerOpen(request, "dummy")) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(bytesStream(bytes), 1);
    if (chunk) {
        bool written = chunk->alen <= maxSampleBytes && writeSamples(memory, chunk->abuf, chunk->alen);
        if (written) size = chunk->alen;
        Mix_FreeChunk(chunk);
        return written;
    }
    if (request.kind != Kind::music || readByWholeFileLoader(bytes)) return false;
    std::vector<uint8_t> samples = playedMusic(bytes, request);
    size = static_cast<int64_t>(samples.size());
    return writeSamples(memory, samples.data(), size);
}

}  // namespace vexo::decoding
