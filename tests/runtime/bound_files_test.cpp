// Bound executables that carry the game's files: the game reads them
// wherever it is started, exactly as it reads them beside its script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

// A game that reads each kind of file: pictures of three decoder families, a
// bitmap and a mono font, a sound, music, a data file through open and
// io.open, Lua chunks through require, dofile and loadfile; and writes one.
const char* gameScript = R"(openwindow(64, 64, 32, "files")
for _, name in ipairs({"assets/picture.png", "assets/picture.psd", "assets/picture.ppm"}) do
  local img = loadimage(name)
  print(name, imagewidth(img), imageheight(img), imagered(1, 1, img), imagegreen(2, 1, img), imageblue(1, 2, img))
end
local font = loadbmpfont("assets/font.bmp", 3, 16, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:!?-'()+/= ")
print("bitmap font", fontwidth(font), fontheight(font))
loadmonofont("./assets/monofont.bmp")
print("mono font", monowidth("HELLO"), monoheight())
print("sound", loadsound("assets/coin.wav") ~= nil, "music", loadmusic("assets/tune.wav") ~= nil)
local f = open("data.txt", "r")
while not eof(f) do print("line", eoln(f), finput(f)) end
close(f)
print("exists", fileexists("data.txt"), fileexists("assets/picture.png"), fileexists("missing.txt"))
print("io.open", io.open("data.txt"):read("*a"))
print("io.open rb", #io.open("assets/picture.png", "rb"):read("*a"))
for line in io.lines("data.txt") do print("io.lines", line) end
for a, b in io.lines("data.txt", 1, "*l") do print("io.lines formats", a, b) end
print("missing", io.open("missing.txt"))
print("require", require("lib.helper").greet())
print("dofile", dofile("more.lua"))
print("loadfile", loadfile("more.lua")())
local out = open("saved.txt", "w")
fprint(out, "written")
close(out)
print("saved", io.open("saved.txt"):read("*l"))
)";

// A game on disk together with the names handed to fusetool for storing, which are relative to the
// script's folder.
struct Game {
    fs::path folder;
    std::vector<std::string> stored;
};

// The folder holds seven assets, and data.txt, helper.lua and more.lua bring the stored files to
// the 10 that bind() expects. Adding a file here changes that number.
Game makeGame(const fs::path& folder) {
    fs::create_directories(folder / "assets");
    fs::create_directories(folder / "lib");
    for (const char* name : {"picture.png", "picture.psd", "picture.ppm"})
        fs::copy_file(fixtures / "images" / name, folder / "assets" / name);
    const fs::path examples = fs::path(VEXO_SOURCE_DIR) / "examples/assets";
    for (const char* name : {"font.bmp", "monofont.bmp", "coin.wav", "tune.wav"}) fs::copy_file(examples / name, folder / "assets" / name);
    // The middle line ends in a carriage return and a newline, so stored and loose files are also
    // compared on mixed line ends.
    writeFile(folder / "data.txt", "first\nsecond\r\nthird\n");
    writeFile(folder / "lib/helper.lua", "return {greet = function() return 'hello' end}\n");
    // The first line is no Lua code. dofile and loadfile skip a first line that starts with #, and
    // must do so for the stored file as well.
    writeFile(folder / "more.lua", "#!/usr/bin/env vexo\nreturn 6 * 7\n");
    writeFile(folder / "game.lua", gameScript);
    // A folder stands for the files in it. "./more.lua" is stored with a leading dot but opened as
    // "more.lua", and the script opens "./assets/monofont.bmp" from the stored "assets", so both
    // spellings must reach the same file.
    return {folder, {"assets", "data.txt", "lib/helper.lua", "./more.lua"}};
}

// Binds game.lua and its stored files behind the runtime and returns the path of the executable.
// The source folder is needed only until this returns.
fs::path bind(const Game& game, const fs::path& output) {
    std::vector<std::string> args = {vexoBinary, (game.folder / "game.lua").string(), output.string()};
    args.insert(args.end(), game.stored.begin(), game.stored.end());
    RunResult r = runProgram(fusetoolBinary, args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "Built " + output.string() + " with 10 stored files\n");
    return output;
}

TEST(BoundFiles, GameRunsFromAnEmptyFolderAsBesideItsFiles) {
    fs::path dir = testDirectory();
    Game game = makeGame(dir / "game");
    RunResult beside = runProgram(vexoBinary, {"game.lua"}, inDirectory(game.folder));
    ASSERT_EQ(beside.status, 0) << beside.out;
    // Two runs that failed in the same way would also print the same text. These checks make sure
    // the run beside the files really read them before it becomes the yardstick.
    EXPECT_NE(beside.out.find("assets/picture.psd"), std::string::npos) << beside.out;
    EXPECT_NE(beside.out.find("sound\ttrue\tmusic\ttrue"), std::string::npos) << beside.out;
    EXPECT_NE(beside.out.find("require\thello\ndofile\t42\nloadfile\t42\nsaved\twritten\n"), std::string::npos) << beside.out;

    fs::create_directories(dir / "elsewhere");
    fs::path exe = bind(game, dir / "elsewhere" / "game");
    // With the source folder gone the bound game can find its files only inside itself. Starting
    // it in the root folder also keeps the working directory from helping.
    fs::remove_all(game.folder);
    RunResult bound = runProgram(exe.string(), {}, inDirectory("/"));
    EXPECT_EQ(bound.status, 0);
    EXPECT_EQ(bound.out, beside.out);
    EXPECT_EQ(bound.err, "");
    // Written files land on the disk beside the game.
    EXPECT_EQ(readFile(dir / "elsewhere" / "saved.txt"), "written\n");
}

// Reads take the stored d.txt both before and after the script appends to that name, while both
// appends land in the file beside the executable. After changedir a plain name refers to the new
// folder, so d.txt is no longer found but ../d.txt is.
TEST(BoundFiles, StoredFileWinsForReadingAndWritingGoesToTheDisk) {
    fs::path dir = testDirectory();
    writeFile(dir / "src" / "g.lua",
              "print(io.open('d.txt'):read('*l'))\n"
              "local f = open('d.txt', 'a') fprint(f, 'more') close(f)\n"
              "print(io.open('d.txt'):read('*l'))\n"
              "local w = io.open('d.txt', 'a') w:write('x\\n') w:close()\n"
              "changedir('sub') print(fileexists('d.txt'), fileexists('../d.txt'))\n");
    writeFile(dir / "src" / "d.txt", "stored\n");
    fs::path exe = dir / "run" / "g";
    // Creates the output folder for fusetool as well as the folder the script changes into.
    fs::create_directories(exe.parent_path() / "sub");
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, (dir / "src/g.lua").string(), exe.string(), "d.txt"}).status, 0);
    // Written after binding, with other text than the stored file, so the output shows which of
    // the two was read.
    writeFile(dir / "run" / "d.txt", "on disk\n");
    RunResult r = runProgram(exe.string(), {});
    EXPECT_EQ(r.out, "stored\nstored\nfalse\ttrue\n");
    EXPECT_EQ(readFile(dir / "run" / "d.txt"), "on disk\nmore\nx\n");
}

