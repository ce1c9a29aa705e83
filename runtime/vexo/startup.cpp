/*
 * Runs the interpreter from process start to the end of the script. runMain first sets up the host
 * services and the session, then looks at the end of its own executable for a script bound to it,
 * and otherwise takes the script named on the command line. It changes to the script's directory,
 * prepares the Lua state, runs the script and closes the state. The file-level variables carry the
 * results between these steps, and luaState also tells the signal path whether there is a state to
 * interrupt.
 */
#include "vexo/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <lua.hpp>

#include "debugger/debugger.h"
#include "engine/capture.h"
#include "engine/resume.h"
#include "engine/frame_limit.h"
#include "engine/scaled_screen.h"
#include "host/arguments.h"
#include "host/console.h"
#include "host/end_signals.h"
#include "host/input_source.h"
#include "host/random.h"
#include "host/scale_setting.h"
#include "host/session.h"
#include "host/settings.h"
#include "vexo/bound_files.h"
#include "vexo/bound_script.h"
#include "vexo/call_positions.h"
#include "vexo/host_adapter.h"
#include "vexo/error_hints.h"
#include "vexo/lua_clock.h"
#include "vexo/lua_stored_files.h"
#include "vexo/name_hints.h"
#include "vexo/registry.h"

namespace vexo {

namespace {

// The start-up state: written only by the sequence below.
lua_State* luaState = nullptr;
bool boundScript = false;
std::string exePath;
std::string trailer;
// A single space is a valid chunk that does nothing; it is what runs when a bound executable's
// offset lies outside the usable range.
std::string scriptText = " ";
std::string scriptPath;
int64_t scriptOffset = 0;

[[noreturn]] void startupFault(const std::string& message) {
    host::fatalEnd("Error: " + message + "\n", host::faultStatus);
}

std::string runningExecutablePath() {
    std::string path(4096, '\0');
    // readlink adds no terminating null, so the returned count sets the length of the string.
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) startupFault(std::string("cannot find the running executable: ") + std::strerror(errno));
    path.resize(static_cast<std::size_t>(n));
    return path;
}

// Reads the trailer and, for a bound executable, assembles its script.
void readBoundScript() {
    std::FILE* exe = std::fopen(exePath.c_str(), "rb");
    if (!exe) startupFault("cannot open the executable " + exePath + ": " + std::strerror(errno));
    auto fail = [&](const char* what) {
        // The reason is copied before fclose, which may change errno.
        std::string reason = std::strerror(errno);
        std::fclose(exe);
        startupFault(std::string("cannot ") + what + " the executable " + exePath + ": " + reason);
    };

    if (std::fseek(exe, 0, SEEK_END) != 0) fail("seek in");
    long size = std::ftell(exe);
    if (size < 0) fail("seek in");
    // A file no longer than a trailer is read whole, from byte 0.
    long trailerStart = size > static_cast<long>(trailerSize) ? size - static_cast<long>(trailerSize) : 0;
    if (std::fseek(exe, trailerStart, SEEK_SET) != 0) fail("seek in");
    trailer.assign(static_cast<std::size_t>(size - trailerStart), '\0');
    if (std::fread(trailer.data(), 1, trailer.size(), exe) != trailer.size()) fail("read");

    if (isBoundTrailer(trailer)) {
        boundScript = true;
        TrailerOffset field = parseTrailerOffset(trailer);
        if (!field.offset) {
            std::fclose(exe);
            startupFault("the script offset \"" + field.text + "\" of the executable " + exePath + " is not a valid integer");
        }
        long start = *field.offset;
        scriptOffset = start;
        // The region ends with the first byte of the trailer; it never reaches outside the file.
        long end = std::min(trailerStart + 1, size);
        // With the trailer starting at byte 900, end is 901, and a start of 800 reads 101 bytes. A
        // start of 0 or less, or at or past end, leaves the one-space script.
        if (start > 0 && start < end) {
            std::string region(static_cast<std::size_t>(end - start), '\0');
            if (std::fseek(exe, start, SEEK_SET) != 0) fail("seek in");
            if (std::fread(region.data(), 1, region.size(), exe) != region.size()) fail("read");
            scriptText = assembleScript(region);
        }
    }
    std::fclose(exe);
}

constexpr const char* versionLine = "VEXO interpreter 1.6.0";

void printUsage() {
    host::writeLine(versionLine);
    host::writeLine("Usage: vexo[.exe] script.lua");
}

// --help, -h and --version of the plain runtime. A file of that name is a
// script and runs instead.
bool answeredOption(const char* word) {
    std::string_view option = word;
    bool help = option == "--help" || option == "-h";
    if ((!help && option != "--version") || access(word, F_OK) == 0) return false;
    if (help) {
        printUsage();
        host::writeLine(host::helpText());
    } else {
        host::writeLine(versionLine);
    }
    return true;
}

void changeDirectory(const std::string& dir) {
    // A script named without a directory already runs where the runtime was started.
    if (dir.empty()) return;
    if (chdir(dir.c_str()) != 0) startupFault("cannot change to the directory " + dir + ": " + std::strerror(errno));
}

// A named script is opened by its path as given, relative to the directory
// the runtime started in (startDirectory, or -1 when it was not left), then
// runs in its own directory.
int loadNamedScript(lua_State* L, int startDirectory) {
    int scriptDirectory = startDirectory < 0 ? -1 : open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // True only once the start directory has been entered again, so the change back below is made
    // just when it is needed.
    bool returned = scriptDirectory >= 0 && fchdir(startDirectory) == 0;
    int status = luaL_loadfilex(L, scriptPath.c_str(), nullptr);
    if (returned && fchdir(scriptDirectory) != 0)
        startupFault(std::string("cannot return to the script's directory: ") + std::strerror(errno));
    if (scriptDirectory >= 0) close(scriptDirectory);
    return status;
}

// A termination signal stops the script at its next instruction, as Lua's
// own interpreter does for Ctrl-C; the process then ends by the signal.
void endAtSignal(lua_State* L, lua_Debug*) {
    lua_sethook(L, nullptr, 0, 0);
    host::endIfSignalled();
}

// Hooks belong to each Lua thread: the main one, and the coroutine that
// made the last host call, which may be the one running.
void interruptScript() {
    // Calls, returns and a count of one instruction: whichever comes first fires the hook.
    constexpr int everyInstruction = LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT;
    if (luaState) lua_sethook(luaState, endAtSignal, everyInstruction, 1);
    if (lua_State* caller = adapter::callingState; caller && caller != luaState) lua_sethook(caller, endAtSignal, everyInstruction, 1);
}

void printError(lua_State* L) {
    // An error value that is neither string nor number gives null here and prints as an empty
    // line.
    const char* message = lua_tolstring(L, -1, nullptr);
    host::writeLine(message ? message : "");
    if (!lastErrorHint().empty()) host::writeHint(lastErrorHint(), messagePosition(message ? message : ""));
}

}  // namespace

