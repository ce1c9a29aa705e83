// Sound and music. What is played is heard through SDL's disk audio driver:
// the mixed output goes to a file whose samples show what played and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "expression_cases.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

constexpr int bufferFrames = 2048;        // one mixing buffer of the device
constexpr int frameBytes = 4;             // 16-bit stereo
constexpr int bufferBytes = bufferFrames * frameBytes;

// The first message comes from loadsound and loadmusic when the file is missing, the second from
// playsound when what it is given cannot be played.
constexpr const char* cannotOpen = "Error: Can not open sound/music file.\n";
constexpr const char* cannotPlay = "Error playing sound file.\n";

// WAV numbers are little-endian: the low byte goes first, and put32 likewise writes its low half
// first.
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xFFFF));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// A WAV file in the device's own format (22050 Hz, 16-bit stereo), both
// channels carrying the given samples.
std::string wavFile(const std::vector<int16_t>& samples) {
    std::string data;
    for (int16_t v : samples) {
        put16(data, static_cast<uint16_t>(v));
        put16(data, static_cast<uint16_t>(v));
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put32(wav, static_cast<uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 2);
    put32(wav, 22050);
    // Bytes a second: 22050 frames of 4 bytes, 88200.
    put32(wav, 22050 * frameBytes);
    put16(wav, frameBytes);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<uint32_t>(data.size()));
    return wav + data;
}

std::vector<int16_t> squareWave(int frames, int16_t amplitude) {
    std::vector<int16_t> s(frames);
    // The sign changes every 25 frames, starting negative. No sample is zero for a nonzero
    // amplitude, so each frame played counts as not silent.
    for (int i = 0; i < frames; ++i) s[i] = (i / 25) % 2 ? amplitude : static_cast<int16_t>(-amplitude);
    return s;
}

// 1, 2, 3, ...: every frame tells its own position.
std::vector<int16_t> ramp(int frames) {
    std::vector<int16_t> s(frames);
    // Starts at 1 so that no frame looks like silence. The values fit 16 bits up to 32767 frames.
    for (int i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(i + 1);
    return s;
}

// Lua for the scripts: mark(name) prints how many frames the device has
// written so far; grow(bytes) waits until it has written that many more.
constexpr const char* captureHelpers = R"(
local capture = io.open('capture.raw', 'rb')
local function size() return capture:seek('end') end
function mark(name) print(name .. ' ' .. math.floor(size() / 4)) end
function grow(bytes)
  local target, started = size() + bytes, os.time()
  while size() < target do
    if os.time() - started > 20 then print('timeout') closewindow() os.exit(0) end
  end
end
)";

struct Capture {
    // The left channel is enough, as wavFile writes the same sample to both.
    std::vector<int16_t> left;                // one sample a frame
    std::map<std::string, std::size_t> marks;  // frame counts printed by mark()
    std::string out;

