#include "engine/decoding_service.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decoding_protocol.h"
#include "engine/file_write_lock.h"
#include "engine/image_decoder.h"
#include "host/descriptors.h"

namespace vexo::engine {

namespace {

using namespace decoding;

void limit(int resource, rlim_t value) {
    rlimit bound{value, value};
    ::setrlimit(resource, &bound);
}

// Started by root, the helper becomes nobody, so it cannot raise its
// limits again; if that is refused it goes on as it is.
void dropRoot() {
    if (::geteuid() != 0) return;
    constexpr uid_t nobody = 65534;
    if (::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0) ::setuid(nobody);
}

// What the helper may do: read the descriptors it is sent and write into the
// memfd for its results. It
// - dies with the runtime's thread that started it (the main thread, which
//   lives as long as the runtime), even when the runtime is killed;
// - holds no descriptor but its socket, the result memfd and the standard
//   three (/dev/null, or the runtime's standard error in a sanitizer build);
// - cannot change anything in the file system (Landlock, where the kernel
//   has it: no file written, made, removed, renamed or truncated), and
//   cannot make any file grow in any case (RLIMIT_FSIZE 0: a write past the
//   end of a file kills it); it leaves no core file;
// - cannot gain privileges through exec (PR_SET_NO_NEW_PRIVS) and runs as
//   nobody when started by root;
// - has a CPU-time limit and, outside sanitizer builds, whose shadow memory
//   needs the address space, an address-space limit of its own (in those
//   builds the sanitizer's RSS limit stands in).
// No system-call filter: the decoding libraries' calls are many and vary
// with their versions.
void enterSandbox(pid_t parent) {
    ::close_range(helperResult + 1, ~0U, 0);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);
    limit(RLIMIT_CPU, helperCpuSeconds);
    if (!sanitizerBuild) limit(RLIMIT_AS, static_cast<rlim_t>(helperAddressSpace));
    lockFileWrites();
    dropRoot();
    // After the change of user, which clears it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(0);
    if (::chdir("/") != 0) ::_exit(1);
}

// The file's bytes (as many as the runtime found), read in one call into a
// buffer kept for the next file.
bool readWholeFile(int file, int64_t fileBytes, Bytes& bytes) {
    static std::vector<uint8_t> buffer;
    if (fileBytes < 0 || fileBytes > maxFileBytes) return false;
    size_t size = static_cast<size_t>(fileBytes);
    constexpr size_t kept = size_t{16} << 20;
    if (buffer.size() > kept && size <= kept) std::vector<uint8_t>().swap(buffer);
    if (buffer.size() < size) buffer.resize(size);
    bytes = Bytes(buffer.data(), size);
    return host::readExactly(file, buffer.data(), size);
}

// The runtime's memfd for the results, mapped once for the helper's life.
struct ResultMemory {
    uint8_t* bytes = nullptr;
    int64_t capacity = 0;
};
ResultMemory results;

bool mapResults() {
    struct stat info;
    if (::fstat(helperResult, &info) != 0 || info.st_size <= 0) return false;
    void* memory = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, helperResult, 0);
    if (memory == MAP_FAILED) return false;
    results = {static_cast<uint8_t*>(memory), info.st_size};
    return true;
}

// The decoders make their pictures right in the result memory.
bool pictureResult(Bytes bytes, const std::string& name, Reply& reply) {
    placePicturesIn(results.bytes, results.capacity);
    SDL_Surface* picture = decodeImage(bytes, name);
    placePicturesIn(nullptr, 0);
    if (!picture) return false;
    bool placed = picture->pixels == results.bytes && picture->pitch == picture->w * 4;
    reply.width = picture->w;
    reply.height = picture->h;
    reply.bytes = int64_t{picture->pitch} * picture->h;
    SDL_FreeSurface(picture);
    return placed;
}

