// Record and replay: a session played with real input on a private X server
// replays headless to the same output and the same last frame; a replay that
// leaves the recorded path stops naming the frame; damaged, cut and foreign
// files are refused with one line, also under random mutation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <random>

#include "gif_reader.h"
#include "host/session_format.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

const fs::path replayFixtures = fixtures / "replay";

// Builds the options for a run with one extra environment variable. Callers that read or write
// files by relative name add the working directory themselves.
RunOptions withVariable(const std::string& name, const std::string& value) {
    RunOptions options;
    options.environment[name] = value;
    return options;
}

// A headless game loop: frames, key polls, the frame timer, rnd and the clock.
std::string loopScript(int frames, int extraTickAt = 0) {
    // The first line prints a random number and the length of the clock string, so both sources
    // are in the recording before the first frame. With extraTickAt at 0 the extra timerticks() is
    // not reached, since i starts at 1; with 4 it asks for one more tick count in the fourth
    // frame, ahead of that frame's key poll.
    return "openwindow(32, 24, 32, '') print(rnd(), #time())\n"
           "for i = 1, " + std::to_string(frames) + " do\n"
           "  if i == " + std::to_string(extraTickAt) + " then timerticks() end\n"
           "  getkey() cls() fillbox(i, i, i + 4, i + 4) print(i, timeleft() >= 0) sync()\n"
           "end\n";
}

// Records the loop headless and returns the session file's bytes.
std::string recordedLoop(const fs::path& dir) {
    // The recording name is relative, so the file lands in dir, where replayScript later looks for
    // it. The six frames matter to the callers: the divergence cases count on the recording
    // running out after frame 6.
    RunOptions options = withVariable("VEXO_RECORD", "loop.vexorec");
    options.workingDirectory = dir;
    RunResult r = runScript(loopScript(6), {}, options);
    EXPECT_EQ(r.status, 0);
    return readFile(dir / "loop.vexorec");
}

// The file name is handed on as given, because the refusal messages repeat it and the tests
// compare them word for word.
RunResult replayScript(const std::string& script, const std::string& file, const fs::path& dir) {
    RunOptions options = withVariable("VEXO_REPLAY", file);
    options.workingDirectory = dir;
    return runScript(script, {}, options);
}

// The session file with its end entry made again for the bytes before it.
std::string withFreshEnd(std::string body) {
    // The body must come without an end entry. The checksum starts from 0 and covers everything
    // before the end entry, the header too, so an edited body gets past the checksum test and its
    // entries are read.
    return body + host::sessionEnd(host::sessionCrc(0, body));
}

// Bytes the end entry takes at the tail of a session file. Cutting this many off a good recording
// gives the body that withFreshEnd expects, so it must agree with what host::sessionEnd writes.
constexpr std::size_t endSize = 5;

// A game played on the display by play-window.sh: its script, the window's
// title, the player's steps, what the output must show of them, and where
// the game saves its last frame.
struct PlayedSession {
    const char* name;
    fs::path script;
    // Set for the live run and for both replays, so that the game saves its picture to the same
    // path each time.
    std::map<std::string, std::string> environment;
    const char* title;
    std::vector<std::string> steps;
    // Pieces that must occur somewhere in the live output. They show that the player's steps
    // reached the game, which equal outputs alone would not.
    std::vector<std::string> shown;
    std::string lastFrame;
};

