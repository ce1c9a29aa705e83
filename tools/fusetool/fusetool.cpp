// fusetool RUNTIME SCRIPT OUTPUT [FILE|FOLDER]...
// Writes a stand-alone executable: the runtime byte for byte, the named game
// files (bound_store.h), the script (ended by a line feed), "vexobind" and
// the script's start offset.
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
#include <vector>

#include "game_files.h"
#include "host/descriptors.h"
#include "vexo/bound_script.h"
#include "vexo/bound_store.h"

namespace {

using fusetool::fail;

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

constexpr const char* usageLine = "Usage: fusetool RUNTIME SCRIPT OUTPUT [FILE|FOLDER]...";

void printHelp() {
    std::printf("%s\n", usageLine);
    std::printf("Writes OUTPUT, a stand-alone program: a copy of the vexo runtime RUNTIME\n"
                "that runs the Lua script SCRIPT, stored inside it as plain text.\n"
                "Each FILE or FOLDER, named relative to the script's folder as the script\n"
                "names it, is stored inside too; the game reads it wherever it is started.\n");
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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
    if (argc < 4) {
        std::printf("%s\n", usageLine);
        return 2;
    }
    const std::string runtimePath = argv[1], scriptPath = argv[2], outputPath = argv[3];
    const std::vector<std::string> storedNames(argv + 4, argv + argc);

    std::string runtime = readWholeFile(runtimePath, "runtime");
    std::string script = readWholeFile(scriptPath, "script");
    if (runtime.empty()) fail("the runtime " + runtimePath + " is empty");
    if (runtime.size() > INT32_MAX) fail("the runtime " + runtimePath + " is too large");
    if (!script.empty() && script.back() != '\n') script += '\n';
    const std::vector<vexo::FileToStore> files = fusetool::gameFiles(folderOf(scriptPath), storedNames);

    std::string image = std::move(runtime);
    image += vexo::formatStore(files);
    if (image.size() > INT32_MAX) fail("the runtime and the stored files together are larger than 2 GiB");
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
    if (files.empty()) std::printf("Built %s\n", outputPath.c_str());
    else std::printf("Built %s with %zu stored file%s\n", outputPath.c_str(), files.size(), files.size() == 1 ? "" : "s");
    return 0;
}
