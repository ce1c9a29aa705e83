#include "decoding/sandbox.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "decoding/landlock.h"
#include "decoding/protocol.h"
#include "decoding/system_call_filter.h"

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
// - has a session of its own, so no controlling terminal to type into;
// - dies with the runtime's thread that started it (the main thread, which
//   lives as long as the runtime), even when the runtime is killed;
// - holds no descriptor but its socket, the result memfd and the standard
//   three (/dev/null, or the runtime's standard error in a sanitizer build),
//   and may open only a few more (RLIMIT_NOFILE);
// - opens nothing by name, changes nothing in the file system, makes no
//   device ioctl, binds or connects no TCP socket and signals no process
//   outside (Landlock, as far as the kernel has it: landlock.h), and cannot
//   make any file grow in any case (RLIMIT_FSIZE 0: a write past the end
//   of a file kills it); it leaves no core file;
// - cannot gain privileges through exec (PR_SET_NO_NEW_PRIVS) and runs as
//   nobody when started by root;
// - has a CPU-time limit and, outside sanitizer builds, whose shadow memory
//   needs the address space, an address-space limit of its own (in those
//   builds the sanitizer's RSS limit stands in);
// - makes only the system calls decoding needs (system_call_filter.h): no
//   new process (threads only) or program, no socket.
SandboxSteps enterSandbox(pid_t parent) {
    SandboxSteps steps;
    steps.sessionLeft = ::setsid() >= 0;
    steps.descriptorsClosed = ::close_range(helperResult + 1, ~0U, 0) == 0;
    steps.noNewPrivileges = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    steps.limitsSet = limit(RLIMIT_CORE, 0) && limit(RLIMIT_FSIZE, 0) && limit(RLIMIT_CPU, helperCpuSeconds) &&
                      limit(RLIMIT_NOFILE, helperDescriptors) &&
                      (sanitizerBuild || limit(RLIMIT_AS, static_cast<rlim_t>(helperAddressSpace)));
    LandlockResult landlock = restrictWithLandlock();
    steps.landlockAbi = landlock.abi;
    steps.landlockRestricted = landlock.restricted;
    steps.rootDropped = dropRoot();
    // After the change of user, which clears it.
    steps.diesWithParent = ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
    steps.leftFolder = ::chdir("/") == 0;
    SystemCallFilter filter = installSystemCallFilter();
    steps.filterOffered = filter != SystemCallFilter::notOffered;
    steps.filterInstalled = filter == SystemCallFilter::installed;
    return steps;
}

}  // namespace vexo::decoding
