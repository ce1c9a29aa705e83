// Calls the registered script functions, in any order, with argument lists
// drawn from nil, booleans, tables, functions, coroutines, NaN, infinities,
// 2^31, 2^63, -0.0, huge, empty and zero-byte strings, live, freed and
// foreign handles, the results of earlier calls and numbers and strings of
// the input's own.
//
// Many calls end the process by design (engine errors, file faults), so each
// input runs in a child process forked for it. The child hands its coverage
// counters back through shared memory, so libFuzzer learns from what it did;
// the parent aborts, and so keeps the input, when the child was ended by a
// signal, by a sanitizer report, or in any way but returning or exit().
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>
#include <lua.hpp>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "coverage_counters.h"
#include "decoding/service.h"
#include "fuzz_check.h"
#include "vexo/registry.h"

namespace {

namespace fs = std::filesystem;

// Functions left out: those that wait by design (for time, a frame, a key or
// a typed line) and system, which would run whatever program its argument
// names.
const std::set<std::string> leftOut = {"wait", "sync", "inkey", "input", "bmpinput", "monoinput", "system"};

// The values every input starts from, made by the script functions
// themselves where they are handles. Strings of the input's own cannot name
// a path outside the working directory (no "/", no "."), and the only file
// names here are those of the scratch directory.
const char* const prelude = R"lua(
local window = ...
pool = {n = 0}
local function add(value) pool.n = pool.n + 1 pool[pool.n] = value end
add(nil) add(true) add(false) add({}) add({1, 2, x = 3}) add(print) add(function() end)
add(coroutine.create(function() end))
add(0/0) add(1/0) add(-1/0) add(2^31) add(-2^31) add(2^31 - 1) add(2^32) add(2^63) add(-2^63)
add(-0.0) add(0) add(1) add(-1) add(0.5) add(3) add(8) add(16) add(255) add(40000) add(1e300)
add("") add(string.rep("x", 100000)) add("ab\0cd") add("\0") add("r") add("w") add("a")
add(" 12.5e3 ") add("picture.png") add("tone.ogg") add("missing.png") add("data") add(".")
add(io.stdout)
if window then
  openwindow(64, 48, 32, "fuzz")
  cls()
  add(createimage(16, 16))
  local freed = createimage(8, 8)
  freeimage(freed)
  add(freed)
  add(loadsound("tone.ogg"))
  add(loadmusic("tone.ogg"))
end
)lua";

constexpr int callsPerInput = 32;
constexpr int largestPool = 160;
const char* const fixtureNames[] = {"picture.png", "tone.ogg"};

struct ChildReport {
    volatile int finished;         // returned from the calls
    volatile int exited;           // ended by exit(), as the runtime ends
    volatile int sanitizerReport;  // a sanitizer found a fault
};

ChildReport* report = nullptr;
uint8_t* counters = nullptr;
uint8_t* counterCopy = nullptr;
size_t counterCount = 0;
std::vector<const vexo::ScriptFunction*> functions;
fs::path scratch;

void handBackCoverage() {
    if (counterCount) std::memcpy(counterCopy, counters, counterCount);
}

void noteExit() {
    std::fflush(stdout);
    handBackCoverage();
    report->exited = 1;
    _exit(0);
}

void noteSanitizerReport() { report->sanitizerReport = 1; }

void pushPoolValue(lua_State* L, int index) {
    lua_getglobal(L, "pool");
    lua_rawgeti(L, -1, index);
    lua_remove(L, -2);
}

void pushGeneratedValue(lua_State* L, FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: lua_pushinteger(L, input.ConsumeIntegralInRange(-4, 68)); break;
        case 1: lua_pushnumber(L, input.ConsumeIntegral<int32_t>()); break;
        case 2: lua_pushnumber(L, input.ConsumeFloatingPoint<double>()); break;
        default: {
            std::string text = input.ConsumeRandomLengthString(24);
            for (char& c : text)
                if (c == '/' || c == '.') c = '_';
            lua_pushlstring(L, text.data(), text.size());
        }
    }
}

int poolCount(lua_State* L) {
    lua_getglobal(L, "pool");
    lua_getfield(L, -1, "n");
    const int count = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 2);
    return count;
}