// Standard error goes to /dev/null while it lives.
class QuietStandardError {
public:
    explicit QuietStandardError(bool quiet) : saved_(quiet ? ::dup(STDERR_FILENO) : -1) {
        int null = saved_ >= 0 ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// SDL_mixer converts a file into the mixer's format only once the mixer is
// open. Sounds are converted with the mixer open on the dummy driver;
// music that only SDL_mixer's music players read (modules, MP3, MIDI) is
// played through the disk driver into /dev/null with no delay between
// buffers, and every buffer is taken as it leaves the mixer.
bool mixerOpen(const Request& request, const char* driver) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    static std::string openDriver;
    if (Mix_QuerySpec(&frequency, &format, &channels) &&
        (frequency != request.frequency || format != request.format || channels != request.channels || openDriver != driver)) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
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

SDL_RWops* bytesStream(Bytes bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// What the audio thread hands over while music is played through the disk driver.
struct MusicCapture {
    std::vector<uint8_t> samples;
    bool taking = false;
    bool ended = false;
    bool full = false;
};
MusicCapture capture;

void takeBuffer(void*, Uint8* stream, int length) {
    if (!capture.taking) return;
    if (static_cast<int64_t>(capture.samples.size()) + length > maxSampleBytes) {
        capture.full = true;
        capture.taking = false;
        return;
    }
    capture.samples.insert(capture.samples.end(), stream, stream + length);
    if (capture.ended) capture.taking = false;
}

void musicEnded() { capture.ended = true; }

std::vector<uint8_t> playedMusic(Bytes bytes, const Request& request) {
    capture = {};
    if (!mixerOpen(request, "disk")) return {};
    Mix_Music* music = Mix_LoadMUS_RW(bytesStream(bytes));
    if (!music) return {};
    Mix_SetPostMix(takeBuffer, nullptr);
    Mix_HookMusicFinished(musicEnded);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    SDL_LockAudio();
    bool playing = Mix_PlayMusic(music, 0) == 0;
    capture.taking = playing;
    SDL_UnlockAudio();
    while (playing) {
        SDL_LockAudio();
        playing = capture.taking;
        SDL_UnlockAudio();
        if (playing) SDL_Delay(1);
    }
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_FreeMusic(music);
    // The disk driver runs flat out while open.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    bool whole = capture.ended && !capture.full;
    return whole ? std::move(capture.samples) : std::vector<uint8_t>{};
}

bool writeSamples(const Uint8* samples, int64_t size, Reply& reply) {
    if (size <= 0 || size > results.capacity) return false;
    std::memcpy(results.bytes, samples, static_cast<size_t>(size));
    reply.bytes = size;
    return true;
}

// Sounds, and music where SDL_mixer's whole-file loader reads it, become the
// samples that loader makes of them; other music the samples it plays. The
// runtime plays only those.
bool samplesResult(Bytes bytes, const Request& request, Reply& reply) {
    if (bytes.empty() || !mixerOpen(request, "dummy")) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(bytesStream(bytes), 1);
    if (chunk) {
        bool written = chunk->alen <= maxSampleBytes && writeSamples(chunk->abuf, chunk->alen, reply);
        Mix_FreeChunk(chunk);
        return written;
    }
    if (request.kind != Kind::music || readByWholeFileLoader(bytes)) return false;
    std::vector<uint8_t> samples = playedMusic(bytes, request);
    return writeSamples(samples.data(), static_cast<int64_t>(samples.size()), reply);
}

#ifdef VEXO_DECODER_STAND_IN
// Built only into the test runtime: a file "VEXO-STAND-IN <fault> [paths]"
// makes the helper fail as a decoder could.
void actAsStandIn(Bytes bytes) {
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::string mark, fault;
    text >> mark >> fault;
    if (mark != "VEXO-STAND-IN") return;
    if (fault == "crash") std::raise(SIGSEGV);
    volatile bool spinning = fault == "hang";
    while (spinning) {
    }
    if (fault == "memory") {
        std::vector<char*> blocks;
        for (;;) {
            char* block = static_cast<char*>(std::malloc(16 << 20));
            if (!block) break;
            std::memset(block, 1, 16 << 20);
            blocks.push_back(block);
        }
        for (char* block : blocks) std::free(block);
    }
    // "escape NEW OLD": tries to make the file NEW, and to empty and remove OLD.
    std::string made, kept;
    if (fault == "escape" && text >> made >> kept) {
        int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        fd = ::open(kept.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        ::unlink(kept.c_str());
    }
}
#endif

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

// Decodes the file of one request into the result memory; false when it cannot.
bool serve(const Request& request, const std::string& name, int file, Reply& reply) {
    Bytes bytes;
    if (!readWholeFile(file, request.fileBytes, bytes)) return false;
#ifdef VEXO_DECODER_STAND_IN
    actAsStandIn(bytes);
#endif
    switch (request.kind) {
        case Kind::picture: return pictureResult(bytes, name, reply);
        case Kind::sound:
        case Kind::music: return samplesResult(bytes, request, reply);
    }
    return false;
}

void sendReply(Reply reply, bool decoded) {
    reply.ok = decoded ? 1 : 0;
    reply.cpuMicros = cpuMicros();
    while (::send(helperSocket, &reply, sizeof reply, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

// The next request, or 0 when the runtime has gone. Spins for a moment
// first, as the runtime's wait for the reply does: loads often come in a row.
ssize_t nextRequest(msghdr& header) {
    auto spinUntil = std::chrono::steady_clock::now() + spinTimeHere();
    for (;;) {
        bool spinning = std::chrono::steady_clock::now() < spinUntil;
        ssize_t got = ::recvmsg(helperSocket, &header, MSG_CMSG_CLOEXEC | (spinning ? MSG_DONTWAIT : 0));
        if (got >= 0) return got;
        if (errno != EINTR && errno != EAGAIN) return 0;
        sched_yield();
    }
}

}  // namespace

// The kinds of file SDL_mixer's whole-file loader reads (WAV, AIFF, VOC,
// Ogg Vorbis, FLAC). One it rejects is no music either: its streaming
// readers take less (and hang or free twice on damaged WAV files).
bool readByWholeFileLoader(Bytes bytes) {
    if (bytes.size() < 4) return false;
    std::string_view magic(reinterpret_cast<const char*>(bytes.data()), 4);
    return magic == "RIFF" || magic == "FORM" || magic == "Crea" || magic == "OggS" || magic == "fLaC";
}

bool isDecodingHelper(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[0], helperName) != 0) return false;
    int type = 0;
    socklen_t length = sizeof type;
    return ::getsockopt(helperSocket, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET;
}

int serveDecoding(int, char** argv) {
    enterSandbox(static_cast<pid_t>(std::atol(argv[1])));
    if (!mapResults()) return 1;
    SDL_Init(SDL_INIT_NOPARACHUTE);
    std::vector<char> message(sizeof(Request) + maxNameLength);
    for (;;) {
        struct iovec part = {message.data(), message.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))] = {};
        msghdr header{};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        ssize_t got = nextRequest(header);
        if (got <= 0) return 0;
        std::vector<int> files;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            for (size_t i = 0; i < (c->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++i) {
                int fd;
                std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                files.push_back(fd);
            }
        }
        Request request{};
        Reply reply{};
        bool decoded = false;
        if (static_cast<size_t>(got) >= sizeof request && files.size() == 1) {
            std::memcpy(&request, message.data(), sizeof request);
            if (request.nameLength == static_cast<size_t>(got) - sizeof request)
                decoded = serve(request, std::string(message.data() + sizeof request, request.nameLength), files[0], reply);
        }
        for (int fd : files) ::close(fd);
        sendReply(reply, decoded);
    }
}

}  // namespace vexo::engine