TEST(Replay, RecordedOnADisplayReplaysHeadlessToTheSameOutputAndFrame) {
    fs::path dir = testDirectory();
    const PlayedSession sessions[] = {
        // The paddle example, steered with held arrow keys, ended with Escape.
        {"paddle", fixtures / ".." / ".." / "examples" / "paddle.lua", {{"VEXO_FRAME_SHOT", (dir / "paddle.bmp").string()}},
         "VEXO paddle",
         {"keydown Right", "sleep 0.5", "keyup Right", "keydown Shift_L keydown Left", "sleep 0.4", "keyup Left keyup Shift_L",
          "sleep 0.3", "key Escape"},
         {"Score: "},
         (dir / "paddle.bmp").string()},
        // Clicks, a held key, typed letters, Escape, then the close button.
        {"steer", dir / "steer.lua", {}, "steer",
         {"mousemove --window WIN 30 40 mousedown 1", "sleep 0.15", "mouseup 1", "sleep 0.2",
          "mousemove --window WIN 90 20 mousedown 1", "sleep 0.15", "mouseup 1", "keydown Right", "sleep 0.4", "keyup Right",
          "keydown Down", "sleep 0.2", "keyup Down", "type --delay 150 hi", "sleep 0.2", "key Escape", "sleep 0.5", "close"},
         {"star\t30\t40\nstar\t90\t20\n", "typed\th\ntyped\ti\n", "saved\n"},
         (dir / "last.bmp").string()},
    };
    writeFile(dir / "steer.lua", readFile(replayFixtures / "steer.lua"));
    Xvfb x;
    ASSERT_TRUE(x.running());
    for (const auto& session : sessions) {
        std::string recording = std::string(session.name) + ".vexorec";
        RunOptions live = onDisplay(x);
        live.workingDirectory = dir;
        live.environment.insert(session.environment.begin(), session.environment.end());
        live.environment["VEXO_RECORD"] = recording;
        live.environment["SEND_CLOSE_REQUEST"] = SEND_CLOSE_REQUEST;
        // The player runs beside the game.
        std::vector<std::string> args{"-c", "\"$0\" \"$@\" >/dev/null 2>&1 & exec \"$VEXO\" \"$GAME\"",
                                      (replayFixtures / "play-window.sh").string(), session.title};
        args.insert(args.end(), session.steps.begin(), session.steps.end());
        live.environment["VEXO"] = vexoBinary;
        live.environment["GAME"] = session.script.string();
        RunResult played = runProgram("/bin/sh", args, live);
        ASSERT_EQ(played.status, 0) << session.name << ": " << played.out;
        EXPECT_EQ(played.err, "") << session.name;
        for (const auto& shown : session.shown) EXPECT_NE(played.out.find(shown), std::string::npos) << session.name << ": " << played.out;
        std::string liveFrame = readFile(session.lastFrame);
        ASSERT_FALSE(liveFrame.empty()) << session.name;
        if (std::string(session.name) == "paddle") {
            // The arrow keys moved the paddle away from where it starts (x 200).
            RunResult paddle = runScript("openwindow(8, 8, 32, '') local shot = loadimage('paddle.bmp')\n"
                                         "for x = 0, 479 do if imagered(x, 335, shot) == 250 then print(x) break end end\n");
            EXPECT_NE(paddle.out, "") << "no paddle";
            EXPECT_NE(paddle.out, "200\n");
        }

        for (int replay = 1; replay <= 2; ++replay) {
            fs::remove(session.lastFrame);
            RunOptions headless = withVariable("VEXO_REPLAY", recording);
            headless.workingDirectory = dir;
            headless.environment.insert(session.environment.begin(), session.environment.end());
            // The second replay films the session too.
            if (replay == 2) headless.environment["VEXO_CAPTURE"] = std::string(session.name) + ".gif";
            RunResult r = runProgram(vexoBinary, {session.script.string()}, headless);
            EXPECT_EQ(r.out, played.out) << session.name << " replay " << replay;
            EXPECT_EQ(r.status, 0) << session.name << " replay " << replay;
            EXPECT_TRUE(readFile(session.lastFrame) == liveFrame) << session.name << " replay " << replay;
        }
        GifFilm film = readGif(dir / (std::string(session.name) + ".gif"));
        EXPECT_EQ(film.fault, "") << session.name;
        EXPECT_GE(film.frames.size(), 20u) << session.name;
    }
}

