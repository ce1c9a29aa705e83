#include "decoding/system_call_filter.h"

#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>

#include "decoding/protocol.h"

namespace vexo::decoding {

namespace {

// Found by running the image, sound and music fixtures in the helper, in the
// plain and the sanitizer builds.
constexpr const char* allowed[] = {
    // memory
    "brk", "mmap", "munmap", "mremap", "mprotect", "madvise",
    // descriptors it holds or is sent, and /dev/null (Landlock keeps the rest shut)
    "read", "write", "writev", "pread64", "lseek", "close", "dup", "dup2", "dup3", "fcntl", "fstat", "newfstatat",
    "openat", "ftruncate", "recvmsg", "sendto", "poll", "ppoll",
    // threads (SDL's audio thread) and waiting
    "futex", "set_robust_list", "rseq", "sched_yield", "sched_getaffinity", "clock_nanosleep", "nanosleep",
    "clock_gettime", "clock_getres", "gettimeofday", "exit", "exit_group", "restart_syscall",
    // signals, own process only (see below), and process facts
    "rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "sigaltstack", "getpid", "gettid", "getppid", "getrusage",
    "sysinfo", "prlimit64", "getrlimit", "uname", "readlink", "getdents64", "prctl", "sched_getparam", "sched_getscheduler",
    "sched_setscheduler", "setpriority", "getpriority", "getcwd", "getuid", "geteuid", "getgid", "getegid",
};

bool allow(scmp_filter_ctx filter, const char* name) {
    int call = seccomp_syscall_resolve_name(name);
    // A name this system does not have (an older kernel's table) is no call to allow.
    return call == __NR_SCMP_ERROR || seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
}

}  // namespace

SystemCallFilter installSystemCallFilter() {
    if (::prctl(PR_GET_SECCOMP, 0, 0, 0, 0) < 0 && errno == EINVAL) return SystemCallFilter::notOffered;
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter) return SystemCallFilter::failed;
    bool built = true;
    for (const char* name : allowed) built = built && allow(filter, name);
    // The undefined-behaviour sanitizer tests whether memory is readable by
    // writing it into a pipe.
    if (sanitizerBuild) built = built && allow(filter, "pipe") && allow(filter, "pipe2");
    pid_t self = ::getpid();
    // Threads, never processes; clone3 hides its flags from the filter, so
    // the C library is told it is missing and uses clone.
    built = built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(clone), 1, SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)) == 0;
    built = built && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
    // Signals to itself only (raise, abort, the sanitizers).
    built = built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1, SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(self))) == 0;
    built = built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(kill), 1, SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(self))) == 0;
    bool loaded = built && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return loaded ? SystemCallFilter::installed : SystemCallFilter::failed;
}

}  // namespace vexo::decoding