    // A mark that was not printed gives 0, which is why the tests first check that a mark is above
    // 0. The cap at left.size() keeps ranges built from marks inside the samples.
    std::size_t at(const std::string& name) const {
        auto m = marks.find(name);
        return m == marks.end() ? 0 : std::min(m->second, left.size());
    }
    // This and the helpers below look at the frames from "from" up to but not including "to", and
    // need from <= to.
    std::size_t nonSilent(std::size_t from, std::size_t to) const {
        return static_cast<std::size_t>(std::count_if(left.begin() + from, left.begin() + to, [](int16_t v) { return v != 0; }));
    }
    int peak(std::size_t from, std::size_t to) const {
        int p = 0;
        // Widened to int first, because the magnitude of -32768 does not fit 16 bits.
        for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(left[i])));
        return p;
    }
    std::set<int16_t> values(std::size_t from, std::size_t to) const { return {left.begin() + from, left.begin() + to}; }
    std::size_t longestSilence(std::size_t from, std::size_t to) const {
        std::size_t longest = 0, run = 0;
        for (std::size_t i = from; i < to; ++i) {
            run = left[i] == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
};

// Runs the script (the capture helpers put after its first line, which opens
// the window) with the device writing to capture.raw in the test directory.
Capture runCaptured(const std::string& openWindow, const std::string& script, const std::map<std::string, std::string>& files,
                    const std::map<std::string, std::string>& variables = {}) {
    fs::path dir = testDirectory();
    for (const auto& [name, bytes] : files) writeFile(dir / name, bytes);
    writeFile(dir / "g.lua", openWindow + "\n" + captureHelpers + script);
    RunOptions options = inDirectory(dir);
    options.environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", (dir / "capture.raw").string()}, {"SDL_DISKAUDIODELAY", "5"}};
    options.environment.insert(variables.begin(), variables.end());
    options.timeLimitSeconds = 60;
    RunResult r = runProgram(vexoBinary, {"g.lua"}, options);
    EXPECT_EQ(r.status, 0) << r.out;
    Capture c;
    c.out = r.out;
    std::string raw = readFile(dir / "capture.raw");
    for (std::size_t i = 0; i + frameBytes <= raw.size(); i += frameBytes) {
        int16_t v;
        std::memcpy(&v, raw.data() + i, sizeof v);
        c.left.push_back(v);
    }
    std::istringstream lines(r.out);
    std::string name;
    std::size_t frames;
    while (lines >> name >> frames) c.marks[name] = frames;
    EXPECT_EQ(r.out.find("timeout"), std::string::npos);
    return c;
}

TEST(Sound, PlaysoundIsHeardWithItsVolumeLoopsAndChannel) {
    constexpr int soundFrames = 4410;  // 0.2 s
    // The last two fields are what must be heard: how many times the sound plays in full, and its
    // loudest sample. A loop value of 2 means two repeats, so three plays.
    struct Case {
        int volume, channel, loop;
        std::size_t plays;
        int peak;
    } cases[] = {
        {128, -1, 0, 1, 8000},
        {64, -1, 0, 1, 4000},
        {200, -1, 0, 1, 8000},   // capped at full volume
        {0, -1, 0, 0, 0},
        {128, 3, 2, 3, 8000},    // two repeats after the first play
        {128, 40000, 0, 0, 0},   // no such channel: not heard
    };
    // Two buffers pass before the first case so that there is silence to check ahead of it.
    std::string script = "local s = loadsound('square.wav')\ngrow(2 * " + std::to_string(bufferBytes) + ")\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Waits for the expected plays and three more buffers, so a sound that starts a little
        // late still ends before the next mark. For one play that is 17640 + 24576 = 42216 bytes;
        // a case with no plays still waits 24576, time enough for a wrong sound to show.
        script += "mark('case" + std::to_string(i) + "') playsound(s, " + std::to_string(c.volume) + ", " + std::to_string(c.channel) + ", " +
                  std::to_string(c.loop) + ") grow(" + std::to_string(c.plays * soundFrames * frameBytes + 3 * bufferBytes) + ")\n";
    }
    script += "mark('forever') playsound(s, 64, -1, -1) grow(" + std::to_string(4 * soundFrames * frameBytes) + ")\nmark('end') closewindow()\n";
    Capture c = runCaptured("openwindow(16, 16, 32, '')", script, {{"square.wav", wavFile(squareWave(soundFrames, 8000))}});

    ASSERT_GT(c.at("case0"), 0u) << c.out;
    EXPECT_EQ(c.nonSilent(0, c.at("case0")), 0u) << "heard before playsound";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::size_t from = c.at("case" + std::to_string(i)), to = c.at(i + 1 < std::size(cases) ? "case" + std::to_string(i + 1) : "forever");
        // An exact count, since the square wave has no zero samples: three plays must give 13230
        // frames that are not silent.
        EXPECT_EQ(c.nonSilent(from, to), cases[i].plays * soundFrames) << "case " << i;
        EXPECT_EQ(c.peak(from, to), cases[i].peak) << "case " << i;
    }
    std::size_t from = c.at("forever"), to = c.at("end");
    // Makes sure that the last buffer before the end lies wholly after the "forever" mark.
    ASSERT_GT(to, from + bufferFrames);
    EXPECT_GT(c.nonSilent(from, to), 3u * soundFrames);
    EXPECT_EQ(c.nonSilent(to - bufferFrames, to), static_cast<std::size_t>(bufferFrames)) << "a sound looping for ever stopped";
    // Volume 64 of 128 halves the amplitude of 8000.
    EXPECT_EQ(c.peak(from, to), 4000);
}

