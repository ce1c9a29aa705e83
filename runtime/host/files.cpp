/*
 * Gives scripts numbered text files, read and written through a small buffer in each record. open
 * adds a record and hands out its number; the other functions look the record up and check its
 * state before touching the descriptor. Most misuse and every failed read or write ends the
 * process with a line naming the file. Output still buffered at the end is written by flushAtEnd,
 * which open installs as a finisher.
 */
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "host/console.h"
#include "host/descriptors.h"
#include "host/finishers.h"
#include "host/messages.h"
#include "host/stored_files.h"
#include "host/text.h"

namespace vexo::host {

namespace {

constexpr std::size_t recordBufferSize = 256;

enum class FileState { notOpen, reading, writing };

// While writing, filled counts the bytes waiting to go out and position stays 0. While reading,
// the bytes from position up to filled are still unread.
struct TextFile {
    std::string name;
    FileState state = FileState::notOpen;
    int descriptor = -1;
    std::array<char, recordBufferSize> buffer{};
    std::size_t position = 0;  // reading: next byte in the buffer
    std::size_t filled = 0;    // bytes held in the buffer
};

// File n sits at index n - 1. Closed files keep their place, so no number is given out twice.
// Adding a file may move the records, so a reference to one must not be kept across open.
std::vector<TextFile> fileTable;
int32_t fileCount = 0;

std::string faultLine(int32_t number, const TextFile& file, const std::string& what) {
    return "I/O error on file " + std::to_string(number) + " (" + file.name + "): " + what + "\n";
}

[[noreturn]] void fileFault(int32_t number, const TextFile& file, const std::string& what) {
    fatalEnd(faultLine(number, file, what), faultStatus);
}

TextFile& record(int32_t number) {
    if (number < 1 || number > fileCount)
        fatalEnd("I/O error: no file has the number " + std::to_string(number) + "\n", faultStatus);
    return fileTable[static_cast<std::size_t>(number - 1)];
}

TextFile& openRecord(int32_t number, FileState wanted) {
    TextFile& file = record(number);
    if (file.state == FileState::notOpen) fileFault(number, file, "not open");
    if (file.state != wanted)
        fileFault(number, file, wanted == FileState::reading ? "not open for reading" : "not open for writing");
    return file;
}

void flushRecord(int32_t number, TextFile& file) {
    bool written = writeAll(file.descriptor, file.buffer.data(), file.filled);
    file.filled = 0;
    if (!written) {
        // The reason is saved first, before other calls can change errno. Marking the file not
        // open makes flushAtEnd, which runs on the way out, pass over it.
        std::string reason = std::strerror(errno);
        file.state = FileState::notOpen;
        fileFault(number, file, "write failed: " + reason);
    }
}

// Output still buffered when the process ends reaches its file. A write
// that fails is reported as every other fault on a file: every file is
// written first, then the first fault's line; the process then ends with
// faultStatus once the later finishers have run.
bool flushAtEnd() {
    // The table's size serves as "none failed", since no index can equal it.
    std::size_t failed = fileTable.size();
    int failure = 0;
    for (std::size_t i = 0; i < fileTable.size(); ++i) {
        TextFile& file = fileTable[i];
        if (file.state != FileState::writing) continue;
        bool written = writeAll(file.descriptor, file.buffer.data(), file.filled);
        file.filled = 0;
        if (!written && failed == fileTable.size()) {
            failed = i;
            // Kept at once, as writing the remaining files may overwrite errno.
            failure = errno;
        }
    }
    if (failed == fileTable.size()) return true;
    try {
        // Building this line needs memory; if there is none, the fixed text below takes its place.
        writeMessage(faultLine(static_cast<int32_t>(failed + 1), fileTable[failed], std::string("write failed: ") + std::strerror(failure)));
    } catch (const std::bad_alloc&) {
        writeMessage("Error: Out of memory.\n");
    }
    return false;
}

// Makes sure a byte is buffered; false at the end of the file.
bool fillBuffer(int32_t number, TextFile& file) {
    if (file.position < file.filled) return true;
    ssize_t got = readSome(file.descriptor, file.buffer.data(), file.buffer.size());
    if (got < 0) fileFault(number, file, std::string("read failed: ") + std::strerror(errno));
    // At the end of the file both counts become 0, so the next call reads again and sees anything
    // appended since.
    file.position = 0;
    file.filled = static_cast<std::size_t>(got);
    return got > 0;
}

[[noreturn]] void fileNotFound(const std::string& name, const std::string& reason) {
    aboutFile(name, reason);
    fatalEnd(std::string(message::fileNotFound) + "\n", finishedStatus);
}

int openDescriptor(const std::string& name, const std::string& mode) {
    if (mode == "R") {
        int fd = openForReading(name, O_RDONLY | O_CLOEXEC);
        struct stat info;
        // Opening a directory for reading succeeds, so it has to be turned away here. errno is set
        // after the close, which could change it.
        if (fd >= 0 && (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
            ::close(fd);
            errno = EISDIR;
            return -1;
        }
        return fd;
    }
    if (mode == "W") return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // There is no O_CREAT, so appending needs a file that exists; a missing one ends as file not
    // found.
    return ::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

}  // namespace

int32_t open(const std::string& name, const std::string& mode) {
    setFinisher(Finisher::bufferedRecords, flushAtEnd);
    if (fileCount == INT32_MAX) fileNotFound(name, "no more files can be opened");
    ++fileCount;
    fileTable.emplace_back();
    TextFile& file = fileTable.back();
    file.name = name;

    std::string upperMode = uppercase(mode);
    // An unknown mode still uses up a number, but its record stays not open, so a later print,
    // read or close on it is a fault.
    if (upperMode != "R" && upperMode != "W" && upperMode != "A") return fileCount;
    file.descriptor = openDescriptor(name, upperMode);
    if (file.descriptor < 0) fileNotFound(name, std::strerror(errno));
    file.state = upperMode == "R" ? FileState::reading : FileState::writing;
    return fileCount;
}

void close(int32_t number) {
    TextFile& file = record(number);
    if (file.state == FileState::notOpen) fileFault(number, file, "not open");
    // The buffer must go out while the descriptor is still open; if that fails, flushRecord
    // doesn't return.
    if (file.state == FileState::writing) flushRecord(number, file);
    file.state = FileState::notOpen;
    file.position = file.filled = 0;
    int descriptor = file.descriptor;
    // The record is reset before the system call, so the finishers find it closed if the fault
    // below ends the process. EINTR is let pass because Linux has released the descriptor by then.
    file.descriptor = -1;
    if (::close(descriptor) != 0 && errno != EINTR) fileFault(number, file, std::string("close failed: ") + std::strerror(errno));
}

void fprint(int32_t number, const std::string& text) {
    TextFile& file = openRecord(number, FileState::writing);
    auto put = [&](char byte) {
        file.buffer[file.filled++] = byte;
        // Flushing as soon as the buffer is full leaves room for the next byte. From an empty
        // buffer, a text of 300 characters is flushed once at 256 and leaves 44 plus the line end,
        // 45 bytes, waiting.
        if (file.filled == file.buffer.size()) flushRecord(number, file);
    };
    for (char byte : text) put(byte);
    put('\n');
}

// Takes bytes up to a line end, which is consumed but not returned: "ab\r\ncd" gives "ab", then
// "cd". At the end of the file it returns what it has, so only eof tells an empty last result from
// a blank line.
std::string finput(int32_t number) {
    TextFile& file = openRecord(number, FileState::reading);
    std::string line;
    while (fillBuffer(number, file)) {
        char byte = file.buffer[file.position++];
        if (byte == '\n') break;
        if (byte == '\r') {
            // The buffer is refilled if need be, so a "\r\n" split between two blocks still counts
            // as one line end; a lone "\r" ends the line too.
            if (fillBuffer(number, file) && file.buffer[file.position] == '\n') ++file.position;
            break;
        }
        line += byte;
    }
    return line;
}

bool eof(int32_t number) {
    TextFile& file = openRecord(number, FileState::reading);
    // This may read the next block, but position stays before the first unread byte, so no text is
    // lost.
    return !fillBuffer(number, file);
}

bool eoln(int32_t number) {
    // Looks the record up without openRecord, so a file not open for reading answers true and is
    // no fault; an unknown number still ends the process.
    TextFile& file = record(number);
    if (file.state != FileState::reading) return true;
    if (!fillBuffer(number, file)) return true;
    char next = file.buffer[file.position];
    return next == '\n' || next == '\r';
}

}  // namespace vexo::host
