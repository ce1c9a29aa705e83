// An operation that throws ends the process in order at the adapter: one
// "Error: ..." line on standard output, status 1, buffered file records
// written, nothing on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>

#include <lua.hpp>

#include "host/files.h"
#include "vexo/host_adapter.h"

namespace vexo {
namespace {

int32_t failingOperation(int32_t kind) {
    if (kind == 1) throw std::bad_alloc();
    throw std::runtime_error("the operation failed");
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the script with fail(kind) registered, standard output going to
// outPath; never returns when fail ends the process.
void runWithFailingOperation(const std::filesystem::path& outPath, const std::string& script) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) std::_Exit(90);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "fail", (hostFunction<failingOperation, "fail(kind)">));
    lua_register(L, "open", (hostFunction<host::open, "open(name, mode)">));
    lua_register(L, "fprint", (hostFunction<host::fprint, "fprint(file, text)">));
    if (luaL_dostring(L, script.c_str()) != LUA_OK) std::_Exit(91);
    std::_Exit(92);
}

TEST(ExceptionBoundary, AnEscapingExceptionEndsWithOneLine) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "exception_boundary";
    std::filesystem::create_directories(dir);
    struct Case {
        int kind;
        const char* line;
    } cases[] = {
        {1, "Error: Out of memory.\n"},
        {2, "Error: the operation failed\n"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path outPath = dir / "out.txt", records = dir / "records.txt";
        const std::string script = "local f = open('" + records.string() + "', 'W')\n"
                                   "fprint(f, 'kept')\n"
                                   "pcall(fail, " + std::to_string(c.kind) + ")\n"
                                   "print('not reached')\n";
        // The empty pattern on standard error matches only nothing at all.
        EXPECT_EXIT(runWithFailingOperation(outPath, script), ::testing::ExitedWithCode(1), "^$") << c.line;
        EXPECT_EQ(contents(outPath), c.line);
        EXPECT_EQ(contents(records), "kept\n") << c.line;
    }
}

}  // namespace
}  // namespace vexo
