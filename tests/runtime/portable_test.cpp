// fusetool --portable: the folder with the bound game, the libraries it
// needs and a README, and its tarball. Whether it runs without the
// libraries installed is tests/package/test-portable's part (clean roots).
#include <gtest/gtest.h>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

TEST(Portable, FolderHoldsTheGameItsLibrariesAndAReadme) {
    fs::path dir = testDirectory();
    writeFile(dir / "src" / "shooter.lua",
              "print(io.open('level.txt'):read('*l'))\n"
              "print('[' .. system('/usr/bin/printenv LD_LIBRARY_PATH') .. ']')\n");
    writeFile(dir / "src" / "level.txt", "level one\n");
    RunResult r = runProgram(fusetoolBinary, {"--portable", vexoBinary, (dir / "src/shooter.lua").string(), (dir / "out").string(), "level.txt"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.rfind("Built " + (dir / "out").string() + " (", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" and " + (dir / "out").string() + ".tar.gz\n"), std::string::npos) << r.out;

    const fs::path game = dir / "out" / "shooter";
    RunResult played = runProgram(game.string(), {}, inDirectory("/"));
    EXPECT_EQ(played.out, "level one\n[]\n");
    for (const char* soname : {"liblua5.2.so.0", "libSDL-1.2.so.0", "libfreeimage.so.3", "libnetpbm.so.11"})
        EXPECT_TRUE(fs::exists(dir / "out" / "lib" / soname)) << soname;
    for (const char* soname : {"libc.so.6", "libX11.so.6", "libasound.so.2", "libpulse.so.0"})
        EXPECT_FALSE(fs::exists(dir / "out" / "lib" / soname)) << soname;
    // The game and the libraries find the carried libraries first.
    RunResult linked = runProgram("/usr/bin/ldd", {game.string()});
    EXPECT_NE(linked.out.find("liblua5.2.so.0 => " + (dir / "out" / "lib").string() + "/liblua5.2.so.0"), std::string::npos)
        << linked.out;
    RunResult readme = runProgram("/bin/cat", {(dir / "out" / "README.txt").string()});
    EXPECT_NE(readme.out.find("./shooter"), std::string::npos) << readme.out;
    RunResult packed = runProgram("/bin/tar", {"-tzf", (dir / "out.tar.gz").string()});
    EXPECT_NE(packed.out.find("out/shooter\n"), std::string::npos) << packed.out;
    EXPECT_NE(packed.out.find("out/lib/liblua5.2.so.0\n"), std::string::npos) << packed.out;

    // A folder that is there already is left as it is.
    r = runProgram(fusetoolBinary, {"--portable", vexoBinary, (dir / "src/shooter.lua").string(), (dir / "out").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "fusetool: " + (dir / "out").string() + " exists already: remove it or name another folder\n");
    EXPECT_EQ(runProgram(game.string(), {}).out, "level one\n[]\n");
    for (auto& entry : fs::directory_iterator(dir)) EXPECT_TRUE(entry.path().filename() == "src" || entry.path().filename().string().rfind("out", 0) == 0) << entry.path();
}

}  // namespace
}  // namespace vexo::test