TEST(Sound, MusicLoopsPausesResumesAndSwitches) {
    constexpr int rampFrames = 5000;
    std::string script =
        "local a = loadmusic('ramp.wav')\n"
        "local b = loadmusic('low.wav')\n"
        "grow(2 * BUF)\n"
        "mark('play') playmusic(a, 128, -1) grow(3 * RAMP)\n"
        "mark('pause') pausemusic() grow(4 * BUF)\n"
        "mark('resume') resumemusic() grow(3 * BUF)\n"
        "mark('switch') playmusic(b, 64, -1) grow(3 * BUF)\n"
        "mark('null') playmusic(nil, 32, 0) grow(3 * BUF)\n"
        "mark('end') closewindow()\n";
    // BUF and RAMP are byte counts, 8192 and 20000, as grow() expects. Waiting 3 * RAMP lets the
    // 5000-frame ramp run long enough to wrap.
    script = "local BUF, RAMP = " + std::to_string(bufferBytes) + ", " + std::to_string(rampFrames * frameBytes) + "\n" + script;
    // Music A has only positive samples and music B only negative ones, so the sign tells which of
    // them is heard.
    Capture c = runCaptured("openwindow(16, 16, 32, '')", script,
                            {{"ramp.wav", wavFile(ramp(rampFrames))}, {"low.wav", wavFile(std::vector<int16_t>(22050, -1000))}});

    ASSERT_GT(c.at("play"), 0u) << c.out;
    ASSERT_GT(c.at("end"), c.at("null")) << c.out;
    EXPECT_EQ(c.nonSilent(0, c.at("play")), 0u) << "heard before playmusic";

    // Music A: every frame follows the one before it, wrapping to the start
    // at its end, across the pause too.
    std::vector<int16_t> heard;
    // Dropping zeros and negative samples takes out the pause and music B, and leaves the ramp as
    // one unbroken series.
    for (int16_t v : c.left)
        if (v > 0) heard.push_back(v);
    ASSERT_FALSE(heard.empty());
    int wraps = 0;
    for (std::size_t i = 1; i < heard.size(); ++i) {
        // Either the count goes up by one or it wraps from 5000 to 1. This works on exact values
        // because A plays at full volume, which leaves its samples as they are.
        bool next = heard[i] == heard[i - 1] + 1, wrap = heard[i - 1] == rampFrames && heard[i] == 1;
        ASSERT_TRUE(next || wrap) << "frame " << heard[i] << " after " << heard[i - 1];
        wraps += wrap;
    }
    EXPECT_GE(wraps, 1) << "music with loop -1 did not repeat";
    EXPECT_EQ(heard.front(), 1);
    // The pause lasts at least four buffers; asking for three leaves room for one that was mixed
    // before the pause took hold.
    EXPECT_GE(c.longestSilence(c.at("pause"), c.at("resume")), 3u * bufferFrames) << "pausemusic did not pause";
    EXPECT_GT(c.peak(c.at("resume"), c.at("switch")), 0) << "resumemusic did not resume";

    // B loaded last, but A was played; then B replaces A, and a null music
    // handle still sets the volume.
    EXPECT_EQ(*c.values(0, c.at("switch")).begin(), 0) << "music B heard while A played";
    std::set<int16_t> afterSwitch = c.values(c.at("switch"), c.at("null"));
    // B's samples of -1000 become -500 at volume 64 and -250 at volume 32, so the value heard
    // tells which volume is in force.
    EXPECT_TRUE(afterSwitch.contains(-500));
    EXPECT_FALSE(afterSwitch.contains(-250));
    std::set<int16_t> afterNull = c.values(c.at("null"), c.at("end"));
    EXPECT_TRUE(afterNull.contains(-250));
    // The largest value must not be positive, as the samples of A are. The check above that "end"
    // lies after "null" keeps this set from being empty.
    EXPECT_LE(*afterNull.rbegin(), 0) << "music A heard after music B started";
}

// A resume of a ramp (whose every frame tells its own position): `played`
// loads ramp.wav, leaves the tick it last read in `last` and prints "heard"
// and how long the ramp was heard by the recorded clock. It is recorded, then
// resumed with the live time the resume took to start the ramp printed
// ("late", which a busy machine makes longer) and `buffers` of the device's
// buffers captured.
struct ResumedRamp {
    Capture capture;
    std::vector<int16_t> heard;  // the ramp's frames heard, in order
};

