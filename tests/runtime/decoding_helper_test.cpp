// The decoding helper: damaged, hostile and endless files cost only their
// load, in bounded time and memory, and leave no process behind. The files
// come from tests/fixtures/hostile/make-fixtures.py; the faults no real file
// shows reliably come from the stand-in decoder of the test runtime.
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The helper's time limit is 3 s; runs may take that plus start-up, slower
// under the sanitizers and on a busy machine, but never the seconds a
// decoder left alone would spin.
constexpr double slowestRefusalSeconds = 8.0;

fs::path hostile(const std::string& file) { return fixtures / "hostile" / file; }

struct Timed {
    RunResult run;
    double seconds;
};

Timed runTimed(const std::string& script, const std::string& program = standInBinary) {
    fs::path dir = testDirectory() / std::to_string(std::hash<std::string>{}(script));
    writeFile(dir / "g.lua", script);
    RunOptions options = inDirectory(dir);
    options.timeLimitSeconds = 60;
    auto start = Clock::now();
    RunResult r = runProgram(program, {"g.lua"}, options);
    return {r, std::chrono::duration<double>(Clock::now() - start).count()};
}

// Runs the scripts side by side, as many at a time as this process may use
// processors, so the hangs among them wait their time limits together, but a
// small machine does not make each wait as long as all of them spinning at once.
std::vector<Timed> runAll(const std::vector<std::string>& scripts) {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const std::size_t atOnce = sched_getaffinity(0, sizeof usable, &usable) == 0 ? std::max(2, CPU_COUNT(&usable)) : 2;
    std::vector<Timed> done;
    for (std::size_t first = 0; first < scripts.size(); first += atOnce) {
        std::vector<std::future<Timed>> running;
        for (std::size_t i = first; i < std::min(scripts.size(), first + atOnce); ++i)
            running.push_back(std::async(std::launch::async, [&script = scripts[i]] { return runTimed(script); }));
        for (auto& r : running) done.push_back(r.get());
    }
    return done;
}

// Makes this test process the reaper of orphaned descendants, so a helper
// left behind by a killed runtime becomes its child.
void adoptOrphans() { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }

// Reaps every remaining child; false when some are still alive after the time.
bool allChildrenEnd(double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid < 0) return errno == ECHILD;
        if (pid == 0) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

const std::string window = "openwindow(16, 16, 32, '')\n";

TEST(DecodingHelper, HostilePicturesAreImageErrorsWithinTheTimeLimit) {
    fs::path dir = testDirectory();
    fs::create_directories(dir / "folder");
    mkfifo((dir / "pipe").c_str(), 0600);
    std::vector<std::string> files = {
        hostile("claims-huge.psd"), hostile("claims-1gib.psd"), hostile("claims-huge.tga"),  hostile("claims-huge.pfm"),
        hostile("claims-huge.bmp"), hostile("cut.xbm"),         hostile("stand-in-crash.dat"), hostile("stand-in-hang.dat"),
        hostile("fuzz-psd-colour-section.psd"), hostile("fuzz-psd-packed-rows.psd"),
        "/dev/zero", (dir / "folder").string(), (dir / "pipe").string(),
    };
    std::vector<std::string> scripts;
    for (const std::string& file : files) scripts.push_back(window + "io.write('pending ') loadimage('" + file + "') print('not reached')\n");
    std::vector<Timed> runs = runAll(scripts);
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(runs[i].run.out, "pending Error: Can not open image.\n") << files[i];
        EXPECT_EQ(runs[i].run.err, "") << files[i];
        EXPECT_EQ(runs[i].run.status, 0) << files[i];
        EXPECT_LT(runs[i].seconds, slowestRefusalSeconds) << files[i];
    }
}