// The final separator stays: "games/demo/main.lua" gives "games/demo/", "/main.lua" gives "/" and
// "main.lua" gives an empty string.
std::string directoryPart(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

int runMain(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "C");
    host::finishOnExit();
    host::installEndSignals();
    host::setScriptInterrupt(interruptScript);

    host::session::setGoingLive(engine::goneLive);
    host::session::start();
    engine::startCapture();
    engine::startFrameLimit();
    engine::startScaling();
    host::seedRandom(host::source::randomSeed());

    boundScript = false;
    exePath = runningExecutablePath();
    scriptText.assign(1, ' ');
    trailer.clear();
    readBoundScript();
    // The setting is looked for in the script text, so this must follow readBoundScript; it is
    // applied only for a bound executable.
    if (auto scale = host::scaleSettingFrom(storedScale(scriptText)); boundScript && scale) engine::setDefaultScale(*scale);

    if (argc < 2 && !boundScript) {
        printUsage();
        return 0;
    }
    // A bound executable leaves these words to its script. argv[1] exists here, since an unbound
    // start without arguments has already returned.
    if (!boundScript && answeredOption(argv[1])) return 0;

    std::string argumentLine;
    for (int i = 0; i < argc; ++i) {
        // The first word is replaced by the executable's real path, and each word is followed by a
        // space: "/opt/vexo game.lua ".
        argumentLine += i == 0 ? exePath : std::string(argv[i]);
        argumentLine += ' ';
    }
    host::setArguments(std::move(argumentLine));
    scriptPath = argc > 1 ? argv[1] : "";

    // Worked out before the directory changes, while a relative scriptPath still refers to the
    // place it was given from.
    debugger::ScriptOrigin origin = debugger::scriptOrigin(boundScript, scriptPath, scriptText, exePath);
    std::string scriptDirectory = directoryPart(boundScript ? exePath : scriptPath);
    int startDirectory = boundScript || scriptDirectory.empty() ? -1 : open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    changeDirectory(scriptDirectory);
    bool storedFiles = boundScript && installBoundFiles(exePath, scriptOffset);

    installCallPositions();
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    luaState = state;
    // A signal that arrived while luaState was null found no state to hook, so it is checked for
    // once the pointer is set.
    host::endIfSignalled();
    // Routing comes after luaL_openlibs because the replacements keep the library's own functions
    // to fall back on.
    if (storedFiles) routeLuaFileReads(luaState);
    if (host::session::mode != host::session::Mode::live) routeLuaClocks(luaState);
    registerScriptFunctions(luaState);
    debugger::attachIfAsked(luaState, std::move(origin));

    int status = boundScript ? luaL_loadstring(luaState, scriptText.c_str()) : loadNamedScript(luaState, startDirectory);
    if (startDirectory >= 0) close(startDirectory);
    // Loading and running share one status, so a syntax error and a runtime error both reach
    // printError with their message on top of the stack.
    if (status == LUA_OK) status = debugger::runScript(luaState, noteErrorHint);
    if (status != LUA_OK) printError(luaState);

    adapter::callingState = nullptr;
    // Both pointers are cleared before lua_close so that a late signal does not set a hook in a
    // state being freed; the local copy is used to close it.
    luaState = nullptr;
    lua_close(state);
    // Comes after lua_close, which runs the remaining finalizers, and these may still call script
    // functions.
    host::session::scriptEnded();
    debugger::scriptFinished();
    return 0;
}

}  // namespace vexo
