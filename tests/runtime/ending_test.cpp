// Every way a run can end finishes its work in order: buffered records reach
// their files, the recording gets its end and replays to the same output, the
// film is a GIF a reader opens, whatever the status. Termination signals end
// the run within a second wherever the script is, through the same steps,
// and the parent sees the signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "gif_reader.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A window with one frame shown, and a buffered record not yet written.
const std::string shown = "openwindow(16, 16, 32, 'ending') cls() fillbox(2, 2, 9, 9) redraw() print(rnd() >= 0)\n";

// Both names are relative, so the recording and the film land in the run's own folder, where
// expectFinished looks for them. A caller may add to the returned options, as the close request
// test does for its display.
RunOptions recordedAndFilmed(const fs::path& dir) {
    RunOptions options = inDirectory(dir);
    options.environment["VEXO_RECORD"] = "run.vexorec";
    options.environment["VEXO_CAPTURE"] = "run.gif";
    return options;
}

// The film holds the frame shown; the recording replays headless to the same
// output and status.
void expectFinished(const fs::path& dir, const RunResult& live, const std::string& name) {
    GifFilm film = readGif(dir / "run.gif");
    // This assertion returns from this helper only. A case with an empty film skips its replay,
    // and the caller goes on with its next case.
    ASSERT_FALSE(film.frames.empty()) << name;
    EXPECT_EQ(film.width, 16) << name;
    // The replay gets fresh options rather than those of recordedAndFilmed, so it neither asks for
    // a new recording over the one it reads nor films again.
    RunOptions replay = inDirectory(dir);
    replay.environment["VEXO_REPLAY"] = "run.vexorec";
    RunResult again = runProgram(vexoBinary, {"g.lua"}, replay);
    EXPECT_EQ(again.out, live.out) << name;
    EXPECT_EQ(again.status, live.status) << name;
}

// Each case runs in a folder of its own. The script never closes or flushes its record, so the
// line can reach kept.txt only through the way the run ends.
TEST(Ending, EveryEndFinishesRecordsRecordingAndFilm) {
    struct Case {
        const char* name;
        std::string script;
        std::string out;
        int status;
    } cases[] = {
        {"the script's end", "print('done')\n", "true\ndone\n", 0},
        {"os.exit", "print('leaving') os.exit(3)\n", "true\nleaving\n", 3},
        {"os.exit closing the state", "print('leaving') os.exit(true, true)\n", "true\nleaving\n", 0},
        {"an engine error", "openwindow(16, 16, 32, '')\n", "true\nError: Can not open two windows at same time.\n", 0},
        {"a Lua error", "error('boom')\n", "true\ng.lua:3: boom\n", 0},
        {"a refused write at the end", "local f = open('/dev/full', 'W') fprint(f, 'lost')\n",
         "true\nI/O error on file 2 (/dev/full): write failed: No space left on device\n", 1},
    };
    for (const Case& c : cases) {
        fs::path dir = testDirectory() / c.name;
        fs::create_directories(dir);
        writeFile(dir / "g.lua", shown + "local records = open('kept.txt', 'W') fprint(records, 'kept')\n" + c.script);
        // The refused write's file is the second one opened.
        RunResult live = runProgram(vexoBinary, {"g.lua"}, recordedAndFilmed(dir));
        EXPECT_EQ(live.out, c.out) << c.name;
        EXPECT_EQ(live.status, c.status) << c.name;
        // Read before expectFinished, whose replay runs the same script in the same folder and so
        // opens this file again.
        EXPECT_EQ(readFile(dir / "kept.txt"), "kept\n") << c.name;
        expectFinished(dir, live, c.name);
    }
}

TEST(Ending, OutOfMemoryFinishesRecordingAndFilm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing an allocation";
#endif
    fs::path dir = testDirectory();
    // The order matters: the 100 MiB string is made first, then the address space is capped at 16
    // MiB above what is in use. VmSize is given in kB, hence the factor of 1024. With the cap set
    // first, the string itself would not fit, and the failure would come from string.rep instead
    // of len.
    writeFile(dir / "g.lua", shown +
                                 "local s = string.rep('a', 100 * 1024 * 1024)\n"
                                 "local status = io.open('/proc/self/status'):read('*a')\n"
                                 "local used = tonumber(status:match('VmSize:%s*(%d+)')) * 1024\n"
                                 "system(\"sh -c 'prlimit --pid $PPID --as=\" .. (used + 16 * 1024 * 1024) .. \"'\")\n"
                                 "len(s)\n");
    RunResult live = runProgram(vexoBinary, {"g.lua"}, recordedAndFilmed(dir));
    EXPECT_EQ(live.out, "true\nError: Out of memory.\n");
    EXPECT_EQ(live.status, 1);
    GifFilm film = readGif(dir / "run.gif");
    EXPECT_FALSE(film.frames.empty());
    RunOptions replay = inDirectory(dir);
    // The replay is spelled out here because only its output is compared, while expectFinished
    // would also require the same status.
    replay.environment["VEXO_REPLAY"] = "run.vexorec";
    RunResult again = runProgram(vexoBinary, {"g.lua"}, replay);
    EXPECT_EQ(again.out, live.out);
}

