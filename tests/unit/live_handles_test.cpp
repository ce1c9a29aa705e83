// The live-handle table on plain addresses: kinds as registered, removal,
// and lookups that stay right while the table grows and reuses its slots.
#include <gtest/gtest.h>

#include <vector>

#include "engine/live_handles.h"

namespace vexo::engine {
namespace {

TEST(LiveHandles, KindsAsRegisteredUntilRemoved) {
    // The blocks only supply distinct addresses; no real surface or sound stands behind them, so
    // nothing here may read through the handles.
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
    // The typed lookup gives the pointer back only if the registered kind fits the requested type;
    // a sound asked for as a surface gives null.
    EXPECT_EQ(liveHandle<SDL_Surface>(const_cast<void*>(sound)), nullptr);
    EXPECT_EQ(liveHandle<Mix_Chunk>(const_cast<void*>(sound)), sound);
    // The table outlives the test, so entries left behind would still be found at these addresses
    // by later tests.
    for (const void* handle : {image, sound, music}) removeLiveHandle(handle);
    for (const void* handle : {image, sound, music}) EXPECT_EQ(liveHandleKind(handle), HandleKind::none);
    // Removing an address that was never added must be harmless, and adding null must leave no
    // entry.
    removeLiveHandle(never);
    addLiveHandle(nullptr, HandleKind::image);
    EXPECT_EQ(liveHandleKind(nullptr), HandleKind::none);
}

TEST(LiveHandles, ManyHandlesAddedAndRemovedInTurn) {
    constexpr int count = 5000;
    // The vector never grows after this, so the addresses used as keys stay the same through all
    // rounds.
    std::vector<long> blocks(count);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < count; ++i) addLiveHandle(&blocks[i], HandleKind::image);
        // Taking out every second handle leaves gaps among the others; the odd ones must still be
        // found across them, and the next round adds into a table that has seen removals.
        for (int i = 0; i < count; i += 2) removeLiveHandle(&blocks[i]);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(liveHandleKind(&blocks[i]), i % 2 ? HandleKind::image : HandleKind::none) << round << " " << i;
        for (int i = 1; i < count; i += 2) removeLiveHandle(&blocks[i]);
    }
    for (int i = 0; i < count; ++i) ASSERT_EQ(liveHandleKind(&blocks[i]), HandleKind::none) << i;
}

}  // namespace
}  // namespace vexo::engine
