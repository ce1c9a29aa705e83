// The system calls the decoding helper may make once it serves: an
// allow-list (seccomp, through libseccomp) of what decoding, SDL_mixer's
// music capture and the sanitizers need. Any other call fails with EPERM:
// no new process or program, no socket, no signal to another process.
#pragma once

namespace vexo::decoding {

enum class SystemCallFilter { installed, notOffered, failed };

// Needs PR_SET_NO_NEW_PRIVS set first; the last step of the sandbox.
SystemCallFilter installSystemCallFilter();

}  // namespace vexo::decoding
