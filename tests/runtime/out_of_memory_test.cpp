// A C++ allocation that fails inside a script function ends the program in
// order: one line, status 1, buffered records written, nothing on stderr.
#include <gtest/gtest.h>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

TEST(OutOfMemory, AFailedAllocationEndsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing an allocation";
#endif
    // The string is made first; then the runtime's address space is capped
    // a little above what it uses, so len's copy of the argument cannot be
    // had while Lua itself allocates nothing more.
    RunResult r = runScript(
        "local f = open('records.txt', 'W') fprint(f, 'kept')\n"
        "local s = string.rep('a', 100 * 1024 * 1024)\n"
        "local status = io.open('/proc/self/status'):read('*a')\n"
        "local used = tonumber(status:match('VmSize:%s*(%d+)')) * 1024\n"
        "system(\"sh -c 'prlimit --pid $PPID --as=\" .. (used + 16 * 1024 * 1024) .. \"'\")\n"
        "len(s)\n"
        "print('not reached')\n");
    EXPECT_EQ(r.out, "Error: Out of memory.\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readFile(testDirectory() / "records.txt"), "kept\n");
}

}  // namespace
}  // namespace vexo::test
