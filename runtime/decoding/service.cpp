#include "decoding/service.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decoding/file_bytes.h"
#include "decoding/freeimage_library.h"
#include "decoding/image_decoder.h"
#include "decoding/netpbm_library.h"
#include "decoding/protocol.h"
#include "decoding/result_memory.h"
#include "decoding/sandbox.h"
#include "decoding/sound_decoder.h"
#include "host/descriptors.h"

namespace vexo::decoding {

namespace {

// The decoders make their pictures right in the result memory.
bool decodePicture(Bytes bytes, const std::string& name, PictureMemory memory, Reply& reply) {
    SDL_Surface* picture = decodeImage(bytes, name, memory);
    if (!picture) return false;
    bool placed = picture->pixels == memory.bytes && picture->pitch == picture->w * 4;
    reply.width = picture->w;
    reply.height = picture->h;
    reply.bytes = int64_t{picture->pitch} * picture->h;
    SDL_FreeSurface(picture);
    return placed;
}

// Looked up again once half a second has passed since the last time, so
// what it says is at most a second or so behind (the helper has two threads
// at most); the runtime retires a helper several seconds before its limit.
int64_t cpuMicros() {
    static int64_t used = 0;
    static std::chrono::steady_clock::time_point lookedUp{};
    auto now = std::chrono::steady_clock::now();
    if (now - lookedUp < std::chrono::milliseconds(500)) return used;
    lookedUp = now;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    used = (int64_t{usage.ru_utime.tv_sec} + usage.ru_stime.tv_sec) * 1'000'000 + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return used;
}

// Decodes the file of one request into the result memory and says in the
// reply whether it could.
void serve(const Request& request, const std::string& name, int file, PictureMemory memory, const ServiceHooks& hooks,
           Reply& reply) {
    Bytes bytes;
    if (!readWholeFile(file, request.fileBytes, bytes)) return;
    Bytes decoded = hooks.beforeDecoding ? hooks.beforeDecoding(bytes) : bytes;
    bool done = false;
    switch (request.kind) {
        case Kind::picture: done = decodePicture(decoded, name, memory, reply); break;
        case Kind::sound:
        case Kind::music: done = decodeSamples(decoded, request, memory, reply.bytes); break;
    }
    reply.ok = done ? 1 : 0;
    if (hooks.beforeReply) hooks.beforeReply(bytes, helperResult, reply);
}

// Everything the decoders read by name, read before the sandbox shuts the
// file system: the libraries opened on first use, SDL, SDL_mixer's readers.
void loadDecoders() {
    freeImageLibrary();
    netpbmLibrary();
    SDL_Init(SDL_INIT_NOPARACHUTE);
    Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG);
}

void sendReply(Reply reply) {
    reply.cpuMicros = cpuMicros();
    while (::send(helperSocket, &reply, sizeof reply, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

// The next request, or one of size 0 when the runtime has gone. Spins for a
// moment first, as the runtime's wait for the reply does: loads often come
// in a row.
host::ReceivedMessage nextRequest(std::span<std::byte> message) {
    auto spinUntil = std::chrono::steady_clock::now() + spinTimeHere();
    for (;;) {
        bool spinning = std::chrono::steady_clock::now() < spinUntil;
        host::ReceivedMessage got = host::receiveFd(helperSocket, message, spinning ? MSG_DONTWAIT : 0);
        if (got.size >= 0) return got;
        if (errno != EAGAIN) return {0, 0, host::OwnedDescriptor()};
        sched_yield();
    }
}

}  // namespace

bool isDecodingHelper(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[0], helperName) != 0) return false;
    int type = 0;
    socklen_t length = sizeof type;
    return ::getsockopt(helperSocket, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET;
}

int serveDecoding(int, char** argv, const ServiceHooks& hooks) {
    PictureMemory memory = mapResultMemory();
    loadDecoders();
    SandboxSteps steps = enterSandbox(static_cast<pid_t>(std::atol(argv[1])));
    if (!steps.diesWithParent) return 0;
    // A helper whose sandbox did not hold answers every request with a no.
    bool serving = steps.held() && memory.bytes;
    uint32_t gaps = (steps.landlockAbi < 1 ? noLandlock : 0) | (steps.filterOffered ? 0 : noSystemCallFilter);
    std::vector<std::byte> message(sizeof(Request) + maxNameLength);
    for (;;) {
        Reply reply{};
        {
            host::ReceivedMessage got = nextRequest(message);
            if (got.size <= 0) return 0;
            Request request{};
            if (static_cast<size_t>(got.size) >= sizeof request && got.descriptors == 1) {
                std::memcpy(&request, message.data(), sizeof request);
                reply.serial = request.serial;
                reply.kind = request.kind;
                if (serving && request.nameLength == static_cast<size_t>(got.size) - sizeof request) {
                    std::string name(reinterpret_cast<const char*>(message.data()) + sizeof request, request.nameLength);
                    serve(request, name, got.fd.get(), memory, hooks, reply);
                }
            }
        }
        reply.sandboxGaps = gaps;
        sendReply(reply);
    }
}

}  // namespace vexo::decoding