// Each bad file gives a null sound handle and a null music handle; the
// helper that crashed or hung on it is replaced, and the good sound after it
// loads.
TEST(DecodingHelper, HostileSoundsAndMusicGiveNullHandlesAndTheScriptGoesOn) {
    std::vector<std::string> files = {"no-data-chunk.wav", "no-fmt-chunk.wav", "rate-0.wav", "cut.xbm",
                                      "fuzz-no-channels.wav", "fuzz-music-double-free.wav", "fuzz-music-endless-1.wav",
                                      "fuzz-music-endless-2.wav", "stand-in-crash.dat", "stand-in-hang.dat"};
    std::vector<std::string> cases, scripts;
    for (const std::string& file : files)
        for (const char* load : {"loadsound", "loadmusic"}) {
            cases.push_back(std::string(load) + " " + file);
            scripts.push_back(window + "local h = " + load + "('" + hostile(file).string() + "')\n"
                              "print(tostring(h) == 'userdata: (nil)')\n"
                              "local good = loadsound('" + (fixtures / "sound" / "tone.ogg").string() + "')\n"
                              "playsound(good, 128, -1, 0) playmusic(h, 128, 0) print('goes on')\n"
                              "playsound(h, 128, -1, 0)\n");
        }
    std::vector<Timed> runs = runAll(scripts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(runs[i].run.out, "true\ngoes on\nError playing sound file.\n") << cases[i];
        EXPECT_EQ(runs[i].run.err, "") << cases[i];
        EXPECT_EQ(runs[i].run.status, 0) << cases[i];
        EXPECT_LT(runs[i].seconds, slowestRefusalSeconds) << cases[i];
    }
}

// Music only SDL_mixer's music players read is decoded by playing it in the helper.
TEST(DecodingHelper, ModuleMusicLoads) {
    Timed t = runTimed(window + "local m = loadmusic('" + hostile("tune.mod").string() + "')\n"
                       "print(tostring(m) ~= 'userdata: (nil)') playmusic(m, 128, 0) pausemusic() resumemusic() print('played')\n",
                       vexoBinary);
    EXPECT_EQ(t.run.out, "true\nplayed\n");
}

// MIDI music is played by SDL_mixer's MIDI player in the helper, which reads
// its configuration and instruments by name: the sandbox lets it.
TEST(DecodingHelper, MidiMusicLoadsWhereTheSystemHasInstruments) {
    bool instruments = false;
    for (const char* place : {"/etc/timidity", "/etc/timidity.cfg", "/usr/share/sounds/sf2", "/usr/share/sounds/sf3"})
        instruments = instruments || fs::exists(place);
    if (!instruments) GTEST_SKIP() << "no MIDI instruments on this system";
    // One track: three notes, then its end.
    std::string track;
    for (char note : {'\x3C', '\x40', '\x43'}) track += std::string("\x00\x90", 2) + note + "\x64\x60\x80" + note + std::string("\x00", 1);
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" + std::string("\x00\x00\x00", 3) +
                       static_cast<char>(track.size()) + track;
    fs::path dir = testDirectory();
    writeFile(dir / "tune.mid", midi);
    Timed t = runTimed(window + "print(tostring(loadmusic('" + (dir / "tune.mid").string() + "')) ~= 'userdata: (nil)')\n", vexoBinary);
    EXPECT_EQ(t.run.out, "true\n");
}

// A bound executable, moved away from the build and started from another
// folder, is its own decoding helper; neither it nor the runtime maps the
// decoding libraries the helper opens.
TEST(DecodingHelper, ABoundExecutableDecodesFromAnyFolderWithoutMappingTheDecoders) {
    fs::path dir = testDirectory();
    for (const char* picture : {"picture.png", "picture.jpg", "picture.ppm"}) fs::copy_file(fixtures / "images" / picture, dir / picture);
    fs::copy_file(fixtures / "sound" / "tone.ogg", dir / "tone.ogg");
    std::string script = window +
                         "local function mapped(name) return io.open('/proc/self/maps'):read('*a'):find(name, 1, true) ~= nil end\n"
                         "print(mapped('libfreeimage'), mapped('libnetpbm'))\n"
                         "for _, f in ipairs({'picture.png', 'picture.jpg', 'picture.ppm'}) do print(imagewidth(loadimage(f))) end\n"
                         "print(tostring(loadsound('tone.ogg')) ~= 'userdata: (nil)', tostring(loadmusic('tone.ogg')) ~= 'userdata: (nil)')\n"
                         "print(mapped('libfreeimage'), mapped('libnetpbm'))\n";
    writeFile(dir / "src.lua", script);
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, (dir / "src.lua").string(), (dir / "game").string()}).status, 0);
    fs::create_directories(dir / "elsewhere");
    RunResult r = runProgram((dir / "game").string(), {}, inDirectory(dir / "elsewhere"));
    EXPECT_EQ(r.out, "false\tfalse\n16\n16\n16\ntrue\ttrue\nfalse\tfalse\n");
    Timed empty = runTimed("print(io.open('/proc/self/maps'):read('*a'):find('libfreeimage', 1, true))\n", vexoBinary);
    EXPECT_EQ(empty.run.out, "nil\n");
}

