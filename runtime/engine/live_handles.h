// The live-handle table: every image, sound and music object the engine has
// made and not yet freed, with its kind, and the handle scripts hold for it.
//
// A handle is the value of a light userdata: the object's slot in the table
// (low 32 bits) and the slot's generation (high 32 bits). A slot's generation
// changes each time it takes a new object, so a handle names one object only:
// once that object is freed the handle stays dead, even when a later object
// gets the same address or the same slot. A handle a script passes in counts
// only when its slot holds an object of the kind the operation takes under
// the same generation; anything else (nil, a freed handle, a handle of another
// kind, a value that was never a handle) is a null handle.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>

namespace vexo::engine {

static_assert(sizeof(void*) == 8, "handles pack a slot and a generation into 64 bits");

enum class HandleKind : uint8_t { none, image, sound, music };

template <class T>
inline constexpr HandleKind kindOf = HandleKind::none;
template <>
inline constexpr HandleKind kindOf<SDL_Surface> = HandleKind::image;
template <>
inline constexpr HandleKind kindOf<Mix_Chunk> = HandleKind::sound;
template <>
inline constexpr HandleKind kindOf<Mix_Music> = HandleKind::music;

// Gives a live object of the kind a new handle; an object already live keeps
// its handle and takes the kind. nullptr is no object.
void addLiveHandle(const void* object, HandleKind kind);
// The object's handle dies; anything not live is left alone.
void removeLiveHandle(const void* object);
// The kind the table holds the object with; none when it is not live.
HandleKind liveHandleKind(const void* object);
// The handle scripts get for a live object; nullptr for anything else.
void* handleOf(const void* object);

// The table's slots, written only by live_handles.cpp. They are visible here
// so the lookup every handle argument takes is inline: an index and two
// compares, which cost the drawing calls nothing measurable.
struct HandleSlot {
    void* object = nullptr;
    uint32_t generation = 0;             // of the object held, or of the last one
    HandleKind kind = HandleKind::none;  // none: the slot holds no object
};
struct HandleSlots {
    const HandleSlot* slot;
    std::size_t count;
};
// Slot 0 never holds an object, so the null handle (slot 0, generation 0)
// finds nothing. Until the table is built: that slot alone.
inline constexpr HandleSlot noHandleSlot{};
inline HandleSlots liveSlots{&noHandleSlot, 1};

// The object a handle names when it is live and of the kind, else nullptr.
[[gnu::always_inline]] inline void* liveObject(const void* handle, HandleKind kind) {
    auto bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    auto index = static_cast<uint32_t>(bits);
    if (index >= liveSlots.count) return nullptr;
    const HandleSlot& slot = liveSlots.slot[index];
    return slot.kind == kind && slot.generation == static_cast<uint32_t>(bits >> 32) ? slot.object : nullptr;
}

// The handle's object as a T when it is live and of T's kind, else nullptr.
template <class T>
[[gnu::always_inline]] inline T* liveHandle(void* handle) {
    static_assert(kindOf<T> != HandleKind::none, "no handle kind for this type");
    return static_cast<T*>(liveObject(handle, kindOf<T>));
}

// Registers a made object under its type's kind and gives it back; nullptr
// stays nullptr.
template <class T>
T* madeHandle(T* object) {
    if (object) addLiveHandle(object, kindOf<T>);
    return object;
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

// Frees every live object (images, sounds, music) and empties the table: the
// end of the process, so nothing is told and nothing is left behind.
void releaseLiveHandles();

}  // namespace vexo::engine