ResumedRamp resumedRamp(const std::string& played, int rampFrames, int buffers) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", "openwindow(16, 16, 32, '')\n" + std::string(captureHelpers) + played);
    writeFile(dir / "ramp.wav", wavFile(ramp(rampFrames)));
    RunOptions recording = inDirectory(dir);
    recording.environment["VEXO_RECORD"] = "ramp.vexorec";
    RunResult recorded = runProgram(vexoBinary, {"g.lua"}, recording);
    EXPECT_EQ(recorded.status, 0) << recorded.out;

    ResumedRamp r;
    r.capture = runCaptured("openwindow(16, 16, 32, '')",
                            played + "print('late ' .. (timerticks() - last)) grow(" + std::to_string(buffers * bufferBytes) + ") closewindow()\n", {},
                            {{"VEXO_RESUME", "ramp.vexorec"}});
    EXPECT_EQ(r.capture.out.substr(0, r.capture.out.find('\n')), recorded.out.substr(0, recorded.out.find('\n')));
    for (int16_t v : r.capture.left)
        if (v > 0) r.heard.push_back(v);
    // The first frame heard lies between the point reached by the recorded
    // clock and that point plus the time the start took.
    const long heardMs = static_cast<long>(r.capture.marks["heard"]), lateMs = static_cast<long>(r.capture.marks["late"]);
    const long slack = 22050 * 30 / 1000;
    EXPECT_TRUE(r.capture.marks.contains("late")) << r.capture.out;
    if (!r.heard.empty()) {
        EXPECT_GE(r.heard.front(), heardMs * 22050 / 1000 - slack) << heardMs << " ms";
        EXPECT_LE(r.heard.front(), (heardMs + lateMs) * 22050 / 1000 + slack) << heardMs << " ms, " << lateMs << " ms late";
    }
    return r;
}

TEST(Sound, ResumedMusicGoesOnFromWhereItWas) {
    // Recorded: the ramp plays about 0.3 s, pauses 0.3 s, plays 0.3 s more.
    // Resumed with more script after that, the music goes on live from the
    // frame it had reached by the recorded clock, not from its start. (The
    // clock stands where the script last read it, so it is read at the start.)
    constexpr int rampFrames = 30000;
    ResumedRamp r = resumedRamp(
        "local m = loadmusic('ramp.wav') timerticks() playmusic(m, 128, 1)\n"
        "local last\n"
        "local function after(ms) local t = timerticks() repeat sync() last = timerticks() until last - t >= ms return last - t end\n"
        "local heard = after(300) pausemusic() after(300) resumemusic() heard = heard + after(300)\n"
        "print('heard ' .. heard)\n",
        rampFrames, 12);
    ASSERT_FALSE(r.heard.empty());
    for (std::size_t i = 1; i < r.heard.size(); ++i) ASSERT_EQ(r.heard[i], r.heard[i - 1] + 1) << i;
    EXPECT_EQ(r.heard.back(), rampFrames) << "the music played on to its end, once";
}

TEST(Sound, ResumedSoundsGoOnFromWhereTheyWere) {
    // A one-second ramp played on channel 1, heard 0.3 s by the recorded
    // clock: resumed, it goes on from there, once to its end or for ever.
    constexpr int rampFrames = 22050;
    for (int loop : {0, -1}) {
        ResumedRamp r = resumedRamp(
            "local s = loadsound('ramp.wav') timerticks() playsound(s, 128, 1, " + std::to_string(loop) + ")\n"
            "local t, last = timerticks() repeat sync() last = timerticks() until last - t >= 300 print('heard ' .. (last - t))\n",
            rampFrames, 20);
        ASSERT_FALSE(r.heard.empty()) << loop;
        int wraps = 0;
        for (std::size_t i = 1; i < r.heard.size(); ++i) {
            bool next = r.heard[i] == r.heard[i - 1] + 1, wrap = r.heard[i - 1] == rampFrames && r.heard[i] == 1;
            ASSERT_TRUE(next || wrap) << loop << ": frame " << r.heard[i] << " after " << r.heard[i - 1];
            wraps += wrap;
        }
        if (loop == 0) {
            EXPECT_EQ(wraps, 0);
            EXPECT_EQ(r.heard.back(), rampFrames);
        } else {
            EXPECT_GE(wraps, 1) << "a sound looping for ever stopped";
        }
    }
}