TEST(Replay, ALeftPathStopsNamingTheFrame) {
    fs::path dir = testDirectory();
    // Only the file left in dir is needed here, not the returned bytes.
    recordedLoop(dir);
    RunResult same = replayScript(loopScript(6), "loop.vexorec", dir);
    EXPECT_EQ(same.status, 0);
    // The first line holds the random number, which this test does not know, so the comparison
    // starts after the first line break. The six frame lines must match in full.
    EXPECT_EQ(same.out.substr(same.out.find('\n') + 1), "1\ttrue\n2\ttrue\n3\ttrue\n4\ttrue\n5\ttrue\n6\ttrue\n");

    // Each script leaves the recorded path at a known place. Three frames instead of six end the
    // script where the recording goes on with frame 4; seven frames ask for a delay in frame 7,
    // after the recording has run out.
    struct Case {
        std::string script;
        std::string line;
    } cases[] = {
        {loopScript(6, 4), "Error: the replay diverged at frame 4: the script asked for a tick count, the recording holds a delay of 5 ms\n"},
        {loopScript(3), "Error: the replay diverged at frame 4: the script ended, the recording holds a delay of 5 ms\n"},
        {loopScript(7), "Error: the replay diverged at frame 7: the script asked for a delay of 5 ms, the recording has ended\n"},
        {"print(time())", "Error: the replay diverged at frame 1: the script asked for the wall clock, the recording holds the joystick\n"},
    };
    for (const auto& c : cases) {
        RunResult r = replayScript(c.script, "loop.vexorec", dir);
        // Keeps the subtraction below from wrapping round when the output is shorter than the
        // expected line.
        ASSERT_GE(r.out.size(), c.line.size()) << c.script;
        // Only the tail is compared, since the script may have printed a random number and several
        // frames before it diverged.
        EXPECT_EQ(r.out.substr(r.out.size() - c.line.size()), c.line) << c.script;
        EXPECT_EQ(r.status, 1) << c.script;
    }
}

TEST(Replay, LuasOwnClocksReplayToo) {
    // The processor time differs from run to run; a replay gives the recorded one.
    const std::string script =
        "for i = 1, 20000 do local _ = tostring(i) end\n"
        "math.randomseed(os.time() + os.clock() * 1000000)\n"
        "print(os.clock(), math.random(1, 1000000), os.date('%Y') == os.date('%Y', os.time()), os.time() > 0)\n"
        "print(pcall(os.date, {}))\n";
    fs::path dir = testDirectory();
    RunOptions record = withVariable("VEXO_RECORD", "clocks.vexorec");
    record.workingDirectory = dir;
    RunResult recorded = runScript(script, {}, record);
    RunResult replayed = replayScript(script, "clocks.vexorec", dir);
    // The output contains os.clock() and a number drawn from a seed made of both clocks, so it
    // matches only if the replay returns the recorded values.
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(replayed.status, 0);
    // Lua's own functions still behave as they do without a session.
    RunResult plain = runScript(script);
    std::string argumentError = "false\tbad argument #1 to 'os.date' (string expected, got table)\n";
    EXPECT_NE(plain.out.find(argumentError), std::string::npos) << plain.out;
    // The two comparisons end the first printed line and the pcall result follows at once, so this
    // one search checks both lines and their order.
    EXPECT_NE(replayed.out.find("\ttrue\ttrue\n" + argumentError), std::string::npos) << replayed.out;
}

