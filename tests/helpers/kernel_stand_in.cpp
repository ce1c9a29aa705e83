// Runs a program as on a kernel that lacks part of the decoding helper's
// sandbox, or where a step of it fails: a seccomp filter, inherited by the
// program and its children, makes those calls fail as such a kernel's do.
//   kernel_stand_in no-landlock|no-seccomp|no-sandbox|landlock-fails PROGRAM [ARG...]
#include <seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

bool failCall(scmp_filter_ctx filter, int call, int error) { return seccomp_rule_add(filter, SCMP_ACT_ERRNO(error), call, 0) == 0; }

bool noLandlock(scmp_filter_ctx filter) {
    return failCall(filter, SCMP_SYS(landlock_create_ruleset), ENOSYS) && failCall(filter, SCMP_SYS(landlock_add_rule), ENOSYS) &&
           failCall(filter, SCMP_SYS(landlock_restrict_self), ENOSYS);
}

bool noSeccomp(scmp_filter_ctx filter) {
    return failCall(filter, SCMP_SYS(seccomp), EINVAL) &&
           seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1, SCMP_A0(SCMP_CMP_EQ, PR_GET_SECCOMP)) == 0 &&
           seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1, SCMP_A0(SCMP_CMP_EQ, PR_SET_SECCOMP)) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: kernel_stand_in no-landlock|no-seccomp|no-sandbox|landlock-fails PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    std::string mode = argv[1];
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    bool built = filter != nullptr;
    if (mode == "no-landlock" || mode == "no-sandbox") built = built && noLandlock(filter);
    if (mode == "no-seccomp" || mode == "no-sandbox") built = built && noSeccomp(filter);
    if (mode == "landlock-fails") built = built && failCall(filter, SCMP_SYS(landlock_restrict_self), EPERM);
    if (!built || seccomp_load(filter) != 0) {
        std::fputs("kernel_stand_in: the filter could not be set\n", stderr);
        return 2;
    }
    execv(argv[2], argv + 2);
    std::perror("kernel_stand_in");
    return 2;
}
