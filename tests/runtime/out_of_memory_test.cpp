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
    // A buffered record, then len's copy of a huge string under a capped address space.
    RunResult r = runScript(fixtureScript("out_of_memory", "capped_copy"));
    EXPECT_EQ(r.out, "Error: Out of memory.\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readFile(testDirectory() / "records.txt"), "kept\n");
}

}  // namespace
}  // namespace vexo::test