TEST(Replay, DamagedCutAndForeignFilesAreRefusedWithOneLine) {
    fs::path dir = testDirectory();
    std::string good = recordedLoop(dir);
    ASSERT_GT(good.size(), 40u);
    std::string body = good.substr(0, good.size() - endSize);
    std::string otherVersion = good;
    otherVersion[7] = 2;
    // A cut whose fifth byte from the end happens to be the end entry's kind
    // (a recorded tick count can end in it) reads as a bad checksum instead:
    // the cut goes one byte further there.
    std::size_t half = good.size() / 2;
    while (static_cast<uint8_t>(good[half - endSize]) == static_cast<uint8_t>(host::EntryKind::end)) ++half;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    fs::create_directories(dir / "folder");
    struct Case {
        const char* name;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"empty", "", "is not a VEXO recording"},
        {"a script", "print('hello')\n", "is not a VEXO recording"},
        {"a picture", readFile(fixtures / "images" / "picture.bmp"), "is not a VEXO recording"},
        {"only the mark", "VEXOREC", "is damaged (it ends after its first bytes)"},
        {"another version", otherVersion, "is a recording of format version 2; this runtime reads version 1"},
        {"only the header", good.substr(0, 8), "is damaged (it does not end with an end entry)"},
        {"cut in half", good.substr(0, half), "is damaged (it does not end with an end entry)"},
        {"cut in its checksum", good.substr(0, good.size() - 1), "is damaged (it does not end with an end entry)"},
        {"a flipped bit", flipped, "is damaged (its checksum does not match)"},
        {"bytes after the end", good + "xxxxx", "is damaged (it does not end with an end entry)"},
        {"an unknown entry", withFreshEnd(good.substr(0, 8) + "\xEE" + body.substr(8)), "is damaged (unknown entry at byte 8)"},
        {"a value out of range", withFreshEnd(body + std::string("\x02\x00\x18\x02\x00\x00\x00", 7)),
         "is damaged (bad entry at byte " + std::to_string(body.size()) + ")"},
        {"an overlong value", withFreshEnd(body + "\x03\xFF\xFF\xFF\xFF\xFF\x01"), "is damaged (bad entry at byte " + std::to_string(body.size()) + ")"},
    };
    for (const auto& c : cases) {
        writeFile(dir / "f.vexorec", c.bytes);
        RunResult r = replayScript(loopScript(6), "f.vexorec", dir);
        EXPECT_EQ(r.out, "Error: f.vexorec " + c.line + "\n") << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }

    RunResult missing = replayScript("print('ran')", "missing.vexorec", dir);
    EXPECT_EQ(missing.out, "Error: cannot read the recording missing.vexorec: No such file or directory\n");
    EXPECT_EQ(missing.status, 1);
    RunResult folder = replayScript("print('ran')", "folder", dir);
    EXPECT_EQ(folder.out, "Error: folder is not a VEXO recording\n");
    RunOptions both = withVariable("VEXO_REPLAY", "loop.vexorec");
    both.environment["VEXO_RECORD"] = "again.vexorec";
    RunResult r = runScript("print('ran')", {}, both);
    EXPECT_EQ(r.out, "Error: VEXO_RECORD and VEXO_REPLAY cannot be set together\n");
    EXPECT_EQ(r.status, 1);
    RunResult unwritable = runScript("print('ran')", {}, withVariable("VEXO_RECORD", "no/such/folder/s.vexorec"));
    EXPECT_EQ(unwritable.out, "Error: cannot write the recording no/such/folder/s.vexorec: No such file or directory\n");
    EXPECT_EQ(unwritable.status, 1);
    // A device that takes no bytes fails when the recording is finished.
    RunResult full = runScript("print('ran')", {}, withVariable("VEXO_RECORD", "/dev/full"));
    EXPECT_EQ(full.out, "ran\nError: cannot write the recording /dev/full: No space left on device\n");
    EXPECT_EQ(full.status, 1);
    // A pipe is refused at once, not waited on.
    ASSERT_EQ(mkfifo((dir / "pipe.vexorec").c_str(), 0600), 0);
    RunResult pipe = replayScript("print('ran')", "pipe.vexorec", dir);
    EXPECT_EQ(pipe.out, "Error: cannot read the recording pipe.vexorec: it is not a regular file\n");
    EXPECT_EQ(pipe.status, 1);
}