TEST(BoundFiles, WithoutFilesTheExecutableIsTheSameBytesAsBefore) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", "print(1)\n");
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, (dir / "g.lua").string(), (dir / "g").string()}).status, 0);
    std::string runtime = readFile(vexoBinary);
    std::string offset = std::to_string(runtime.size());
    // The trailer is the word vexobind and the runtime's size in decimal, filled up with spaces to
    // 12 characters. That size is also the offset at which the script starts.
    offset.resize(12, ' ');
    EXPECT_EQ(readFile(dir / "g"), runtime + "print(1)\nvexobind" + offset);
}

TEST(BoundFiles, FusetoolRefusesNamesOutsideTheScriptsFolder) {
    fs::path dir = testDirectory();
    writeFile(dir / "src" / "g.lua", "print(1)\n");
    writeFile(dir / "outside.txt", "x\n");
    // In turn a path that climbs out of the folder, an absolute path, a file that does not exist,
    // and the script's folder itself.
    for (const char* name : {"../outside.txt", "/etc/hostname", "missing.png", "."}) {
        RunResult r = runProgram(fusetoolBinary, {vexoBinary, (dir / "src/g.lua").string(), (dir / "g").string(), name});
        EXPECT_NE(r.status, 0) << name;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(r.out.rfind("fusetool: ", 0), 0u) << r.out;
    }
    // A refused name must not leave a half-made executable behind.
    EXPECT_FALSE(fs::exists(dir / "g"));
}

