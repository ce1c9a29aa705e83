#include "decoding/landlock.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include "decoding/protocol.h"

namespace vexo::decoding {

namespace {

// The rights by the Landlock version that brought them; the system's
// header may be older than the kernel, so they are spelled out here.
namespace fs {
constexpr uint64_t writeFile = 1 << 1, readFile = 1 << 2, readDir = 1 << 3;
constexpr uint64_t firstVersion = (uint64_t{1} << 13) - 1;  // execute .. make symlink
constexpr uint64_t refer = 1 << 13;                        // version 2
constexpr uint64_t truncate = 1 << 14;                     // version 3
constexpr uint64_t ioctlDevice = 1 << 15;                  // version 5
}  // namespace fs
constexpr uint64_t netBindTcp = 1 << 0, netConnectTcp = 1 << 1;                // version 4
constexpr uint64_t scopeAbstractSocket = 1 << 0, scopeSignal = 1 << 1;        // version 6

// landlock_ruleset_attr as of version 6.
struct RulesetAttributes {
    uint64_t handledFs;
    uint64_t handledNet;
    uint64_t scoped;
};

int landlockAbi() {
    long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : static_cast<int>(version);
}

// Allows the rights (of those handled) beneath the path, when it exists.
void allowBeneath(int rules, const char* path, uint64_t rights, uint64_t handled) {
    int parent = ::open(path, O_PATH | O_CLOEXEC);
    if (parent < 0) return;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = rights & handled;
    rule.parent_fd = parent;
    ::syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
    ::close(parent);
}

// Where SDL_mixer's MIDI player looks for its configuration and instruments,
// read while music is decoded.
constexpr const char* midiInstruments[] = {"/etc/timidity",          "/etc/timidity.cfg",      "/usr/share/timidity",
                                           "/usr/local/lib/timidity", "/usr/local/share/timidity", "/usr/share/sounds/sf2",
                                           "/usr/share/sounds/sf3",  "/usr/share/midi"};

}  // namespace

LandlockResult restrictWithLandlock() {
    LandlockResult result{landlockAbi(), false};
    if (result.abi < 1) return result;
    RulesetAttributes attributes{};
    attributes.handledFs = fs::firstVersion | (result.abi >= 2 ? fs::refer : 0) | (result.abi >= 3 ? fs::truncate : 0) |
                           (result.abi >= 5 ? fs::ioctlDevice : 0);
    if (result.abi >= 4) attributes.handledNet = netBindTcp | netConnectTcp;
    if (result.abi >= 6) attributes.scoped = scopeAbstractSocket | scopeSignal;
    int rules = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (rules < 0) return result;
    // /dev/null takes what nobody wants to keep (SDL's disk driver plays into it).
    allowBeneath(rules, "/dev/null", fs::writeFile | fs::truncate, attributes.handledFs);
    for (const char* path : midiInstruments) allowBeneath(rules, path, fs::readFile | fs::readDir, attributes.handledFs);
    // The sanitizers read the process's own maps and memory use.
    if (sanitizerBuild) allowBeneath(rules, "/proc/self", fs::readFile | fs::readDir, attributes.handledFs);
    result.restricted = ::syscall(SYS_landlock_restrict_self, rules, 0) == 0;
    ::close(rules);
    return result;
}

}  // namespace vexo::decoding
