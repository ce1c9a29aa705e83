/*
 * Puts a runtime, stored files and a script together in memory and writes the result to disk as an
 * executable. Every error goes through fail, which ends the process, so the code after a check can
 * rely on it having passed.
 */
#include "binding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "game_files.h"
#include "host/descriptors.h"
#include "vexo/bound_script.h"

namespace fusetool {

std::string readWholeFile(const std::string& path, const char* role) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(std::string("cannot read the ") + role + " " + path + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail(std::string("cannot read the ") + role + " " + path);
    return bytes;
}

std::string folderOf(const std::string& path) {
    // The slash is kept so that a file name can be appended directly: "games/run.lua" gives
    // "games/".
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string boundImage(std::string runtime, std::string script, const std::vector<vexo::FileToStore>& files) {
    if (runtime.size() > INT32_MAX) fail("the runtime is too large");
    if (!script.empty() && script.back() != '\n') script += '\n';
    std::string image = std::move(runtime);
    image += vexo::formatStore(files);
    if (image.size() > INT32_MAX) fail("the runtime and the stored files together are larger than 2 GiB");
    // Taken after the store and before the script is added, so it counts the runtime and store
    // bytes: 1000 and 200 would give 1200. Anything inserted before the script must come before
    // this line.
    const std::size_t scriptOffset = image.size();
    image += script;
    image += vexo::bindMarker;
    image += vexo::formatOffsetField(static_cast<int64_t>(scriptOffset));
    return image;
}

namespace {

void writeImage(int fd, const std::string& bytes, const std::string& tempPath) {
    if (vexo::host::writeAll(fd, bytes.data(), bytes.size())) return;
    // The reason is saved first, since close and unlink may change errno.
    std::string reason = std::strerror(errno);
    close(fd);
    unlink(tempPath.c_str());
    fail("cannot write " + tempPath + ": " + reason);
}

}  // namespace

void writeExecutable(const std::string& path, const std::string& image) {
    // Written beside the output and renamed over it, so a failed build never
    // leaves a half-written executable.
    std::string tempPath = path + ".fusetool-XXXXXX";
    // mkstemp replaces the X's in the string itself, so from here on tempPath is the real file
    // name.
    int fd = mkstemp(tempPath.data());
    if (fd < 0) fail("cannot create a file beside " + path + ": " + std::strerror(errno));
    writeImage(fd, image, tempPath);
    // The mask can only be read by setting it, so it is put back at once. mkstemp creates a file
    // for its owner alone; with a mask of 022 the mode below becomes 0755.
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0777 & ~mask) != 0 || fsync(fd) != 0 || close(fd) != 0) {
        std::string reason = std::strerror(errno);
        unlink(tempPath.c_str());
        fail("cannot finish " + tempPath + ": " + reason);
    }
    if (rename(tempPath.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        unlink(tempPath.c_str());
        fail("cannot write " + path + ": " + reason);
    }
}

}  // namespace fusetool
