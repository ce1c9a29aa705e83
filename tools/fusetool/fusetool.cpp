// fusetool [--scale N] RUNTIME SCRIPT OUTPUT
// Writes a stand-alone executable: the runtime byte for byte, the script
// (ended by a line feed; with --scale, then the line that stores the window
// scale), "vexobind" and the script's start offset.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "host/descriptors.h"
#include "host/scale_setting.h"
#include "vexo/bound_script.h"

namespace {

// Messages go to standard output: that is what the IDE shows.
[[noreturn]] void fail(const std::string& message) {
    std::printf("fusetool: %s\n", message.c_str());
    std::fflush(stdout);
    std::exit(1);
}

std::string readWholeFile(const std::string& path, const char* role) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(std::string("cannot read the ") + role + " " + path + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail(std::string("cannot read the ") + role + " " + path);
    return bytes;
}

void writeImage(int fd, const std::string& bytes, const std::string& tempPath) {
    if (vexo::host::writeAll(fd, bytes.data(), bytes.size())) return;
    std::string reason = std::strerror(errno);
    close(fd);
    unlink(tempPath.c_str());
    fail("cannot write " + tempPath + ": " + reason);
}

constexpr const char* usageLine = "Usage: fusetool RUNTIME SCRIPT OUTPUT";

void printHelp() {
    std::printf("%s\n", usageLine);
    std::printf("Writes OUTPUT, a stand-alone program: a copy of the vexo runtime RUNTIME\n"
                "that runs the Lua script SCRIPT, stored inside it as plain text.\n"
                "  fusetool --scale N RUNTIME SCRIPT OUTPUT\n"
                "also stores a window scale (1 to 8, or auto), used when VEXO_SCALE is not set.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("fusetool %s\n", VEXO_VERSION);
        return 0;
    }
    std::string scale;
    if (argc == 6 && std::strcmp(argv[1], "--scale") == 0) {
        scale = argv[2];
        if (!vexo::host::scaleSettingFrom(scale)) {
            std::printf("fusetool: --scale takes a whole number from 1 to 8, or auto\n");
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc != 4) {
        std::printf("%s\n", usageLine);
        return 2;
    }
    const std::string runtimePath = argv[1], scriptPath = argv[2], outputPath = argv[3];

    std::string runtime = readWholeFile(runtimePath, "runtime");
    std::string script = readWholeFile(scriptPath, "script");
    if (runtime.empty()) fail("the runtime " + runtimePath + " is empty");
    if (runtime.size() > INT32_MAX) fail("the runtime " + runtimePath + " is too large");
    if (!script.empty() && script.back() != '\n') script += '\n';
    if (!scale.empty()) script += vexo::scaleLine(scale);

    std::string image = std::move(runtime);
    const std::size_t scriptOffset = image.size();
    image += script;
    image += vexo::bindMarker;
    image += vexo::formatOffsetField(static_cast<int64_t>(scriptOffset));

    // Written beside the output and renamed over it, so a failed build never
    // leaves a half-written executable.
    std::string tempPath = outputPath + ".fusetool-XXXXXX";
    int fd = mkstemp(tempPath.data());
    if (fd < 0) fail("cannot create a file beside " + outputPath + ": " + std::strerror(errno));
    writeImage(fd, image, tempPath);
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0777 & ~mask) != 0 || fsync(fd) != 0 || close(fd) != 0) {
        std::string reason = std::strerror(errno);
        unlink(tempPath.c_str());
        fail("cannot finish " + tempPath + ": " + reason);
    }
    if (rename(tempPath.c_str(), outputPath.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        unlink(tempPath.c_str());
        fail("cannot write " + outputPath + ": " + reason);
    }
    std::printf("Built %s\n", outputPath.c_str());
    return 0;
}