TEST(Ending, ACloseRequestFinishesRecordingAndFilm) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    fs::path dir = testDirectory();
    // The search matches the title that the shared first line gives the window, and waits up to 5
    // s for it to be visible. The newline is cut from its answer so that the window's number can
    // be passed on as an argument. The closing loop has no end of its own, so only the request can
    // end the run before the time limit.
    writeFile(dir / "g.lua", shown +
                                 "local win = system('timeout 5 xdotool search --sync --onlyvisible --name ^ending$'):gsub('\\n', '')\n"
                                 "system('" + std::string(SEND_CLOSE_REQUEST) + " ' .. win)\n"
                                 "while true do getkey() wait(5) end\n");
    RunOptions options = recordedAndFilmed(dir);
    // The display is set for the live run alone; the replay builds its own options and does
    // without it.
    options.environment["DISPLAY"] = x.display();
    options.environment["SDL_VIDEODRIVER"] = "x11";
    options.timeLimitSeconds = 30;
    RunResult live = runProgram(vexoBinary, {"g.lua"}, options);
    EXPECT_EQ(live.out, "true\n");
    EXPECT_EQ(live.status, 0);
    expectFinished(dir, live, "close request");
}

// Starts the runtime on dir/g.lua with its own process group, standard output
// to out.txt, and waits until the script has printed its ready line.
pid_t startUntilReady(const std::string& program, const fs::path& dir, const std::vector<std::string>& variables) {
    pid_t pid = startInOwnGroup(program, {(dir / "g.lua").string()}, variables, dir / "out.txt");
    auto until = Clock::now() + std::chrono::seconds(20);
    // Running out of time is not reported here: the pid is returned all the same, and the caller's
    // check of out.txt then fails.
    while (readFile(dir / "out.txt").find("ready") == std::string::npos && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into the wait
    return pid;
}

TEST(Ending, TerminationSignalsEndInOrderWhereverTheScriptIs) {
    const std::string hang = (fixtures / "hostile" / "stand-in-hang.dat").string();
    // Each script must still be busy when the signal arrives, after the 300 ms pause. One that
    // finished earlier would print "not reached" and fail the output check.
    struct Place {
        const char* name;
        std::string script;
    } places[] = {
        {"computing", "local n = 0 while true do n = n + 1 end\n"},
        {"computing in a coroutine", "coroutine.wrap(function() cls() local n = 0 while true do n = n + 1 end end)()\n"},
        {"in wait", "wait(20000)\n"},
        {"in sync", "setframetimer(1) sync() sync() sync()\n"},
        {"in a load", "loadimage('" + hang + "')\n"},
    };
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        for (const Place& place : places) {
            std::string name = std::string(place.name) + " / " + strsignal(signalNumber);
            // The signal's number keeps the folders apart, so no run finds the files of another:
            // "in wait" under SIGTERM, 15 on Linux, uses "in wait15".
            fs::path dir = testDirectory() / (std::string(place.name) + std::to_string(signalNumber));
            fs::create_directories(dir);
            // The flush sends the ready line to out.txt, where startUntilReady polls for it; the
            // thousand records are left for the ending to finish.
            writeFile(dir / "g.lua", shown +
                                         "local f = open('lines.txt', 'W')\n"
                                         "for i = 1, 1000 do fprint(f, 'line ' .. i .. ' of a thousand') end\n"
                                         "print('ready') io.flush()\n" + place.script + "print('not reached')\n");
            pid_t pid = startUntilReady(standInBinary, dir,
                                        {"VEXO_RECORD=" + (dir / "run.vexorec").string(), "VEXO_CAPTURE=" + (dir / "run.gif").string()});
            auto sent = Clock::now();
            if (signalNumber == SIGINT) kill(-pid, SIGINT);  // Ctrl-C reaches the whole group
            else kill(pid, signalNumber);
            int status = 0;
            // Polling keeps a runtime that ignores the signal from blocking the test. After 10 s
            // status is still 0, which does not count as ended by a signal, so the checks below
            // fail.
            while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - sent < std::chrono::seconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_LT(std::chrono::duration<double>(Clock::now() - sent).count(), 1.0) << name;
            // The process must really die of the signal; an ordinary exit with a status such as
            // 143 (128 + 15) would not pass.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << name;
            EXPECT_EQ(readFile(dir / "out.txt"), "true\nready\n") << name;
            std::string lines = readFile(dir / "lines.txt");
            // The count shows that no line was lost, and the ending that the last one was not cut.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1000) << name;
            EXPECT_TRUE(lines.ends_with("line 1000 of a thousand\n")) << name;
            EXPECT_FALSE(readGif(dir / "run.gif").frames.empty()) << name;
            // The recording is whole: replayed, it gives the same output up
            // to where the run was stopped, and is not refused.
            RunOptions replay = inDirectory(dir);
            replay.environment["VEXO_REPLAY"] = (dir / "run.vexorec").string();
            // The place's script may never end by itself in the replay, so the time limit stops
            // it. That is why only the start of the output is compared, and no status.
            replay.timeLimitSeconds = 1;
            RunResult again = runProgram(standInBinary, {"g.lua"}, replay);
            EXPECT_TRUE(again.out.starts_with("true\nready\n")) << name << ": " << again.out;
            EXPECT_EQ(again.out.find("Error: " + (dir / "run.vexorec").string()), std::string::npos) << name << ": " << again.out;
        }
    }
}

}  // namespace
}  // namespace vexo::test
