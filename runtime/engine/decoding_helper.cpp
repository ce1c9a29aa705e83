#include "engine/decoding_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/helper_environment.h"
#include "engine/helper_results.h"
#include "engine/input_source.h"
#include "host/console.h"
#include "host/descriptors.h"
#include "host/end_signals.h"
#include "host/finishers.h"
#include "host/stored_files.h"

namespace vexo::engine {

namespace {

using namespace decoding;
using Clock = std::chrono::steady_clock;

using host::OwnedDescriptor;

// The helper may not change the size of any file (RLIMIT_FSIZE 0 holds for
// memfds too), so the runtime makes the memfd for its results, at the
// largest size one can have, and seals it at that size
// (helper_results.h); its pages exist only where the helper wrote. One
// memfd serves a helper's whole life, so the pages of small results are
// written once, not faulted in afresh for every load.
constexpr int64_t keptResultBytes = int64_t{16} << 20;

// The one helper of the process; it is stopped (killed and reaped) when the
// process exits, and dies with it by PR_SET_PDEATHSIG when it is killed.
class Helper {
public:
    ~Helper() { stop(); }

    // Sends the request with the file and waits for the reply within the
    // time limits. The result stays in the helper's memfd until the next load.
    DecodedFile decode(const Request& request, const std::string& name, int file) {
        DecodedFile decoded;
        releaseLargeResult();
        if (retiring_) stop();
        Budget budget{Clock::now() + requestWallLimit, Clock::now(), std::chrono::nanoseconds{-1}};
        if (!running() && !start()) return decoded;
        if (!send(request, name, file)) {
            // A helper that ended between two loads (or never got going) is
            // replaced once; this file has not been seen by it.
            stop();
            if (!start() || !send(request, name, file)) {
                stop();
                return decoded;
            }
        }
        if (!awaitReply(budget, decoded.reply)) {
            stop();
            // A close request that came as the wait gave up ends the program too.
            endOnCloseRequest();
            return decoded;
        }
        if (!replyAnswers(request, decoded.reply)) {
            // A helper that says what was not asked is no longer believed.
            stop();
            return {};
        }
        warnOfSandboxGaps(decoded.reply.sandboxGaps);
        retiring_ = decoded.reply.cpuMicros > helperCpuRetireMicros;
        if (decoded.reply.ok == 1) {
            decoded.result = result_;
            decoded.data = view_;
            resultBytes_ = decoded.reply.bytes;
        }
        return decoded;
    }

    void stop() {
        for (int* fd : {&socket_, &result_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            host::waitForChild(pid_);
        }
        pid_ = -1;
        retiring_ = false;
        resultBytes_ = 0;
        // The range stays reserved, reading as zeros, for a picture made
        // over it that may still exist.
        if (view_) ::mmap(view_, resultCapacity, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
        view_ = nullptr;
    }

private:
    void endOnCloseRequest() {
        host::endIfSignalled();
        if (!source::closeRequested()) return;
        stop();
        host::fatalEnd("", host::finishedStatus);
    }

    bool running() const { return pid_ > 0 && socket_ >= 0 && result_ >= 0 && view_; }

    // Gives the memory of a large result back once it has been read.
    void releaseLargeResult() {
        if (result_ >= 0 && resultBytes_ > keptResultBytes) ::fallocate(result_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, resultBytes_);
        resultBytes_ = 0;
    }

    // posix_spawn starts the helper with vfork and exec: the child runs
    // nothing of this process but the exec, so it does not matter which
    // threads (SDL's audio thread) exist or what locks they hold. The helper
    // is this very executable (/proc/self/exe, whatever folder it runs from
    // and whether or not a script is bound to it), told by its argv[0].
    bool start() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
        OwnedDescriptor runtimeEnd(ends[0]);
        // Kept above the descriptor the helper expects, so dup2 always clears close-on-exec.
        OwnedDescriptor helperEnd(::fcntl(ends[1], F_DUPFD_CLOEXEC, helperResult + 1));
        ::close(ends[1]);
        OwnedDescriptor result = sealedResultFile();
        OwnedDescriptor helperResultEnd(result ? ::fcntl(result.get(), F_DUPFD_CLOEXEC, helperResult + 1) : -1);
        if (!helperEnd || !helperResultEnd) return false;

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (!sanitizerBuild) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, helperEnd.get(), helperSocket);
        posix_spawn_file_actions_adddup2(&actions, helperResultEnd.get(), helperResult);
        posix_spawn_file_actions_addclosefrom_np(&actions, helperResult + 1);

        host::ChildSignals signals;

        std::string parent = std::to_string(::getpid());
        char* argv[] = {const_cast<char*>(helperName), parent.data(), nullptr};
        std::vector<std::string> variables = helperEnvironment();
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);

