// The files a bound game carries inside its executable, looked up by the
// names the script uses. Start-up installs the table; the file functions,
// the decoders and Lua's loaders ask it before the disk. A name is looked up
// as the path it names from the current directory, so it finds the stored
// file "assets/a.png" while that path lies in the game's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexo::host {

struct StoredFile {
    std::string name;    // relative to the game's folder, clean ("assets/a.png")
    int64_t offset = 0;  // in the container
    int64_t size = 0;
    uint32_t crc = 0;    // the CRC-32 of its bytes, checked as they are read
};

// Installs the files of container (the executable) whose names are relative
// to folder (an absolute path: the game's folder).
void installStoredFiles(std::string container, std::string folder, std::vector<StoredFile> files);

bool isStored(const std::string& name);

// The stored file's bytes; no value when it is not stored. A stored file
// that cannot be read back, or fails the check, ends the process as a file
// fault.
std::optional<std::string> storedBytes(const std::string& name);

// A read-only descriptor positioned at the start of the stored file's bytes
// (a sealed memory file), -1 when it is not stored.
int openStored(const std::string& name);

// The stored copy when there is one, else open(2) of name with flags.
int openForReading(const std::string& name, int flags);

}  // namespace vexo::host
