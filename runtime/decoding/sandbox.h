// What the decoding helper gives up before it serves: the steps of its
// sandbox, each checked.
#pragma once

#include <sys/types.h>

namespace vexo::decoding {

// Which steps held. A step the kernel does not offer is not counted as
// failed (its "offered" flag is false).
struct SandboxSteps {
    bool descriptorsClosed = false;   // nothing open but the socket, the result memory and the standard three
    bool noNewPrivileges = false;     // PR_SET_NO_NEW_PRIVS
    bool limitsSet = false;           // no core files, no file grows, CPU time, address space
    bool fileWritesOffered = false;   // the kernel has Landlock
    bool fileWritesLocked = false;    // nothing in the file system can be changed
    bool rootDropped = false;         // not root (or never was)
    bool diesWithParent = false;      // PR_SET_PDEATHSIG, and the parent was still there
    bool leftFolder = false;          // working folder "/"

    // Every step held that the kernel offers.
    bool held() const {
        return descriptorsClosed && noNewPrivileges && limitsSet && (!fileWritesOffered || fileWritesLocked) && rootDropped &&
               diesWithParent && leftFolder;
    }
};

// Enters the sandbox for good; parent is the runtime that started the helper.
SandboxSteps enterSandbox(pid_t parent);

}  // namespace vexo::decoding
