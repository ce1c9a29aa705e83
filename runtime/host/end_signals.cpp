#include "host/end_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "host/console.h"

namespace vexo::host {

namespace {

constexpr int endSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t pendingSignal = 0;
void (*volatile scriptInterrupt)() = nullptr;
pid_t mainThread = 0;

void noteSignal(int signalNumber) {
    int savedErrno = errno;
    // A library's thread that left the signal unblocked passes it on, so
    // the main thread's sleep is the one cut short.
    if (static_cast<pid_t>(syscall(SYS_gettid)) != mainThread) {
        syscall(SYS_tgkill, getpid(), mainThread, signalNumber);
    } else {
        pendingSignal = signalNumber;
        if (void (*interrupt)() = scriptInterrupt) interrupt();
    }
    errno = savedErrno;
}

}  // namespace

void installEndSignals() {
    mainThread = static_cast<pid_t>(syscall(SYS_gettid));
    struct sigaction noting {};
    noting.sa_handler = noteSignal;
    sigemptyset(&noting.sa_mask);
    // No SA_RESTART: a sleep or a wait the signal interrupts returns, so
    // it can look at the note.
    noting.sa_flags = 0;
    for (int signalNumber : endSignals) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        // A signal ignored by whoever started the runtime (nohup) stays ignored.
        if (previous.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &noting, nullptr);
    }
}

void setScriptInterrupt(void (*interrupt)()) { scriptInterrupt = interrupt; }

void endIfSignalled() {
    if (int signalNumber = pendingSignal) endBySignal(signalNumber);
}

void pauseFor(uint32_t ms) {
    // The signals stay blocked from the look at the note until the sleep
    // starts, which unblocks them, so none slips in between.
    sigset_t blocked, before;
    sigemptyset(&blocked);
    for (int signalNumber : endSignals) sigaddset(&blocked, signalNumber);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    timespec now{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += static_cast<time_t>(ms / 1000);
    end.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (end.tv_nsec >= 1000000000L) {
        end.tv_nsec -= 1000000000L;
        ++end.tv_sec;
    }
    for (;;) {
        if (pendingSignal) {
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            endIfSignalled();
        }
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec left{end.tv_sec - now.tv_sec, end.tv_nsec - now.tv_nsec};
        if (left.tv_nsec < 0) {
            left.tv_nsec += 1000000000L;
            --left.tv_sec;
        }
        if (left.tv_sec < 0) break;
        if (ppoll(nullptr, 0, &left, &before) == 0) break;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace vexo::host
