// What the decoding helper gives up before it serves: the steps of its
// sandbox, each checked.
#pragma once

#include <sys/types.h>

#include "decoding/protocol.h"

namespace vexo::decoding {

// Which steps held. A step the kernel does not offer is not counted as
// failed (its "offered" flag is false).
struct SandboxSteps {
    bool sessionLeft = false;         // a session of its own: no controlling terminal
    bool descriptorsClosed = false;   // nothing open but the socket, the result memory and the standard three
    bool noNewPrivileges = false;     // PR_SET_NO_NEW_PRIVS
    bool limitsSet = false;           // no core files, no file grows, descriptors, CPU time, address space
    int landlockAbi = 0;              // 0: the kernel has no Landlock
    bool landlockRestricted = false;  // Landlock's rules in force (landlock.h)
    bool rootDropped = false;         // not root (or never was)
    bool diesWithParent = false;      // PR_SET_PDEATHSIG, and the parent was still there
    bool leftFolder = false;          // working folder "/"
    bool filterOffered = false;       // the kernel has seccomp filters
    bool filterInstalled = false;     // the system-call allow-list in force (system_call_filter.h)

    // Every step held that the kernel offers.
    bool held() const {
        return sessionLeft && descriptorsClosed && noNewPrivileges && limitsSet && (landlockAbi < 1 || landlockRestricted) &&
               rootDropped && diesWithParent && leftFolder && (!filterOffered || filterInstalled);
    }
};

// The most descriptors the helper holds while it serves: the standard
// three, its socket and result memory, the file of a request, standard
// error set aside and the disk driver's /dev/null while music is captured,
// and the MIDI player's configuration files (which name one another) and
// instruments as it opens; in a sanitizer build a pipe and the sanitizer's
// own files besides.
inline constexpr int helperDescriptors = sanitizerBuild ? 16 : 12;

// Enters the sandbox for good; parent is the runtime that started the
// helper. Whatever the helper reads by name (its decoding libraries) must be
// loaded before.
SandboxSteps enterSandbox(pid_t parent);

}  // namespace vexo::decoding