// Loads that fail, crash the helper or replace one another leave no
// descriptor open in the runtime.
TEST(DecodingHelper, LoadsLeaveNoDescriptorOpen) {
    std::string files;
    for (const char* f : {"tone.ogg"}) files += "'" + (fixtures / "sound" / f).string() + "', ";
    for (const char* f : {"rate-0.wav", "stand-in-crash.dat", "tune.mod"}) files += "'" + hostile(f).string() + "', ";
    std::string script = window +
                         // The fewest of a few counts: SDL's own threads may hold one for a moment.
                         "local function descriptors()\n"
                         "  local fewest = math.huge\n"
                         "  for i = 1, 5 do local p = io.popen('ls /proc/$PPID/fd | wc -l') fewest = math.min(fewest, p:read('*n')) p:close() end\n"
                         "  return fewest end\n"
                         "local files = {" + files + "}\n"
                         "local function loadAll() for _, f in ipairs(files) do loadsound(f) loadmusic(f) end\n"
                         "  loadimage('" + (fixtures / "images" / "picture.png").string() + "') end\n"
                         "loadAll() local before = descriptors()\n"
                         "for i = 1, 5 do loadAll() end\n"
                         "print(before == descriptors())\n";
    Timed t = runTimed(script);
    EXPECT_EQ(t.run.out, "true\n");
}

// Killed outright while its helper spins, the runtime leaves no process and
// no zombie: the helper dies with it.
TEST(DecodingHelper, NoProcessOutlivesAKilledRuntime) {
    adoptOrphans();
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", window + "loadimage('" + (fixtures / "images" / "picture.png").string() + "')\nprint('started') io.stdout:flush()\n"
                                      "loadimage('" + hostile("stand-in-hang.dat").string() + "')\n");
    RunOptions options = inDirectory(dir);
    options.timeLimitSeconds = 1;  // then the runner kills it with SIGKILL
    RunResult r = runProgram(standInBinary, {"g.lua"}, options);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.out, "started\n");
    EXPECT_TRUE(allChildrenEnd(2.0)) << "a process outlived the runtime";
}

// SIGTERM to the runtime, and SIGINT to its whole process group as Ctrl-C
// sends it, end the runtime during a load that hangs, at once, quietly and
// with its helper; the parent sees the signal.
TEST(DecodingHelper, TerminationSignalsEndALoadUnderWay) {
    adoptOrphans();
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", window + "print('loading') io.stdout:flush()\nloadimage('" + hostile("stand-in-hang.dat").string() + "')\nprint('not reached')\n");
    for (bool controlC : {false, true}) {
        pid_t pid = startInOwnGroup(standInBinary, {(dir / "g.lua").string()}, {}, dir / "out.txt");
        std::this_thread::sleep_for(std::chrono::milliseconds(800));  // well into the hang
        auto sent = Clock::now();
        if (controlC) kill(-pid, SIGINT);
        else kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - sent < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string what = controlC ? "Ctrl-C" : "SIGTERM";
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - sent).count(), 1.5) << what;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == (controlC ? SIGINT : SIGTERM)) << what;
        EXPECT_EQ(readFile(dir / "out.txt"), "loading\n") << what;
        EXPECT_TRUE(allChildrenEnd(2.0)) << what;
    }
}

// The helper cannot change the file system: a decoder that tries to make a
// file, or to empty or remove one, does neither.
TEST(DecodingHelper, TheHelperCannotChangeFiles) {
    fs::path dir = testDirectory();
    writeFile(dir / "kept.txt", "still here\n");
    writeFile(dir / "escape.dat", "VEXO-STAND-IN escape " + (dir / "made.txt").string() + " " + (dir / "kept.txt").string() + "\n");
    Timed t = runTimed(window + "loadimage('" + (dir / "escape.dat").string() + "')\n");
    EXPECT_EQ(t.run.out, "Error: Can not open image.\n");
    EXPECT_FALSE(fs::exists(dir / "made.txt"));
    EXPECT_EQ(readFile(dir / "kept.txt"), "still here\n");
}

