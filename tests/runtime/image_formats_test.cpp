// Every image format the runtime reads: the fixtures made by
// tests/fixtures/images/make-fixtures.sh, whole and cut short.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

struct Colour {
    int r, g, b;
};

struct Format {
    const char* file;   // in tests/fixtures/images
    Colour topRight;    // pixel (12, 2)
    Colour bottomLeft;  // pixel (2, 9)
    int tolerance;      // lossy formats come back near the colours
    bool keyed;         // its magenta quarter is exact, so the key leaves it out
};

const Format formats[] = {
    {"picture.bmp", {255, 0, 0}, {0, 255, 0}, 0, true},    {"picture.jpg", {255, 0, 0}, {0, 255, 0}, 16, false},
    {"picture.png", {255, 0, 0}, {0, 255, 0}, 0, true},    {"picture.mng", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.jng", {255, 0, 0}, {0, 255, 0}, 16, false},  {"picture.gif", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.dds", {255, 0, 0}, {0, 255, 0}, 0, true},    {"picture.tga", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.pbm", {0, 0, 0}, {255, 255, 255}, 0, false}, {"picture.pgm", {54, 54, 54}, {182, 182, 182}, 1, false},
    {"picture.ppm", {255, 0, 0}, {0, 255, 0}, 0, true},    {"picture.pam", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.pfm", {255, 0, 0}, {0, 255, 0}, 0, true},    {"picture.jp2", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.psd", {255, 0, 0}, {0, 255, 0}, 0, true},    {"picture-rle.psd", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.pcx", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture.xpm", {255, 0, 0}, {0, 255, 0}, 0, true},
    {"picture-1bit.bmp", {0, 0, 0}, {255, 255, 255}, 0, false}, {"picture-4bit.bmp", {255, 0, 0}, {0, 255, 0}, 0, true},
};

std::filesystem::path fixture(const std::string& file) { return fixtures / "images" / file; }

std::string extensionOf(const std::string& file) { return file.substr(file.rfind('.') + 1); }

std::string loadScript(const std::filesystem::path& path) {
    return "openwindow(32, 32, 32, '')\nlocal i = loadimage('" + path.string() + "')\nprint('loaded', imagewidth(i))\n";
}

void expectNear(const Colour& seen, const Colour& wanted, int tolerance, const std::string& what) {
    EXPECT_NEAR(seen.r, wanted.r, tolerance) << what;
    EXPECT_NEAR(seen.g, wanted.g, tolerance) << what;
    EXPECT_NEAR(seen.b, wanted.b, tolerance) << what;
}

// One run loads every fixture; for each it prints the size, two pixels of the
// image, and the screen pixel under its magenta quarter once it is drawn on a
// grey screen.
TEST(ImageFormats, EachFormatLoadsWithItsSizeAndPixels) {
    std::string script = "openwindow(64, 64, 32, '')\nbackcolour(100, 100, 100)\n";
    for (const Format& f : formats) {
        script += "i = loadimage('" + fixture(f.file).string() + "')\ncls()\nputimage(0, 0, i)\n";
        script += "print(imagewidth(i), imageheight(i), imagered(12, 2, i), imagegreen(12, 2, i), imageblue(12, 2, i), "
                  "imagered(2, 9, i), imagegreen(2, 9, i), imageblue(2, 9, i), screenred(2, 2), screengreen(2, 2), screenblue(2, 2))\n";
    }
    RunResult r = runScript(script);
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    for (const Format& f : formats) {
        int width = 0, height = 0;
        Colour topRight{}, bottomLeft{}, underKey{};
        lines >> width >> height >> topRight.r >> topRight.g >> topRight.b >> bottomLeft.r >> bottomLeft.g >> bottomLeft.b >>
            underKey.r >> underKey.g >> underKey.b;
        ASSERT_TRUE(lines) << f.file << ":\n" << r.out;
        EXPECT_EQ(width, 16) << f.file;
        EXPECT_EQ(height, 12) << f.file;
        expectNear(topRight, f.topRight, f.tolerance, std::string(f.file) + " top right");
        expectNear(bottomLeft, f.bottomLeft, f.tolerance, std::string(f.file) + " bottom left");
        if (f.keyed) expectNear(underKey, {100, 100, 100}, 0, std::string(f.file) + " key");
    }
}

// A file cut short at the header, in the middle, or by its last byte (where
// that byte belongs to the picture: MNG ends in a closing chunk, XPM in a line
// end) is no image.
TEST(ImageFormats, FilesCutShortAreImageErrors) {
    for (const Format& f : formats) {
        std::string bytes = readFile(fixture(f.file));
        std::vector<size_t> lengths = {0, 16, bytes.size() / 2};
        std::string extension = extensionOf(f.file);
        if (extension != "mng" && extension != "xpm") lengths.push_back(bytes.size() - 1);
        for (size_t length : lengths) {
            std::filesystem::path cut = testDirectory() / ("cut" + std::to_string(length) + "." + extension);
            writeFile(cut, bytes.substr(0, length));
            RunResult r = runScript(loadScript(cut));
            EXPECT_EQ(r.out, "Error: Can not open image.\n") << f.file << " cut to " << length << " bytes";
            EXPECT_EQ(r.status, 0) << f.file << " cut to " << length << " bytes";
        }
    }
}

// Standard error without the sanitizer's warnings of allocations it refused:
// in a sanitizer build the decoding helper's reports reach it, and FreeImage
// asks for all of memory on some damaged files.
std::string withoutAllocationWarnings(const std::string& err) {
    static const std::regex warning("==[0-9]+==WARNING: AddressSanitizer failed to allocate [^\n]*\n");
    return std::regex_replace(err, warning, "");
}

// Damaged files, one of which (a PSD claiming 29 bits a channel) makes
// FreeImage itself crash: the decoder runs in a child process, and output the
// runtime holds unwritten at that moment is written once. A PBM header
// followed by no size, an MNG whose first chunk claims 4 GB (FreeImage asks
// for all of it) and an OS/2 BMP header cut short (SDL_image made a surface
// of 1 bit in 193 bytes a pixel of it) were found by fuzzing the decoder,
// as was a Targa header SDL_image rejects and FreeImage then crashes on.
TEST(ImageFormats, CorruptFilesAreImageErrors) {
    std::string png = readFile(fixture("picture.png"));
    std::string jpg = readFile(fixture("picture.jpg"));
    std::string psd = readFile(fixture("picture.psd"));
    psd[23] = 29;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.png", "this is no picture"},
        {"damaged.png", png.substr(0, 40) + std::string(png.size() - 40, '\x55')},
        {"damaged.jpg", jpg.substr(0, 200) + std::string(jpg.size() - 200, '\0')},
        {"huge.ppm", "P6\n2000000000 2000000000\n255\n" + std::string(64, '\x7f')},
        {"depth29.psd", psd},
        {"no-size.pbm", "P1\n*"},
        {"huge-chunk.mng", std::string("\x8aMNG\r\n\x1a\n\xfe\xff\xff\xfa\0\0\0\x1cMHDR\0\0\0\x10\0\0\0\x0c", 29)},
        {"bits-1-bytes-193.bmp", std::string("BM\xd6\0lightsk\x88\0\0\x0c\0\0\0\x01\x0e\0", 21)},
        {"reader-crash.tga", std::string("\xff\xff\x09\0\0\0\0\0\0\x88\0\x30\x76\x06\xeb\0\x08\x48\x08", 19)},
    };
    for (const Case& c : cases) {
        writeFile(testDirectory() / c.name, c.bytes);
        RunResult r = runScript("io.write('pending ')\n" + loadScript(testDirectory() / c.name));
        EXPECT_EQ(r.out, "pending Error: Can not open image.\n") << c.name;
        EXPECT_EQ(withoutAllocationWarnings(r.err), "") << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

}  // namespace
}  // namespace vexo::test