// A store whose footer or index is damaged: one start-up line, status 1.
TEST(BoundFiles, DamagedStoreIsOneStartupLine) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", "print(io.open('a.txt'):read('*a'))\n");
    writeFile(dir / "a.txt", "stored text\n");
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, (dir / "g.lua").string(), (dir / "good").string(), "a.txt"}).status, 0);
    const std::string good = readFile(dir / "good");
    // The stored text is 12 bytes and its index entry 29. Without the runtime's size in front,
    // every offset below would be wrong.
    const std::size_t footer = readFile(vexoBinary).size() + 12 + 29;  // the data, one entry, then the footer
    // Confirms the computed offset before bytes are patched relative to it. If the layout of the
    // store changes, this stops the test instead of letting it damage unrelated bytes.
    ASSERT_EQ(good.substr(footer, 8), "vexofile");
    // Overwrites bytes in a copy without changing its length, so the offsets stay valid and each
    // case has just one kind of damage.
    auto patched = [&](std::size_t at, const std::string& bytes) {
        std::string image = good;
        image.replace(at, bytes.size(), bytes);
        return image;
    };
    // The footer has the data size at 8, the index size at 16 and the entry count at 24, low byte
    // first. The strings carry explicit lengths because a zero byte would otherwise end them. 0x1c
    // is 28, one less than the real index size: that still fits inside the file, so the checksum
    // has to catch it.
    struct Case {
        const char* name;
        std::string image;
        const char* reason;
    } cases[] = {
        {"huge data size", patched(footer + 8, std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8)), "sizes reach outside"},
        {"huge index size", patched(footer + 16, std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8)), "sizes reach outside"},
        {"more entries than the index holds", patched(footer + 24, std::string("\x02\0\0\0", 4)), "too short"},
        {"index damaged", patched(footer - 29, std::string("\x05", 1)), "checksum"},
        {"index cut short", patched(footer + 16, std::string("\x1c", 1)), "checksum"},
    };
    for (const Case& c : cases) {
        fs::path exe = dir / c.name;
        writeFile(exe, c.image);
        // The patched copy is a newly written file and needs the execute bit before it can be
        // started.
        chmod(exe.c_str(), 0755);
        RunResult r = runProgram(exe.string(), {});
        EXPECT_EQ(r.status, 1) << c.name << ": " << r.out;
        // rfind with position 0 matches only at the very start, so nothing may be printed ahead of
        // the message.
        EXPECT_EQ(r.out.rfind("Error: the files stored in the executable ", 0), 0u) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.name << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.name << ": " << r.out;
        EXPECT_EQ(r.err, "") << c.name;
    }

    // Damaged file bytes are found when the file is read.
    fs::path exe = dir / "data damaged";
    // 41 bytes before the footer is the first byte of the stored text, 29 for the entry plus 12
    // for the data. The index stays whole, so the program starts and fails only when the script
    // reads a.txt.
    writeFile(exe, patched(footer - 41, "S"));
    chmod(exe.c_str(), 0755);
    RunResult r = runProgram(exe.string(), {});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "I/O error on the stored file a.txt of " + exe.string() + ": its bytes are damaged\n");
}

}  // namespace
}  // namespace vexo::test
