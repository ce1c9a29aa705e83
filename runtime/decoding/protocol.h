// What the runtime and its decoding helper say to each other over their
// socket pair (SOCK_SEQPACKET, one message a request or a reply), and the
// limits both sides keep.
//
// A request carries the open file to decode as an SCM_RIGHTS descriptor.
// The result goes into the memfd the runtime gave the helper at its start
// (sealed at its full size: neither side can shrink or grow it):
// 0x00RRGGBB pixels, top row first, for a picture; samples in the requested
// mixer format for a sound or a piece of music. The reply says whether the
// memfd now holds one, and how many bytes; the runtime takes it only when
// every field fits the request (engine/decoding_helper.cpp).
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace vexo::decoding {

// argv[0] of a helper started from the runtime's own executable; the helper
// finds its end of the socket pair and the memfd for its results at these
// descriptors.
inline constexpr const char* helperName = "vexo-decoding-helper";
inline constexpr int helperSocket = 3;
inline constexpr int helperResult = 4;

// CPU time the helper may spend on one request (by its own CPU clock, so a
// busy machine does not shorten it), counted from when the runtime's wait
// for the reply first sleeps; past it the helper is killed and the load
// fails. The wall-clock backstop stops a helper that
// uses no CPU at all (stopped, or starved) much later.
inline constexpr std::chrono::milliseconds requestCpuLimit{3000};
inline constexpr std::chrono::seconds requestWallLimit{30};
// How long each side spins on its socket before it sleeps: after a request
// for the reply, after a reply for the next request. A process that may run
// on one CPU only does not spin: the other side needs that CPU to answer.
inline constexpr std::chrono::microseconds spinTime{1000};
inline std::chrono::microseconds spinTimeHere() {
    static const std::chrono::microseconds time = [] {
        cpu_set_t cpus;
        bool one = sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) <= 1;
        return one ? std::chrono::microseconds{0} : spinTime;
    }();
    return time;
}
// CPU seconds a helper may use in its life (RLIMIT_CPU). The runtime starts
// a fresh one before a request could reach the limit.
inline constexpr int helperCpuSeconds = 60;
inline constexpr int64_t helperCpuRetireMicros =
    int64_t{helperCpuSeconds} * 1'000'000 - 2 * std::chrono::duration_cast<std::chrono::microseconds>(requestCpuLimit).count();

// The largest picture loadimage returns (its 32-bit pixels), the largest file
// the helper reads, the largest decoded sound or music, and the address
// space the helper may use for them and its libraries.
inline constexpr int64_t maxPictureBytes = int64_t{256} << 20;
inline constexpr int64_t maxFileBytes = int64_t{256} << 20;
inline constexpr int64_t maxSampleBytes = int64_t{512} << 20;
inline constexpr int64_t helperAddressSpace = int64_t{2} << 30;

// A build with AddressSanitizer, whose shadow memory rules out an
// address-space limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitizerBuild = true;
#else
inline constexpr bool sanitizerBuild = false;
#endif
#else
inline constexpr bool sanitizerBuild = false;
#endif

enum class Kind : uint32_t { picture = 1, sound = 2, music = 3 };

struct Request {
    uint32_t serial;  // counts the runtime's requests; the reply repeats it
    Kind kind;
    // Mixer format for sounds and music (as Mix_QuerySpec gives it).
    int32_t frequency;
    uint32_t format;
    int32_t channels;
    // The file's size when the runtime checked it (a regular file of at most
    // maxFileBytes); the helper reads that many bytes.
    int64_t fileBytes;
    // The file's name follows the header (not zero-terminated); it tells
    // formats without a signature (Targa) by their extension.
    uint32_t nameLength;
};
inline constexpr uint32_t maxNameLength = 4096;

struct Reply {
    uint32_t serial;  // the request's
    Kind kind;        // the request's
    int32_t ok;       // 1: the memfd holds the result
    int32_t width;    // picture size
    int32_t height;
    int64_t bytes;    // bytes of the result in the memfd
    int64_t cpuMicros;  // CPU time the helper has used so far (looked up every few requests)
    uint32_t sandboxGaps;  // the parts of the sandbox this kernel does not offer
};
inline constexpr uint32_t noLandlock = 1, noSystemCallFilter = 2;

}  // namespace vexo::decoding