TEST(Sound, OggVorbisPlaysAsSoundAndAsMusic) {
    constexpr int toneFrames = 11025;  // 0.5 s
    // The length of the tone plus three buffers of slack: 44100 + 24576 = 68676 bytes.
    std::string wait = "grow(" + std::to_string(toneFrames * frameBytes + 3 * bufferBytes) + ")";
    std::string script = "local s, m = loadsound('tone.ogg'), loadmusic('tone.ogg')\ngrow(2 * " + std::to_string(bufferBytes) + ")\n"
                         "mark('sound') playsound(s, 128, -1, 0) " + wait + "\n"
                         "mark('music') playmusic(m, 128, 0) " + wait + "\n"
                         "mark('end') closewindow()\n";
    Capture c = runCaptured("openwindow(16, 16, 32, '')", script, {{"tone.ogg", readFile(fixtures / "sound" / "tone.ogg")}});

    ASSERT_GT(c.at("end"), c.at("music")) << c.out;
    EXPECT_EQ(c.nonSilent(0, c.at("sound")), 0u);
    for (const char* part : {"sound", "music"}) {
        // One side is made a std::string so that the text is compared and not the pointers.
        std::size_t from = c.at(part), to = c.at(part == std::string("sound") ? "music" : "end");
        // Vorbis is lossy and a tone passes through zero, so the count of nonzero frames is near
        // the length but not exact. A second play would add about 11025, far beyond the 300
        // allowed.
        EXPECT_NEAR(static_cast<double>(c.nonSilent(from, to)), toneFrames, 300) << part << " played not just once";
        EXPECT_GT(c.peak(from, to), 12000) << part;
    }
}

TEST(Sound, ScriptOutcomes) {
    fs::path dir = testDirectory();
    writeFile(dir / "square.wav", wavFile(squareWave(441, 8000)));
    // A file that exists but holds no sound: loadsound still returns a handle, and the error comes
    // when playsound gets it. Music that cannot be played is passed over without a message.
    writeFile(dir / "notes.txt", "not a sound\n");
    fs::create_directories(dir / "folder");
    const std::string window = "openwindow(16, 16, 32, '') ";
    RunOptions options = inDirectory(dir);
    options.timeLimitSeconds = 60;
    // Each entry has a name, a script and its expected output. "not reached" is missing from the
    // outputs where the call before it must end the script. The closewindow cases load two handles
    // and then use both, because closing frees just the one loaded last: the earlier sound still
    // plays, and the later one gives the error.
    expectScripts({
        {"missing sound file", window + "loadsound('missing.wav') print('not reached')", cannotOpen},
        {"missing music file", window + "loadmusic('missing.ogg') print('not reached')", cannotOpen},
        {"a sound that loads plays", window + "local s = loadsound('square.wav') playsound(s, 128, -1, 0) print('ok')", "ok\n"},
        {"undecodable sound", window + "local s = loadsound('notes.txt') print(type(s)) playsound(s, 128, -1, 0) print('not reached')",
         std::string("userdata\n") + cannotPlay},
        {"a folder is no sound", window + "playsound(loadsound('folder'), 128, -1, 0) print('not reached')", cannotPlay},
        {"playsound of nil", window + "playsound(nil, 128, -1, 0) print('not reached')", cannotPlay},
        {"an image is no sound", window + "playsound(createimage(4, 4), 128, -1, 0) print('not reached')", cannotPlay},
        {"null music plays nothing",
         window + "playmusic(loadmusic('notes.txt'), 128, 0) playmusic(nil, 128, 0) playmusic(createimage(4, 4), 128, 0) playmusic(loadsound('square.wav'), 1, 1) print('ok')",
         "ok\n"},
        {"pause and resume need no window", "pausemusic() resumemusic() pausemusic(1) print('ok')", "ok\n"},
        {"closewindow frees only the last sound",
         window + "local a, b = loadsound('square.wav'), loadsound('square.wav') playsound(a, 128, 1, -1) closewindow()"
                  " playsound(a, 128, -1, 0) print('a') playsound(b, 128, -1, 0) print('not reached')",
         std::string("a\n") + cannotPlay},
        {"a failed load is the last sound, so closewindow keeps the one before",
         window + "local a = loadsound('square.wav') loadsound('notes.txt') closewindow() playsound(a, 128, -1, 0) print('ok')", "ok\n"},
        {"closewindow frees only the last music",
         window + "local a, b = loadmusic('square.wav'), loadmusic('square.wav') playmusic(b, 128, -1) closewindow()"
                  " playmusic(b, 128, 0) playmusic(a, 128, 0) pausemusic() resumemusic() print('closed')"
                  " openwindow(16, 16, 32, '') playmusic(a, 128, 0) playmusic(b, 128, 0) playsound(loadsound('square.wav'), 128, -1, 0) print('reopened')",
         "closed\nreopened\n"},
    }, "", options);
}

}  // namespace
}  // namespace vexo::test