// A helper that shrinks its result memory before it replies cannot (the
// memory is sealed at its size), so the picture loads whole and nothing
// faults; a reply that misstates any field costs only that load: a null
// sound, an image error, and the next load is served by a new helper.
TEST(DecodingHelper, AHelperThatShrinksItsResultsOrMisstatesItsReplyCostsOnlyThatLoad) {
    fs::path dir = testDirectory();
    auto standIn = [&](const std::string& fault, const fs::path& file) {
        fs::path made = dir / (fault + "-" + file.filename().string() + ".dat");
        writeFile(made, "VEXO-STAND-IN " + fault + "\n" + readFile(file));
        return made.string();
    };
    fs::path picture = fixtures / "images" / "picture.bmp", sound = fixtures / "sound" / "tone.ogg";
    std::vector<std::string> cases = {"shrink"}, scripts = {
        window + "local p = loadimage('" + standIn("shrink", picture) + "')\n"
                 "print(imagewidth(p), imageheight(p), imagered(12, 2, p), imagegreen(2, 8, p))\n"
                 "print(imagewidth(loadimage('" + picture.string() + "')))\n"};
    std::vector<std::string> expected = {"16\t12\t255\t255\n16\n"};
    for (const char* field : {"serial", "kind", "ok", "bytes", "beyond", "size"}) {
        std::string lie = std::string("lie ") + field;
        cases.push_back(lie + " sound");
        scripts.push_back(window + "print(tostring(loadsound('" + standIn(lie, sound) + "')) == 'userdata: (nil)')\n"
                          "print(tostring(loadsound('" + sound.string() + "')) ~= 'userdata: (nil)')\n");
        expected.push_back("true\ntrue\n");
        cases.push_back(lie + " picture");
        scripts.push_back(window + "io.write('pending ') loadimage('" + standIn(lie, picture) + "') print('not reached')\n");
        expected.push_back("pending Error: Can not open image.\n");
    }
    std::vector<Timed> runs = runAll(scripts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(runs[i].run.out, expected[i]) << cases[i];
        EXPECT_EQ(runs[i].run.err, "") << cases[i];
        EXPECT_EQ(runs[i].run.status, 0) << cases[i];
    }
}

// A damaged picture gives the same result whatever the helper decoded
// before it: PCX files whose lines are shorter than the picture is wide, or
// whose body is cut short (on either reader's path), are refused; a whole
// one loads the same pixels every time.
TEST(DecodingHelper, ADamagedPictureGivesTheSameResultAfterAnyEarlierLoad) {
    fs::path dir = testDirectory();
    std::string pcx = readFile(fixtures / "images" / "picture.pcx");
    auto variant = [&](const std::string& name, std::size_t length, std::size_t at, char value) {
        std::string bytes = pcx.substr(0, length);
        if (at < bytes.size()) bytes[at] = value;
        writeFile(dir / name, bytes);
        return name;
    };
    std::vector<std::string> damaged = {
        variant("short-lines.pcx", pcx.size(), 0x42, 4),   // 4 bytes a line for 16 pixels
        variant("wider.pcx", pcx.size(), 0x08, 32),        // 33 pixels wide, lines of 16
        variant("cut.pcx", 180, pcx.size(), 0),            // the body ends after 52 bytes
        variant("cut-version-1.pcx", 142, 1, 1),           // FreeImage's reader, cut after 14
    };
    std::string sum = "local function sum(p) local s = 0\n"
                      "  for y = 0, imageheight(p) - 1 do for x = 0, imagewidth(p) - 1 do\n"
                      "    s = (s * 31 + imagered(x, y, p) * 65536 + imagegreen(x, y, p) * 256 + imageblue(x, y, p)) % 1000000007\n"
                      "  end end return s end\n";
    std::vector<std::string> cases, scripts;
    for (const std::string& file : damaged)
        for (const char* earlier : {"picture.jpg", "picture.gif", "picture.pcx", "picture.psd"}) {
            cases.push_back(file + " after " + earlier);
            scripts.push_back(window + sum + "loadimage('" + (fixtures / "images" / earlier).string() + "')\n"
                              "print(sum(loadimage('" + (dir / file).string() + "')))\n");
        }
    std::vector<Timed> runs = runAll(scripts);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(runs[i].run.out, "Error: Can not open image.\n") << cases[i];
        EXPECT_EQ(runs[i].run.status, 0) << cases[i];
    }
    Timed first = runTimed(window + sum + "print(sum(loadimage('" + (fixtures / "images" / "picture.pcx").string() + "')))\n", vexoBinary);
    Timed after = runTimed(window + sum + "loadimage('" + (fixtures / "images" / "picture.jpg").string() + "')\n"
                           "print(sum(loadimage('" + (fixtures / "images" / "picture.pcx").string() + "')))\n", vexoBinary);
    EXPECT_NE(first.run.out.find_first_of("0123456789"), std::string::npos);
    EXPECT_EQ(first.run.out, after.run.out);
}