// The peak resident size of one run of the runtime, in MiB (not measured
// under the sanitizer, whose shadow memory would be most of it).
[[maybe_unused]] long peakMiBOf(const std::vector<std::string>& variables, const fs::path& dir) {
    pid_t pid = startInOwnGroup(vexoBinary, {(dir / "g.lua").string()}, variables, dir / "out.txt");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss / 1024;
}

// A forged recording of ten million frames with a checksum that fits costs
// about its own size to read, and the replay leaves it at once.
TEST(Replay, AHugeForgedRecordingCostsItsOwnSize) {
    fs::path dir = testDirectory();
    std::string body = host::sessionHeader() + std::string(10'000'000, static_cast<char>(host::EntryKind::frame));
    writeFile(dir / "forged.vexorec", withFreshEnd(body));
    writeFile(dir / "g.lua", "print('ran')\n");
    RunResult r = replayScript("print('ran')\n", "forged.vexorec", dir);
    EXPECT_EQ(r.out, "Error: the replay diverged at frame 1: the script asked for the random seed, the recording holds a frame shown\n");
    EXPECT_EQ(r.status, 1);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakMiBOf({"VEXO_REPLAY=" + (dir / "forged.vexorec").string()}, dir), 150);
#endif
}

// Random mutations of a real recording for a bounded time: each is checked
// in this process, half of them with a checksum that fits again so the
// entries themselves are read; a few run the runtime, which ends in order.
TEST(Replay, MutatedRecordingsNeverCrash) {
    fs::path dir = testDirectory();
    std::string good = recordedLoop(dir);
    std::string body = good.substr(0, good.size() - endSize);
    // The fixed seed makes the choices repeatable; the deadline decides how many of them are used.
    std::mt19937 random(13);
    // Draws an index from 0 to n - 1. For n = 0 it gives 0 without asking the distribution, whose
    // upper bound n - 1 would wrap round.
    auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random) : 0; };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int mutations = 0, runs = 0, readable = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        bool fitChecksum = random() % 2;
        std::string bytes = fitChecksum ? body : good;
        // One to four edits, each working on the result of the one before, so positions are drawn
        // again from the current size.
        for (int edits = 1 + static_cast<int>(pick(4)); edits > 0; --edits) {
            std::size_t at = pick(bytes.size());
            switch (pick(4)) {
                case 0: bytes[at] = static_cast<char>(random()); break;
                case 1: bytes.insert(at, 1, static_cast<char>(random())); break;
                case 2: bytes.erase(at, 1 + pick(3)); break;
                default: bytes.resize(at); break;
            }
        }
        // Added after the edits so that the checksum covers the changed bytes.
        if (fitChecksum) bytes = withFreshEnd(bytes);
        host::ParsedSession parsed = host::parseSession(bytes);
        ++mutations;
        if (parsed.fault.empty()) ++readable;
        // Starting the runtime costs far more than parsing in this process, so it happens for
        // every 40th mutation: the 40th, the 80th and so on.
        if (mutations % 40 != 0) continue;
        writeFile(dir / "m.vexorec", bytes);
        RunResult r = replayScript(loopScript(6), "m.vexorec", dir);
        ++runs;
        // A file that still parses may replay to the end or diverge, so both statuses are in
        // order.
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status << " " << r.out;
        EXPECT_EQ(r.err, "");
        // The runtime must refuse the file with the same words that parseSession gave in this
        // process.
        if (!parsed.fault.empty()) {
            EXPECT_EQ(r.out, "Error: m.vexorec " + parsed.fault + "\n");
        }
    }
    // These counts keep the test from passing on nothing: the runtime was started, enough
    // mutations were tried, and some of them still parsed.
    EXPECT_GT(runs, 0);
    EXPECT_GT(mutations, 100);
    EXPECT_GT(readable, 0);
}

}  // namespace
}  // namespace vexo::test
