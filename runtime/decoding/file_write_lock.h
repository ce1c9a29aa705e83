// Takes from this process, for good, the right to change anything in the
// file system, with Linux's Landlock: no file written (but /dev/null), made,
// removed, renamed, linked or truncated. Reading stays allowed, and so does
// writing through descriptors opened before.
#pragma once

namespace vexo::decoding {

enum class FileWriteLock { locked, notOffered, failed };

// notOffered when the kernel has no Landlock (the process is then
// unchanged). Needs PR_SET_NO_NEW_PRIVS set first.
FileWriteLock lockFileWrites();

}  // namespace vexo::decoding
