/*
 * Finds the files packed into an executable and hands their table to the host. The footer is read
 * first, from the bytes just before the script; it says where the index lies, and the index then
 * yields one entry per file. The files' own bytes are not read here: only name, position, size and
 * checksum are passed on. Finding no store returns false, while a damaged one ends the process.
 */
#include "vexo/bound_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/console.h"
#include "host/descriptors.h"
#include "host/stored_files.h"
#include "vexo/bound_store.h"

namespace vexo {

namespace {

[[noreturn]] void storeFault(const std::string& exePath, const std::string& reason) {
    host::fatalEnd("Error: the files stored in the executable " + exePath + " cannot be read: " + reason + "\n", host::faultStatus);
}

// Reads size bytes at offset; false at an early end of the file.
bool readAt(int fd, std::string& bytes, int64_t offset, int64_t size) {
    bytes.assign(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread may return fewer bytes than asked for, so the loop goes on from what has arrived.
        // A zero result is the end of the file; it and any error but an interrupted call give
        // false.
        ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

bool installBoundFiles(const std::string& exePath, int64_t scriptOffset) {
    // With fewer bytes than a footer before the script, the read position below would be negative.
    if (scriptOffset < static_cast<int64_t>(storeFooterSize)) return false;
    host::OwnedDescriptor exe(::open(exePath.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (!exe || ::fstat(exe.get(), &info) != 0) storeFault(exePath, std::strerror(errno));
    if (scriptOffset > info.st_size) return false;

    std::string footer;
    if (!readAt(exe.get(), footer, scriptOffset - static_cast<int64_t>(storeFooterSize), storeFooterSize))
        storeFault(exePath, "the file is cut short");
    StoreRead<StoreLayout> layout = parseStoreFooter(footer, scriptOffset);
    if (!layout.fault.empty()) storeFault(exePath, layout.fault);
    // No fault and no layout means the footer's marker is absent: an ordinary executable without
    // files.
    if (!layout.value) return false;

    std::string index;
    if (!readAt(exe.get(), index, layout.value->indexStart, layout.value->indexSize)) storeFault(exePath, "the file is cut short");
    StoreRead<std::vector<StoreEntry>> entries = parseStoreIndex(index, *layout.value);
    if (!entries.value) storeFault(exePath, entries.fault);

    std::vector<host::StoredFile> files;
    // These offsets already count from the start of the executable, as parseStoreIndex added the
    // data's start.
    for (StoreEntry& entry : *entries.value) files.push_back({std::move(entry.name), entry.offset, entry.size, entry.crc});
    std::array<char, 4096> folder{};
    if (!getcwd(folder.data(), folder.size())) storeFault(exePath, std::string("no current directory: ") + std::strerror(errno));
    host::installStoredFiles(exePath, folder.data(), std::move(files));
    return true;
}

}  // namespace vexo
