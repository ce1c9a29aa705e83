/*
 * Answers requests for files packed inside a container from a table in memory, and reads their
 * bytes from the container on demand. A lookup turns the name into an absolute path, takes the
 * game's folder off its front and searches the table for the rest, so the same name can hit or
 * miss after a change of directory. Bytes are read and checksummed anew on each request, not
 * cached. No lock guards the shared table, so installing must not overlap with lookups.
 */
#include "host/stored_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>

#include "host/console.h"
#include "host/descriptors.h"

namespace vexo::host {

namespace {

// Opened again for each read, so a relative path here would depend on the directory current at
// that moment.
std::string containerPath;
std::string gameFolder;  // ends with "/"
// The transparent comparison lets find search with a string_view, without building a key string.
std::map<std::string, StoredFile, std::less<>> storedFiles;

[[noreturn]] void storeFault(const std::string& name, const std::string& what) {
    fatalEnd("I/O error on the stored file " + name + " of " + containerPath + ": " + what + "\n", faultStatus);
}

// The path name takes from the current directory, made clean by text
// alone ("a/./b/../c" is "a/c").
std::string absolutePath(const std::string& name) {
    std::string path;
    if (name.empty() || name.front() != '/') {
        std::array<char, 4096> here{};
        // An empty result cannot begin with gameFolder, so when the directory is unknown a
        // relative name counts as not stored.
        if (!getcwd(here.data(), here.size())) return {};
        path = here.data();
        path += '/';
    }
    path += name;
    std::string clean;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view part(path.data() + start, slash - start);
        // Drops the last part kept so far; at the root there is none, and clean stays empty, so
        // "/../a" becomes "/a".
        if (part == "..") {
            std::size_t last = clean.rfind('/');
            clean.resize(last == std::string::npos ? 0 : last);
        } else if (!part.empty() && part != ".") {
            clean += '/';
            clean += part;
        }
        start = slash + 1;
    }
    return clean;
}

const StoredFile* find(const std::string& name) {
    if (storedFiles.empty() || name.empty()) return nullptr;
    std::string path = absolutePath(name);
    // The slash that ends gameFolder makes this match whole folder names: with "/games/pong/", the
    // path "/games/pong2/a.png" is refused, and "/games/pong/a.png" is looked up as "a.png".
    if (path.compare(0, gameFolder.size(), gameFolder) != 0) return nullptr;
    auto found = storedFiles.find(std::string_view(path).substr(gameFolder.size()));
    return found == storedFiles.end() ? nullptr : &found->second;
}

std::string readStored(const StoredFile& file) {
    OwnedDescriptor container(::open(containerPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!container) storeFault(file.name, std::strerror(errno));
    std::string bytes(static_cast<std::size_t>(file.size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread may give fewer bytes than asked, so each round continues at offset plus done. Zero
        // means the container ended before the size the table states.
        ssize_t got = ::pread(container.get(), bytes.data() + done, bytes.size() - done, file.offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) storeFault(file.name, std::strerror(errno));
        if (got == 0) storeFault(file.name, "the executable is cut short");
        done += static_cast<std::size_t>(got);
    }
    uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    if (crc != file.crc) storeFault(file.name, "its bytes are damaged");
    return bytes;
}

}  // namespace

void installStoredFiles(std::string container, std::string folder, std::vector<StoredFile> files) {
    containerPath = std::move(container);
    gameFolder = absolutePath(folder);
    // A cleaned path has no slash at its end, and the root cleans to an empty string, so the root
    // also ends up as "/".
    if (gameFolder != "/") gameFolder += '/';
    storedFiles.clear();
    for (StoredFile& file : files) {
        // The key is a copy because the entry still needs its own name for fault messages. If two
        // files share a name, emplace keeps the first.
        std::string name = file.name;
        storedFiles.emplace(std::move(name), std::move(file));
    }
}

bool isStored(const std::string& name) { return find(name) != nullptr; }

std::optional<std::string> storedBytes(const std::string& name) {
    const StoredFile* file = find(name);
    if (!file) return std::nullopt;
    return readStored(*file);
}

int openStored(const std::string& name) {
    const StoredFile* file = find(name);
    if (!file) return -1;
    std::string bytes = readStored(*file);
    OwnedDescriptor memory(memfd_create("vexo-stored-file", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The order matters: the write seal refuses later writes, so it follows them, and the position
    // must go back to the start for the reader. The last seal stops the others from being changed.
    if (!memory || !writeAll(memory.get(), bytes.data(), bytes.size()) || ::lseek(memory.get(), 0, SEEK_SET) != 0 ||
        fcntl(memory.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        storeFault(file->name, std::strerror(errno));
    return memory.release();
}

int openForReading(const std::string& name, int flags) {
    // A stored file hides one on disk with the same path, and flags then have no effect.
    if (isStored(name)) return openStored(name);
    return ::open(name.c_str(), flags);
}

}  // namespace vexo::host