        pid_t pid = -1;
        int failed = posix_spawn(&pid, "/proc/self/exe", &actions, &signals.attributes, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) return false;
        pid_ = pid;
        hasCpuClock_ = ::clock_getcpuclockid(pid_, &cpuClock_) == 0;
        socket_ = runtimeEnd.release();
        result_ = result.release();
        void* view = ::mmap(nullptr, resultCapacity, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_NORESERVE, result_, 0);
        if (view == MAP_FAILED) {
            stop();
            return false;
        }
        view_ = static_cast<uint8_t*>(view);
        return true;
    }

    bool send(const Request& request, const std::string& name, int file) {
        std::span<const std::byte> parts[] = {std::as_bytes(std::span(&request, 1)), std::as_bytes(std::span(name))};
        return host::sendFd(socket_, parts, file);
    }

    // Takes the reply (which carries no descriptor). The wait spins for a
    // moment first: most replies come within it, and on a virtual machine
    // waking a sleeping process from another CPU costs more than decoding a
    // small picture. Then it sleeps in short slices, so that a close request
    // made meanwhile (SDL turns Ctrl-C and SIGTERM into one, and the signal
    // may interrupt another thread) ends the program at once, as it does
    // while the script waits for a key.
    struct Budget {
        Clock::time_point wallDeadline;  // the backstop
        Clock::time_point started;
        // The helper's CPU time when the wait first slept (most replies come
        // sooner, and the reading costs a system call); negative before.
        std::chrono::nanoseconds cpuAtStart;
    };

    // The CPU time the helper has used, by its own CPU clock; negative when
    // that cannot be read.
    std::chrono::nanoseconds helperCpu() const {
        timespec used{};
        if (!hasCpuClock_ || ::clock_gettime(cpuClock_, &used) != 0) return std::chrono::nanoseconds{-1};
        return std::chrono::seconds{used.tv_sec} + std::chrono::nanoseconds{used.tv_nsec};
    }

    // The request has had its time: the CPU limit by the helper's own clock
    // (by the wall clock where that cannot be read), or the backstop.
    bool overran(Budget& budget) const {
        auto now = Clock::now();
        if (now >= budget.wallDeadline) return true;
        std::chrono::nanoseconds used = helperCpu();
        if (budget.cpuAtStart.count() < 0) budget.cpuAtStart = used;
        if (used.count() < 0 || budget.cpuAtStart.count() < 0) return now - budget.started >= requestCpuLimit;
        return used - budget.cpuAtStart >= requestCpuLimit;
    }

    bool awaitReply(Budget& budget, Reply& reply) {
        auto spinUntil = Clock::now() + spinTimeHere();
        for (;;) {
            ssize_t got = ::recv(socket_, &reply, sizeof reply, MSG_DONTWAIT);
            if (got >= 0) return got == static_cast<ssize_t>(sizeof reply);
            if (errno != EAGAIN && errno != EINTR) return false;
            auto now = Clock::now();
            if (now < spinUntil) {
                // Lets the helper run when both share one CPU.
                sched_yield();
                continue;
            }
            endOnCloseRequest();
            if (overran(budget)) return false;
            pollfd waiting{socket_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) < 0 && errno != EINTR) return false;
        }
    }

    pid_t pid_ = -1;
    int socket_ = -1;
    int result_ = -1;          // the memfd of the helper's results
    uint8_t* view_ = nullptr;  // the memfd mapped here
    int64_t resultBytes_ = 0;  // the size of the latest result
    bool retiring_ = false;    // it has used most of its CPU time: replace it
    clockid_t cpuClock_{};     // the helper's CPU clock
    bool hasCpuClock_ = false;
};

Helper& theHelper() {
    static Helper helper;
    // Stopped in its place among the process's finishers (host/finishers.h).
    static const bool finisherSet = (host::setFinisher(host::Finisher::decodingHelper, [] { theHelper().stop(); return true; }), true);
    (void)finisherSet;
    return helper;
}

// Only regular files are read, and none larger than any picture or sound the
// helper may return could come from; a device, a pipe or a folder fails here
// without being read. O_NONBLOCK keeps the open of a FIFO from waiting.
OwnedDescriptor openInput(const std::string& path, int64_t& size) {
    OwnedDescriptor file(host::openForReading(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info;
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxFileBytes) return {};
    size = info.st_size;
    return file;
}

}  // namespace

DecodedFile decodeInHelper(Kind kind, const std::string& path, const MixerFormat& mixer) {
    int64_t size = 0;
    OwnedDescriptor file = openInput(path, size);
    if (!file || path.size() > maxNameLength) return {};
    static uint32_t serial = 0;
    Request request{++serial, kind, mixer.frequency, mixer.format, mixer.channels, size, static_cast<uint32_t>(path.size())};
    return theHelper().decode(request, path, file.get());
}

void stopDecodingHelper() { theHelper().stop(); }

bool readResult(const DecodedFile& decoded, void* data, int64_t size) {
    if (decoded.result < 0 || size < 0 || size > decoded.reply.bytes) return false;
    char* at = static_cast<char*>(data);
    int64_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(decoded.result, at + done, static_cast<size_t>(size - done), done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += got;
    }
    return true;
}

}  // namespace vexo::engine