// Pins the calling thread (and what it starts) to one CPU while it lives.
class PinnedToOneCpu {
public:
    explicit PinnedToOneCpu(int cpu) {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~PinnedToOneCpu() { sched_setaffinity(0, sizeof saved_, &saved_); }

private:
    cpu_set_t saved_;
};

// The helper's time limit is its own CPU time: a picture that takes a
// second or so to decode loads while three busy loops (and the helper of the
// second run) share its CPU, so that wall-clock time runs four or five times
// as fast as the helper's, and a decoder that never ends is still stopped.
TEST(DecodingHelper, ALargePictureLoadsOnABusyCpuAndAnEndlessDecoderIsStillStopped) {
    fs::path dir = testDirectory();
    fs::path jpeg = dir / "large.jpg";
    constexpr int side = 6000;
    FIBITMAP* bitmap = FreeImage_Allocate(side, side, 24);
    ASSERT_NE(bitmap, nullptr);
    // Gradients with a little noise, saved progressive: about a second of
    // decoding on an idle CPU.
    uint32_t noise = 1;
    for (int y = 0; y < side; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            int n = static_cast<int>(noise >> 24) % 16;
            row[3 * x + FI_RGBA_RED] = static_cast<BYTE>(x * 255 / side + n);
            row[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(y * 255 / side + n);
            row[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>((x ^ y) + n);
        }
    }
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, jpeg.c_str(), JPEG_PROGRESSIVE));
    FreeImage_Unload(bitmap);

    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = CPU_SETSIZE - 1;
    while (cpu > 0 && !CPU_ISSET(cpu, &allowed)) --cpu;
    std::vector<pid_t> busy;
    {
        PinnedToOneCpu pinned(cpu);
        for (int i = 0; i < 3; ++i) {
            pid_t pid = fork();
            if (pid == 0)
                for (;;) {
                }
            busy.push_back(pid);
        }
    }
    std::vector<std::string> scripts = {window + "local p = loadimage('" + jpeg.string() + "') print(imagewidth(p), imageheight(p))\n",
                                        window + "io.write('pending ') loadimage('" + hostile("stand-in-hang.dat").string() + "') print('not reached')\n"};
    std::vector<std::future<Timed>> running;
    for (const std::string& script : scripts)
        running.push_back(std::async(std::launch::async, [script, cpu] {
            PinnedToOneCpu pinned(cpu);
            return runTimed(script);
        }));
    Timed large = running[0].get(), endless = running[1].get();
    for (pid_t pid : busy) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(large.run.out, "6000\t6000\n");
    EXPECT_EQ(large.run.status, 0);
    EXPECT_EQ(endless.run.out, "pending Error: Can not open image.\n");
    // Its 3 s of CPU at a fifth of one CPU, well before the 30 s backstop.
    EXPECT_LT(endless.seconds, 25.0);
}

// The whole tree's largest resident size, over runs that refuse pictures
// claiming gigabytes and a decoder that allocates all it can: the claims cost
// nothing, and the hog stops at the helper's memory limit.
TEST(DecodingHelper, MemoryStaysBoundedWhileBombsAreRefused) {
    auto largestResidentMiB = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss / 1024;
    };
    for (const char* bomb : {"claims-huge.psd", "claims-1gib.psd", "claims-huge.tga", "claims-huge.pfm"}) {
        Timed t = runTimed(window + "loadimage('" + hostile(bomb).string() + "')\n");
        EXPECT_EQ(t.run.out, "Error: Can not open image.\n") << bomb;
    }
    EXPECT_LT(largestResidentMiB(), 400) << "a claimed size was allocated";
    Timed t = runTimed(window + "loadimage('" + hostile("stand-in-memory.dat").string() + "')\n");
    EXPECT_EQ(t.run.out, "Error: Can not open image.\n");
    // Under the sanitizers the limit is their RSS limit, checked a few times a
    // second, so the hog may run on past it for a moment.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long overshootMiB = 2048;
#else
    constexpr long overshootMiB = 0;
#endif
    EXPECT_LT(largestResidentMiB(), 2048 + 400 + overshootMiB) << "the helper grew past its limit";
}

}  // namespace
}  // namespace vexo::test