void runCalls(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    vexo::registerScriptFunctions(L);
    FUZZ_REQUIRE(luaL_loadstring(L, prelude) == LUA_OK);
    lua_pushboolean(L, input.ConsumeIntegralInRange(0, 15) != 0);
    FUZZ_REQUIRE(lua_pcall(L, 1, 0, 0) == LUA_OK);

    for (int call = 0; call < callsPerInput && input.remaining_bytes() > 0; ++call) {
        const vexo::ScriptFunction& f = *functions[input.ConsumeIntegralInRange<size_t>(0, functions.size() - 1)];
        int count = f.parameterCount;
        if (input.ConsumeIntegralInRange(0, 7) == 0) count = input.ConsumeIntegralInRange(0, 8);
        const int values = poolCount(L);

        const int base = lua_gettop(L);
        lua_pushcfunction(L, f.function);
        for (int a = 0; a < count; ++a) {
            const int pick = input.ConsumeIntegralInRange(0, values + 3);
            if (pick < values) pushPoolValue(L, pick + 1);
            else pushGeneratedValue(L, input);
        }
        lua_pcall(L, count, LUA_MULTRET, 0);

        // Results join the values later calls draw from.
        const int results = lua_gettop(L);
        lua_getglobal(L, "pool");
        for (int r = base + 1, n = values; r <= results && n < largestPool; ++r) {
            lua_pushvalue(L, r);
            lua_rawseti(L, -2, ++n);
            lua_pushinteger(L, n);
            lua_setfield(L, -2, "n");
        }
        lua_settop(L, base);
    }
    lua_close(L);
}

// Files and folders the calls made are removed, so every input starts alike.
void cleanScratch() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch, error)) {
        const std::string name = entry.path().filename().string();
        if (name != fixtureNames[0] && name != fixtureNames[1]) fs::remove_all(entry.path(), error);
    }
}

void removeScratch() {
    std::error_code error;
    fs::remove_all(scratch, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The runtime starts its decoding helper from its own executable, which
    // here is this one.
    if (vexo::decoding::isDecodingHelper(*argc, *argv)) std::exit(vexo::decoding::serveDecoding(*argc, *argv));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The disk driver into /dev/null with a short delay: closing the dummy
    // driver waits out a whole buffer's worth of its pretended playing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    for (const vexo::ScriptFunction& f : vexo::scriptFunctions())
        if (!leftOut.contains(f.name)) functions.push_back(&f);

    char name[] = "/tmp/vexo-script-fuzz-XXXXXX";
    FUZZ_REQUIRE(mkdtemp(name));
    scratch = name;
    for (const char* fixture : fixtureNames) {
        const fs::path source = fs::path(VEXO_FIXTURES) / (std::string(fixture).ends_with(".ogg") ? "sound" : "images") / fixture;
        fs::copy_file(source, scratch / fixture);
    }
    std::atexit(removeScratch);

    counters = vexo::fuzz::coverageCountersBegin();
    counterCount = static_cast<size_t>(vexo::fuzz::coverageCountersEnd() - counters);
    void* shared = mmap(nullptr, sizeof(ChildReport) + counterCount, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    FUZZ_REQUIRE(shared != MAP_FAILED);
    report = static_cast<ChildReport*>(shared);
    counterCopy = static_cast<uint8_t*>(shared) + sizeof(ChildReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    *report = ChildReport{};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    FUZZ_REQUIRE(child >= 0);
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        __sanitizer_set_death_callback(noteSanitizerReport);
        std::atexit(noteExit);
        FUZZ_REQUIRE(chdir(scratch.c_str()) == 0);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        runCalls(data, size);
        handBackCoverage();
        report->finished = 1;
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (report->sanitizerReport || !WIFEXITED(status) || !(report->finished || report->exited)) {
        std::fprintf(stderr, "the calls ended the process abnormally: %s %d%s\n", WIFSIGNALED(status) ? "signal" : "status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), report->sanitizerReport ? ", sanitizer report" : "");
        std::abort();
    }
    if (counterCount) std::memcpy(counters, counterCopy, counterCount);
    cleanScratch();
    return 0;
}
