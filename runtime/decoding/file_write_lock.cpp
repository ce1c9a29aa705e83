/*
 * Builds a Landlock ruleset that denies the file-changing rights the kernel knows, makes an
 * exception for /dev/null, and applies it. The kernel's Landlock version is asked first, since it
 * decides which rights may be named.
 */
#include "decoding/file_write_lock.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace vexo::decoding {

namespace {

// Added in Landlock's third version; older headers lack it.
constexpr uint64_t truncateRight = uint64_t{1} << 14;

constexpr uint64_t writeRights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                                 LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                 LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
                                 LANDLOCK_ACCESS_FS_MAKE_SYM;

// With the version flag, a null attribute and size 0 the call makes no ruleset and returns the
// version; an error counts as 0.
int landlockVersion() {
    long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : static_cast<int>(version);
}

}  // namespace

FileWriteLock lockFileWrites() {
    int version = landlockVersion();
    if (version < 1) return FileWriteLock::notOffered;
    landlock_ruleset_attr ruleset{};
    // The kernel refuses a ruleset with rights it does not know. Version 2 therefore gets REFER
    // but not truncation, which needs 3.
    ruleset.handled_access_fs = writeRights | (version >= 2 ? LANDLOCK_ACCESS_FS_REFER : 0) | (version >= 3 ? truncateRight : 0);
    int rules = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &ruleset, sizeof ruleset, 0));
    if (rules < 0) return FileWriteLock::failed;
    // /dev/null takes what nobody wants to keep (SDL's disk driver plays into it).
    int null = ::open("/dev/null", O_PATH | O_CLOEXEC);
    // If /dev/null cannot be opened, the lock goes on without the exception.
    if (null >= 0) {
        landlock_path_beneath_attr rule{};
        rule.allowed_access = LANDLOCK_ACCESS_FS_WRITE_FILE | (version >= 3 ? truncateRight : 0);
        rule.parent_fd = null;
        ::syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
        ::close(null);
    }
    bool locked = ::syscall(SYS_landlock_restrict_self, rules, 0) == 0;
    ::close(rules);
    return locked ? FileWriteLock::locked : FileWriteLock::failed;
}

}  // namespace vexo::decoding
