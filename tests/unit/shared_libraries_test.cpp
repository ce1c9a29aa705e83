/*
 * Tests the choice of shared libraries to ship with a program, using a made-up dependency graph in
 * place of real files. The walk gets its data from a soname-to-file map and a lookup function, so
 * no library has to be installed. The list of desktop libraries and the reading of ldd output are
 * tested separately.
 */
#include <gtest/gtest.h>

#include "shared_libraries.h"

namespace fusetool {
namespace {

// A dependency graph by file: what each library file needs.
const std::map<std::string, std::vector<std::string>> graph = {
    {"/l/vexo", {"liblua.so.0", "libSDL.so.0", "libc.so.6"}},
    {"/l/liblua.so.0", {"libc.so.6", "libm.so.6"}},
    {"/l/libSDL.so.0", {"libX11.so.6", "libpulse.so.0", "libcaca.so.0", "libc.so.6"}},
    {"/l/libcaca.so.0", {"libslang.so.2", "libz.so.1"}},
    {"/l/libslang.so.2", {"libc.so.6"}},
    {"/l/libfreeimage.so.3", {"libstdc++.so.6", "libraw.so.20", "libcaca.so.0"}},
    {"/l/libraw.so.20", {"libgomp.so.1"}},
    {"/l/libgomp.so.1", {}},
    // Reached only through libraries a desktop has: never followed.
    {"/l/libX11.so.6", {"libxcb.so.1", "libonlyx.so.1"}},
    {"/l/libpulse.so.0", {"libsndfile.so.1"}},
};

// A file without an entry in the graph needs nothing, so the walk ends there.
std::vector<std::string> neededIn(const std::string& file) {
    auto found = graph.find(file);
    return found == graph.end() ? std::vector<std::string>() : found->second;
}

TEST(SharedLibraries, CarriedAreTheReachedOnesLessWhatADesktopHas) {
    std::map<std::string, std::string> where;
    // Cuts off the three characters of "/l/", which leaves the soname as the key.
    for (const auto& [file, needed] : graph) where.emplace(file.substr(3), file);
    std::map<std::string, std::string> carried = librariesToCarry({"liblua.so.0", "libSDL.so.0", "libc.so.6", "libfreeimage.so.3"}, where, neededIn);
    std::map<std::string, std::string> expected = {
        {"libSDL.so.0", "/l/libSDL.so.0"},     {"libcaca.so.0", "/l/libcaca.so.0"},
        {"libfreeimage.so.3", "/l/libfreeimage.so.3"}, {"libgomp.so.1", "/l/libgomp.so.1"},
        {"liblua.so.0", "/l/liblua.so.0"},     {"libraw.so.20", "/l/libraw.so.20"},
        {"libslang.so.2", "/l/libslang.so.2"},
    };
    // libcaca is reached from two libraries but carried once, and libslang comes in only through
    // it. libX11 and libpulse have files in the map too, yet neither they nor what they need may
    // appear.
    EXPECT_EQ(carried, expected);
}

TEST(SharedLibraries, DesktopLibraries) {
    for (const char* soname : {"libc.so.6", "ld-linux-x86-64.so.2", "libstdc++.so.6", "libX11.so.6", "libxcb.so.1",
                               "libGL.so.1", "libasound.so.2", "libpulse-simple.so.0", "libsystemd.so.0", "libz.so.1"})
        EXPECT_TRUE(desktopHasLibrary(soname)) << soname;
    // Near relatives of desktop libraries are not covered by them: libXcursor is refused although
    // libX11 is accepted.
    for (const char* soname : {"libSDL-1.2.so.0", "liblua5.2.so.0", "libXcursor.so.1", "libxkbcommon.so.0", "libffi.so.8",
                               "libfreeimage.so.3", "libsndfile.so.1"})
        EXPECT_FALSE(desktopHasLibrary(soname)) << soname;
}

TEST(SharedLibraries, LddOutputGivesTheFileOfEachSoname) {
    // Only the second line gives an entry. The first and last have no arrow, and the third has an
    // arrow but no file.
    std::map<std::string, std::string> where = parseLdd(
        "\tlinux-vdso.so.1 (0x00007ffd5b5f2000)\n"
        "\tliblua5.2.so.0 => /lib/x86_64-linux-gnu/liblua5.2.so.0 (0x00007f1c)\n"
        "\tlibmissing.so.1 => not found\n"
        "\t/lib64/ld-linux-x86-64.so.2 (0x00007f1d)\n");
    EXPECT_EQ(where, (std::map<std::string, std::string>{{"liblua5.2.so.0", "/lib/x86_64-linux-gnu/liblua5.2.so.0"}}));
}

}  // namespace
}  // namespace fusetool
