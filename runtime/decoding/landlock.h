// Takes from this process, for good, every Landlock right the kernel
// offers: no file opened by name (read, written, run or listed: the helper
// gets its files by descriptor) but /dev/null for writing and the MIDI
// player's instruments for reading, nothing in the file system made,
// removed, renamed, linked or truncated, no device ioctl (ABI 5), no TCP
// bind or connect (ABI 4), no signal to and no abstract socket of a process
// outside (ABI 6). Descriptors opened before keep working.
#pragma once

namespace vexo::decoding {

struct LandlockResult {
    int abi = 0;              // the kernel's Landlock version; 0 when it has none
    bool restricted = false;  // the rules are in force
};

// Needs PR_SET_NO_NEW_PRIVS set first. On a kernel without Landlock the
// process is unchanged.
LandlockResult restrictWithLandlock();

}  // namespace vexo::decoding
