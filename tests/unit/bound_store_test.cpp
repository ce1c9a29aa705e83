/*
 * Builds small executable images in memory and reads their file store back from the end. The
 * footer locates the index, and the index entries locate each file's bytes. Damaged input is made
 * by patching a well-formed store, so the rest of it stays valid. A read without a value means no
 * store when its fault is empty, and a damaged one when the fault has text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "vexo/bound_store.h"

namespace vexo {
namespace {

// An executable's bytes up to the script: runtime stand-in, then the store.
struct Image {
    std::string bytes;
    int64_t scriptOffset;
};

// The 13 bytes in front keep the store from starting at 0, so an offset counted from the wrong
// place shows up. The script would follow the store directly, which makes its offset the length of
// these bytes.
Image imageWith(const std::vector<FileToStore>& files) {
    std::string bytes = "RUNTIME-BYTES" + formatStore(files);
    return {bytes, static_cast<int64_t>(bytes.size())};
}

// The view points into image.bytes, so the image must outlive it.
std::string_view footerOf(const Image& image) {
    return std::string_view(image.bytes).substr(image.bytes.size() - storeFooterSize);
}

TEST(BoundStore, FilesReadBackWhereTheyWereStored) {
    Image image = imageWith({{"a.txt", "alpha"}, {"assets/b.png", std::string("\0\x89PNG", 5)}, {"empty", ""}});
    StoreRead<StoreLayout> layout = parseStoreFooter(footerOf(image), image.scriptOffset);
    ASSERT_TRUE(layout.value) << layout.fault;
    EXPECT_EQ(layout.value->dataStart, 13);
    std::string_view index = std::string_view(image.bytes).substr(layout.value->indexStart, layout.value->indexSize);
    StoreRead<std::vector<StoreEntry>> entries = parseStoreIndex(index, *layout.value);
    ASSERT_TRUE(entries.value) << entries.fault;
    ASSERT_EQ(entries.value->size(), 3u);
    const char* expected[] = {"alpha", "\0\x89PNG", ""};
    // The second file begins with a zero byte, so its length cannot be taken from the C string.
    std::size_t sizes[] = {5, 5, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const StoreEntry& entry = (*entries.value)[i];
        // Entry offsets count from the start of the image, not from dataStart.
        std::string_view bytes = std::string_view(image.bytes).substr(entry.offset, entry.size);
        EXPECT_EQ(bytes, std::string_view(expected[i], sizes[i]));
        EXPECT_EQ(entry.crc, storeChecksum(bytes));
    }
    EXPECT_EQ((*entries.value)[1].name, "assets/b.png");
}

TEST(BoundStore, NoFilesNoStoreAndNoFooterIsNoStore) {
    EXPECT_EQ(formatStore({}), "");
    std::string runtimeEnd(storeFooterSize, 'x');
    StoreRead<StoreLayout> layout = parseStoreFooter(runtimeEnd, 4096);
    EXPECT_FALSE(layout.value);
    EXPECT_EQ(layout.fault, "");
}

TEST(BoundStore, DamagedFootersAndIndexesAreFaults) {
    Image image = imageWith({{"a.txt", "alpha"}});
    std::string footer(footerOf(image));
    // Overwrites one footer field in a copy, lowest byte first: 1000 (0x3e8) becomes e8 03 and
    // then zeros.
    auto withField = [&](std::size_t at, uint64_t value, std::size_t width) {
        std::string changed = footer;
        for (std::size_t i = 0; i < width; ++i) changed[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
        return changed;
    };
    // Sizes must be checked without a sum that can wrap: UINT64_MAX plus the 29-byte index would
    // come out as 28 in 64 bits.
    struct Case {
        const char* name;
        std::string footer;
        int64_t scriptOffset;
    } footers[] = {
        {"data larger than the file", withField(8, UINT64_MAX, 8), image.scriptOffset},
        {"index larger than the file", withField(16, UINT64_MAX, 8), image.scriptOffset},
        {"both together past the start", withField(8, 1000, 8), image.scriptOffset},
        {"more entries than the index could hold", withField(24, 0xffffffff, 4), image.scriptOffset},
    };
    for (const Case& c : footers) {
        StoreRead<StoreLayout> layout = parseStoreFooter(c.footer, c.scriptOffset);
        EXPECT_FALSE(layout.value) << c.name;
        EXPECT_NE(layout.fault, "") << c.name;
    }

    StoreLayout layout = *parseStoreFooter(footer, image.scriptOffset).value;
    std::string index = image.bytes.substr(layout.indexStart, layout.indexSize);
    EXPECT_TRUE(parseStoreIndex(index, layout).value);
    std::string flipped = index;
    // One changed bit leaves the size right, so only the content can give it away; the next check
    // hands over an index one byte short.
    flipped[0] ^= 1;
    EXPECT_NE(parseStoreIndex(flipped, layout).fault, "");
    EXPECT_NE(parseStoreIndex(index.substr(1), layout).fault, "");
}

TEST(BoundStore, IndexEntriesMustStayInsideAndBeCleanNames) {
    // Unlike cleanStoreName, the index reader does not tidy names: "a//b" and "a/" are faults
    // here.
    for (const char* name : {"../x", "/etc/passwd", "a//b", "a/./b", "", "a/"}) {
        // A store written by hand with the bad name and a right checksum.
        std::string formatted = formatStore({{"n", "data"}});
        // Skips the 4 data bytes and takes the entry's 24 fixed bytes without its name. Byte 20 is
        // the low byte of the name length, so "../x" sets it to 4 and the index grows to 28 bytes.
        std::string index = formatted.substr(4, 24);
        index[20] = static_cast<char>(std::strlen(name));
        index += name;
        // The checksum is taken after the edit, so the name is what has to cause the fault.
        StoreLayout layout{0, 4, 4, static_cast<int64_t>(index.size()), 1, storeChecksum(index)};
        StoreRead<std::vector<StoreEntry>> read = parseStoreIndex(index, layout);
        EXPECT_FALSE(read.value) << name;
        EXPECT_NE(read.fault, "") << name;
    }
    StoreRead<std::vector<StoreEntry>> twice;
    {
        std::string formatted = formatStore({{"n", "d"}, {"m", "e"}});
        // Two data bytes come first, then two entries of 24 + 1 bytes. Byte 49 is the second
        // entry's name, and changing it from "m" to "n" makes a duplicate.
        std::string index = formatted.substr(2, 2 * 25);
        index[2 * 25 - 1] = 'n';
        StoreLayout layout{0, 2, 2, static_cast<int64_t>(index.size()), 2, storeChecksum(index)};
        twice = parseStoreIndex(index, layout);
    }
    EXPECT_NE(twice.fault, "");
}

// ".." is resolved within the name, so "assets/../c.txt" becomes "c.txt". A name that climbs out,
// is absolute or comes to nothing has no clean form.
TEST(BoundStore, NamesAreCleanedAsTheScriptUsesThem) {
    struct Case {
        const char* given;
        std::optional<std::string> clean;
    } cases[] = {
        {"a.png", "a.png"},
        {"./assets//b.png", "assets/b.png"},
        {"assets/../c.txt", "c.txt"},
        {"assets/", "assets"},
        {"..", std::nullopt},
        {"a/../..", std::nullopt},
        {".", std::nullopt},
        {"/abs", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanStoreName(c.given), c.clean) << c.given;
}

}  // namespace
}  // namespace vexo
