// The files a bound executable carries. They sit between the runtime's bytes
// and the script, where the trailer's reader never looks:
//
//   runtime | file bytes | index | footer (32 bytes) | script | trailer
//
// The footer ends where the script starts (the trailer's offset): "vexofile",
// the size of the file bytes and of the index (8 bytes each), the number of
// entries and the CRC-32 of the index (4 bytes each), little-endian. Each
// index entry is the file's offset within the file bytes and its size
// (8 bytes each), the CRC-32 of its bytes and the length of its name (4 bytes
// each) and the name: a relative path of the game's folder, as the script
// names it ("assets/ship.png").
// A game without files has no footer, so it is the same bytes as before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

inline constexpr std::string_view storeMarker = "vexofile";
inline constexpr std::size_t storeFooterSize = 32;

struct StoreEntry {
    std::string name;
    int64_t offset = 0;  // from the start of the executable
    int64_t size = 0;
    uint32_t crc = 0;
};

// Where the parts of a store lie in the executable.
struct StoreLayout {
    int64_t dataStart = 0;
    int64_t dataSize = 0;
    int64_t indexStart = 0;
    int64_t indexSize = 0;
    uint32_t count = 0;
    uint32_t indexCrc = 0;
};

// Either a store's parts or why it cannot be read. Neither (no marker) means
// the executable carries no files.
template <typename T>
struct StoreRead {
    std::optional<T> value;
    std::string fault;  // empty unless the store is damaged
};

// The footer that ends at scriptOffset: no value and no fault when those
// bytes are no footer; a fault when sizes reach outside the executable.
StoreRead<StoreLayout> parseStoreFooter(std::string_view footer, int64_t scriptOffset);

// The index of a store laid out as given: every entry inside the file bytes,
// every name a clean relative path, no name twice.
StoreRead<std::vector<StoreEntry>> parseStoreIndex(std::string_view index, const StoreLayout& layout);

// The CRC-32 a file's bytes are checked against when they are read.
uint32_t storeChecksum(std::string_view bytes);

// A relative path with no empty, "." or ".." part and no zero byte.
bool isCleanStoreName(std::string_view name);

// The name made clean: "./a//b/../c" is "a/c"; no value when it leaves the
// folder (more ".." than parts) or names the folder itself.
std::optional<std::string> cleanStoreName(std::string_view name);

struct FileToStore {
    std::string name;   // clean
    std::string bytes;
};

// The store for these files, to be written right before the script (nothing
// for no files).
std::string formatStore(const std::vector<FileToStore>& files);

}  // namespace vexo
