#include "decoding/sandbox.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "decoding/file_write_lock.h"
#include "decoding/protocol.h"

namespace vexo::decoding {

namespace {

bool limit(int resource, rlim_t value) {
    rlimit bound{value, value};
    return ::setrlimit(resource, &bound) == 0;
}

// Started by root, the helper becomes nobody, so it cannot raise its
// limits again.
bool dropRoot() {
    if (::geteuid() != 0) return true;
    constexpr uid_t nobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 && ::geteuid() == nobody;
}

}  // namespace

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
SandboxSteps enterSandbox(pid_t parent) {
    SandboxSteps steps;
    steps.descriptorsClosed = ::close_range(helperResult + 1, ~0U, 0) == 0;
    steps.noNewPrivileges = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    steps.limitsSet = limit(RLIMIT_CORE, 0) && limit(RLIMIT_FSIZE, 0) && limit(RLIMIT_CPU, helperCpuSeconds) &&
                      (sanitizerBuild || limit(RLIMIT_AS, static_cast<rlim_t>(helperAddressSpace)));
    FileWriteLock lock = lockFileWrites();
    steps.fileWritesOffered = lock != FileWriteLock::notOffered;
    steps.fileWritesLocked = lock == FileWriteLock::locked;
    steps.rootDropped = dropRoot();
    // After the change of user, which clears it.
    steps.diesWithParent = ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
    steps.leftFolder = ::chdir("/") == 0;
    return steps;
}

}  // namespace vexo::decoding
