#include "engine/caught_up_sounds.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/decoded_sounds.h"
#include "engine/live_handles.h"

namespace vexo::engine {

namespace {

struct SoundPlaying {
    Mix_Chunk* sound;
    int32_t channel;
    int32_t loop;
    uint32_t started;
};
std::vector<SoundPlaying> caughtUp;
std::vector<Mix_Chunk*> playedOnCopies;

std::optional<ResumePoint> pointOf(const SoundPlaying& playing, uint32_t now) {
    if (liveHandleKind(playing.sound) != HandleKind::sound) return std::nullopt;
    std::optional<SamplesFormat> samples = deviceSamples(playing.sound->alen);
    if (!samples) return std::nullopt;
    // Mix_PlayChannel's loop counts the plays after the first; -1 loops for ever.
    uint64_t plays = playing.loop < 0 ? playsForEver : static_cast<uint64_t>(playing.loop) + 1;
    return resumePoint(*samples, plays, now - playing.started);
}

// The sound's samples from `offset` to the end, then, when `whole`, those
// before it: a chunk of its own, freed with Mix_FreeChunk.
Mix_Chunk* copyFrom(const Mix_Chunk* sound, uint64_t offset, bool whole) {
    size_t tail = sound->alen - offset, size = whole ? sound->alen : tail;
    auto* samples = static_cast<Uint8*>(std::malloc(size));
    if (!samples) return nullptr;
    std::memcpy(samples, sound->abuf + offset, tail);
    if (whole) std::memcpy(samples + tail, sound->abuf, offset);
    Mix_Chunk* copy = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(size));
    if (!copy) {
        std::free(samples);
        return nullptr;
    }
    copy->allocated = 1;
    copy->volume = sound->volume;
    return copy;
}

}  // namespace

void noteCaughtUpSound(Mix_Chunk* sound, int32_t channel, int32_t loop, uint32_t now) {
    // A sound on a named channel stops the one there; ended ones are dropped,
    // and no more can play at once than there are channels.
    std::erase_if(caughtUp, [&](const SoundPlaying& s) { return (channel >= 0 && s.channel == channel) || !pointOf(s, now); });
    caughtUp.push_back({sound, channel, loop, now});
    size_t most = static_cast<size_t>(std::max(1, Mix_AllocateChannels(-1)));
    if (caughtUp.size() > most) caughtUp.erase(caughtUp.begin(), caughtUp.end() - static_cast<std::ptrdiff_t>(most));
}

void playCaughtUpSounds(uint32_t now) {
    for (const SoundPlaying& playing : std::exchange(caughtUp, {})) {
        std::optional<ResumePoint> point = pointOf(playing, now);
        if (!point) continue;
        bool forEver = point->playsLeft == playsForEver, lastPlay = point->playsLeft == 1;
        // A later play starts from the top: the copy holds the rest of this
        // one, then the part already heard, and a time limit ends the last.
        Mix_Chunk* copy = copyFrom(playing.sound, point->offsetBytes, !lastPlay);
        if (!copy) continue;
        playedOnCopies.push_back(copy);
        int loops = forEver ? -1 : static_cast<int>(std::min<uint64_t>(point->playsLeft - 1, INT_MAX));
        int ticks = forEver || lastPlay ? -1 : static_cast<int>(std::min<uint64_t>(point->remainingMs, INT_MAX));
        Mix_PlayChannelTimed(playing.channel, copy, loops, ticks);
    }
}

void forgetCaughtUpSounds() {
    caughtUp.clear();
    for (Mix_Chunk* copy : std::exchange(playedOnCopies, {})) Mix_FreeChunk(copy);
}

}  // namespace vexo::engine
