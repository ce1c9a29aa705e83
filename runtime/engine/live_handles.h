// The live-handle table: every image, sound and music handle the engine has
// made and not yet freed, with its kind. A handle a script passes in counts
// only when the table holds it with the kind the operation takes; anything
// else (nil, a freed handle, a handle of another kind, a value that was never
// a handle) is a null handle.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>

namespace vexo::engine {

enum class HandleKind : uint8_t { none, image, sound, music };

template <class T>
inline constexpr HandleKind kindOf = HandleKind::none;
template <>
inline constexpr HandleKind kindOf<SDL_Surface> = HandleKind::image;
template <>
inline constexpr HandleKind kindOf<Mix_Chunk> = HandleKind::sound;
template <>
inline constexpr HandleKind kindOf<Mix_Music> = HandleKind::music;

void addLiveHandle(const void* handle, HandleKind kind);
void removeLiveHandle(const void* handle);

// The table's slots, written only by live_handles.cpp. They are visible here
// so the lookup every handle argument takes is inline: an out-of-line call
// costs the drawing calls a measurable share.
struct HandleSlot {
    const void* handle = nullptr;  // nullptr: empty
    HandleKind kind = HandleKind::none;
};
struct HandleSlots {
    const HandleSlot* slot;
    std::size_t mask;  // slot count - 1, a power of two less one
    int shift;         // 64 - log2(slot count)
};
// Until the table is built: one empty slot.
inline constexpr HandleSlot noHandleSlot{};
inline HandleSlots liveSlots{&noHandleSlot, 0, 63};

// The slot a handle's probe starts at.
[[gnu::always_inline]] inline std::size_t firstSlot(const void* handle, const HandleSlots& slots) {
    auto bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(handle) >> 4);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> slots.shift) & slots.mask;
}

// The kind the table holds the handle with; none when it is not live. A
// null handle ends at the first empty slot, whose kind is none.
[[gnu::always_inline]] inline HandleKind liveHandleKind(const void* handle) {
    for (std::size_t i = firstSlot(handle, liveSlots);; i = (i + 1) & liveSlots.mask) {
        const HandleSlot& slot = liveSlots.slot[i];
        if (slot.handle == handle) return slot.kind;
        if (slot.handle == nullptr) return HandleKind::none;
    }
}

// The handle as a T when it is live and of T's kind, else nullptr.
template <class T>
[[gnu::always_inline]] inline T* liveHandle(void* handle) {
    static_assert(kindOf<T> != HandleKind::none, "no handle kind for this type");
    return liveHandleKind(handle) == kindOf<T> ? static_cast<T*>(handle) : nullptr;
}

// Registers a made handle under its type's kind and gives it back; nullptr
// stays nullptr.
template <class T>
T* madeHandle(T* handle) {
    if (handle) addLiveHandle(handle, kindOf<T>);
    return handle;
}

// Objects that keep an image they did not make (the particles' image,
// bitmap fonts and tilesets on a script's image) are told when it is freed,
// before its memory goes, so they stop drawing it. (freeimage drops the
// drawing target itself.)
using ImageReleaseWatcher = void (*)(SDL_Surface* image);
void watchImageRelease(ImageReleaseWatcher watcher);

// Frees a live image: out of the table, every watcher told, then freed.
// Anything that is not a live image is left alone.
void releaseImage(SDL_Surface* image);

// Frees every live handle (images, sounds, music) and empties the table: the
// end of the process, so nothing is told and nothing is left behind.
void releaseLiveHandles();

}  // namespace vexo::engine
