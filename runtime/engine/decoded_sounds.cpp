/*
 * Has the helper decode sounds and music into raw samples in the open mixer's format. A sound
 * becomes a chunk over a malloc'd copy; music becomes a WAV image in memory, which SDL_mixer
 * streams through an SDL_RWops that owns the bytes. musicStreams keeps that stream and its sample
 * size for each music, so that playDecodedMusicFrom can work out a resume point and seek there.
 * freeDecodedMusic drops the entry along with the music.
 */
#include "engine/decoded_sounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/decoding_helper.h"

namespace vexo::engine {

namespace {

bool mixerFormat(MixerFormat& mixer) {
    Uint16 format = 0;
    if (!Mix_QuerySpec(&mixer.frequency, &format, &mixer.channels)) return false;
    mixer.format = format;
    return true;
}

// The low byte of an SDL audio format is its bits per sample: AUDIO_S16LSB is 0x8010, so stereo
// gives 2 * 16 / 8 = 4 bytes.
uint32_t frameBytesOf(const MixerFormat& mixer) { return static_cast<uint32_t>(mixer.channels) * (mixer.format & 0xFF) / 8; }

// Also fills in mixer, since callers need the format the samples were made in. Failure shows as a
// result of -1.
DecodedFile decodedSamples(decoding::Kind kind, const std::string& path, MixerFormat& mixer) {
    if (!mixerFormat(mixer)) return {};
    DecodedFile decoded = decodeInHelper(kind, path, mixer);
    if (decoded.reply.bytes <= 0 || decoded.reply.bytes > decoding::maxSampleBytes) return {};
    return decoded;
}

// Appends the value's low bytes, lowest first, whatever the machine's own order: 36 in 4 bytes
// becomes 36, 0, 0, 0.
void put(std::vector<uint8_t>& to, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) to.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The canonical 44-byte header of a PCM WAV file holding the samples.
constexpr uint32_t wavHeaderBytes = 44;
std::vector<uint8_t> wavHeader(const MixerFormat& mixer, uint32_t sampleBytes) {
    uint32_t bits = mixer.format & 0xFF;
    uint32_t frameBytes = frameBytesOf(mixer);
    std::vector<uint8_t> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // RIFF's size field leaves out the 8 bytes up to its own end, hence 44 - 8 = 36.
    put(header, 36 + sampleBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(header, 16, 4);
    put(header, 1, 2);  // PCM
    put(header, static_cast<uint32_t>(mixer.channels), 2);
    put(header, static_cast<uint32_t>(mixer.frequency), 4);
    put(header, static_cast<uint32_t>(mixer.frequency) * frameBytes, 4);
    put(header, frameBytes, 2);
    put(header, bits, 2);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    put(header, sampleBytes, 4);
    return header;
}

// An SDL_RWops that owns the bytes it reads; closing it frees them.
struct OwnedBytes {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

OwnedBytes& bytesOf(SDL_RWops* rw) { return *static_cast<OwnedBytes*>(rw->hidden.unknown.data1); }

// The WAV image a decoded music streams from, which SDL_mixer reads in turn
// from wherever the stream stands: seeking it moves the music.
struct MusicStream {
    SDL_RWops* rw = nullptr;
    uint32_t sampleBytes = 0;
};
std::unordered_map<const Mix_Music*, MusicStream> musicStreams;

int seekBytes(SDL_RWops* rw, int offset, int whence) {
    OwnedBytes& b = bytesOf(rw);
    long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(b.at) : static_cast<long long>(b.bytes.size());
    // Clamping keeps the position within the bytes, which the unsigned subtraction in readBytes
    // relies on.
    long long target = std::clamp<long long>(base + offset, 0, static_cast<long long>(b.bytes.size()));
    b.at = static_cast<size_t>(target);
    return static_cast<int>(target);
}

int readBytes(SDL_RWops* rw, void* to, int size, int count) {
    OwnedBytes& b = bytesOf(rw);
    if (size <= 0 || count <= 0) return 0;
    // Whole items only, as with fread: with 10 bytes left, size 4 and count 5 give 2 items and
    // leave 2 bytes unread.
    size_t whole = std::min(static_cast<size_t>(count), (b.bytes.size() - b.at) / static_cast<size_t>(size));
    std::memcpy(to, b.bytes.data() + b.at, whole * static_cast<size_t>(size));
    b.at += whole * static_cast<size_t>(size);
    return static_cast<int>(whole);
}

int writeBytes(SDL_RWops*, const void*, int, int) { return -1; }

int closeBytes(SDL_RWops* rw) {
    delete &bytesOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* ownedBytesStream(std::vector<uint8_t> bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->seek = seekBytes;
    rw->read = readBytes;
    rw->write = writeBytes;
    rw->close = closeBytes;
    rw->hidden.unknown.data1 = new OwnedBytes{std::move(bytes)};
    return rw;
}

}  // namespace

Mix_Chunk* decodedSound(const std::string& path) {
    MixerFormat mixer;
    DecodedFile decoded = decodedSamples(decoding::Kind::sound, path, mixer);
    if (decoded.result < 0) return nullptr;
    size_t size = static_cast<size_t>(decoded.reply.bytes);
    // Mix_FreeChunk frees the samples of a chunk marked as allocated.
    Uint8* samples = static_cast<Uint8*>(std::malloc(size));
    if (!samples) return nullptr;
    // Mix_QuickLoad_RAW points the chunk at the samples without copying them, so they are freed
    // here only when no chunk took them.
    Mix_Chunk* chunk = readResult(decoded, samples, decoded.reply.bytes) ? Mix_QuickLoad_RAW(samples, static_cast<Uint32>(size)) : nullptr;
    if (!chunk) {
        std::free(samples);
        return nullptr;
    }
    chunk->allocated = 1;
    return chunk;
}

Mix_Music* decodedMusic(const std::string& path) {
    MixerFormat mixer;
    DecodedFile decoded = decodedSamples(decoding::Kind::music, path, mixer);
    // Under a PCM header, 16-bit samples are read as signed little-endian and 8-bit ones as
    // unsigned; other formats would play as noise.
    if (decoded.result < 0 || (mixer.format != AUDIO_S16LSB && mixer.format != AUDIO_U8)) return nullptr;
    uint32_t size = static_cast<uint32_t>(decoded.reply.bytes);
    std::vector<uint8_t> wav = wavHeader(mixer, size);
    wav.resize(wavHeaderBytes + size);
    if (!readResult(decoded, wav.data() + wavHeaderBytes, size)) return nullptr;
    SDL_RWops* rw = ownedBytesStream(std::move(wav));
    // The 1 gives rw to SDL_mixer, so the pointer kept in musicStreams is good only as long as the
    // music.
    Mix_Music* music = rw ? Mix_LoadMUSType_RW(rw, MUS_WAV, 1) : nullptr;
    if (music) musicStreams[music] = {rw, size};
    return music;
}

std::optional<SamplesFormat> deviceSamples(uint64_t lengthBytes) {
    MixerFormat mixer;
    if (!mixerFormat(mixer)) return std::nullopt;
    return SamplesFormat{lengthBytes, frameBytesOf(mixer), static_cast<uint64_t>(mixer.frequency) * frameBytesOf(mixer)};
}

void playDecodedMusicFrom(Mix_Music* music, int32_t loop, uint64_t ms) {
    auto known = musicStreams.find(music);
    std::optional<SamplesFormat> samples = known == musicStreams.end() ? std::nullopt : deviceSamples(known->second.sampleBytes);
    // Without a known stream, an open device or time to skip, the music simply starts from the
    // top.
    if (!samples || ms == 0) {
        Mix_PlayMusic(music, loop);
        return;
    }
    const MusicStream& stream = known->second;
    // SDL_mixer plays music `loop` times, once for 0 or 1, for ever for -1.
    uint64_t plays = loop < 0 ? playsForEver : static_cast<uint64_t>(std::max(loop, 1));
    std::optional<ResumePoint> point = resumePoint(*samples, plays, ms);
    if (!point) return;
    int32_t playsLeft = loop < 0 ? -1 : static_cast<int32_t>(point->playsLeft);
    // The audio thread reads nothing between the start and the seek.
    SDL_LockAudio();
    // Mix_PlayMusic starts at the first sample, so the seek must follow it. The offset counts
    // samples' bytes only; the header's 44 are added.
    if (Mix_PlayMusic(music, playsLeft) == 0) SDL_RWseek(stream.rw, static_cast<int>(wavHeaderBytes + point->offsetBytes), RW_SEEK_SET);
    SDL_UnlockAudio();
}

void freeDecodedMusic(Mix_Music* music) {
    // The key is the music's address, which a later music may get once this one is freed.
    musicStreams.erase(music);
    Mix_FreeMusic(music);
}

}  // namespace vexo::engine
