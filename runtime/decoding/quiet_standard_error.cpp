/*
 * Swaps descriptor 2 itself, so C libraries' output goes too; the duplicate in saved_ brings the
 * old one back.
 */
#include "decoding/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

namespace vexo::decoding {

QuietStandardError::QuietStandardError(bool quiet) : saved_(quiet ? ::dup(STDERR_FILENO) : -1) {
    int null = saved_ >= 0 ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    if (null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
}

QuietStandardError::~QuietStandardError() {
    // -1 when not quiet or dup failed: nothing was redirected.
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace vexo::decoding
