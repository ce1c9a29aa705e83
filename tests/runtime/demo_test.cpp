// The demo game that `make run` starts runs and ends cleanly.
#include <gtest/gtest.h>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

TEST(Demo, RunsAFewFramesAndEnds) {
    std::filesystem::path demo = fixtures / ".." / ".." / "examples" / "demo.lua";
    RunOptions options;
    options.environment["VEXO_FRAME_LIMIT"] = "5";
    RunResult r = runProgram(vexoBinary, {demo.string()}, options);
    EXPECT_EQ(r.out, "Thanks for watching.\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace vexo::test
