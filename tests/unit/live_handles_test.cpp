// The live-handle table on plain addresses: kinds as registered, removal,
// lookups that stay right while the table grows and reuses its slots, and
// handles that never name a later object at the same address.
#include <gtest/gtest.h>

#include <vector>

#include "engine/live_handles.h"

namespace vexo::engine {
namespace {

TEST(LiveHandles, KindsAsRegisteredUntilRemoved) {
    // Only the addresses matter: the table is given pointers into this buffer, 64 bytes apart, and
    // no real images or sounds.
    std::vector<char> blocks(4 * 64);
    const void* image = &blocks[0];
    const void* sound = &blocks[64];
    const void* music = &blocks[128];
    const void* never = &blocks[192];
    addLiveHandle(image, HandleKind::image);
    addLiveHandle(sound, HandleKind::sound);
    addLiveHandle(music, HandleKind::music);
    EXPECT_EQ(liveHandleKind(image), HandleKind::image);
    EXPECT_EQ(liveHandleKind(sound), HandleKind::sound);
    EXPECT_EQ(liveHandleKind(music), HandleKind::music);
    EXPECT_EQ(liveHandleKind(never), HandleKind::none);
    EXPECT_EQ(liveHandleKind(nullptr), HandleKind::none);
    // A live handle asked for as the wrong type gives null, so a sound cannot be used as a
    // surface.
    EXPECT_EQ(liveHandle<SDL_Surface>(handleOf(sound)), nullptr);
    EXPECT_EQ(liveHandle<Mix_Chunk>(handleOf(sound)), sound);
    for (const void* handle : {image, sound, music}) removeLiveHandle(handle);
    for (const void* handle : {image, sound, music}) EXPECT_EQ(liveHandleKind(handle), HandleKind::none);
    // Removing an address that was never added, and adding null, must both leave the table as it
    // was.
    removeLiveHandle(never);
    addLiveHandle(nullptr, HandleKind::image);
    EXPECT_EQ(liveHandleKind(nullptr), HandleKind::none);
}

// Removing the even entries opens gaps among the odd ones, which must still be found. Later rounds
// add the same addresses again to a table that has already grown and been emptied.
TEST(LiveHandles, ManyHandlesAddedAndRemovedInTurn) {
    constexpr int count = 5000;
    std::vector<long> blocks(count);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < count; ++i) addLiveHandle(&blocks[i], HandleKind::image);
        for (int i = 0; i < count; i += 2) removeLiveHandle(&blocks[i]);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(liveHandleKind(&blocks[i]), i % 2 ? HandleKind::image : HandleKind::none) << round << " " << i;
        for (int i = 1; i < count; i += 2) removeLiveHandle(&blocks[i]);
    }
    for (int i = 0; i < count; ++i) ASSERT_EQ(liveHandleKind(&blocks[i]), HandleKind::none) << i;
}

// Handles are kept after their objects are removed, and the same addresses are then registered
// again. An old handle must not reach the new object, even though address and kind are the same.
TEST(LiveHandles, AHandleNamesOneObjectOnly) {
    constexpr int count = 300;
    std::vector<long> blocks(count);
    std::vector<void*> stale;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < count; ++i) {
            addLiveHandle(&blocks[i], HandleKind::image);
            ASSERT_EQ(liveHandle<SDL_Surface>(handleOf(&blocks[i])), static_cast<void*>(&blocks[i]));
            // The raw address is refused even while its object is live; callers have to go through
            // handleOf.
            ASSERT_EQ(liveHandle<SDL_Surface>(&blocks[i]), nullptr) << "an address is no handle";
            stale.push_back(handleOf(&blocks[i]));
        }
        for (int i = 0; i < count; ++i) removeLiveHandle(&blocks[i]);
        // The same addresses again, in the slots just emptied.
        for (int i = 0; i < count; ++i) addLiveHandle(&blocks[i], HandleKind::image);
        // The list is not cleared between rounds, so 300, 600 and then 900 old handles are tried,
        // including those from earlier rounds.
        for (void* handle : stale) ASSERT_EQ(liveHandle<SDL_Surface>(handle), nullptr) << round;
        for (int i = 0; i < count; ++i) removeLiveHandle(&blocks[i]);
    }
    // With everything removed, an address has no handle any more, and null maps to null in both
    // directions.
    EXPECT_EQ(handleOf(&blocks[0]), nullptr);
    EXPECT_EQ(handleOf(nullptr), nullptr);
    EXPECT_EQ(liveHandle<SDL_Surface>(nullptr), nullptr);
}

}  // namespace
}  // namespace vexo::engine
