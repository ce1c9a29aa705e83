// The live-handle table: every image, sound and music handle the engine has
// made and not yet freed, with its kind. A handle a script passes in counts
// only when the table holds it with the kind the operation takes; anything
// else (nil, a freed handle, a handle of another kind, a value that was never
// a handle) is a null handle.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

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
// The kind the table holds the handle with; none when it is not live.
HandleKind liveHandleKind(const void* handle);

// The handle as a T when it is live and of T's kind, else nullptr.
template <class T>
T* liveHandle(void* handle) {
    static_assert(kindOf<T> != HandleKind::none, "no handle kind for this type");
    if (!handle) return nullptr;
    return liveHandleKind(handle) == kindOf<T> ? static_cast<T*>(handle) : nullptr;
}

// Registers a made handle under its type's kind and gives it back; nullptr
// stays nullptr.
template <class T>
T* madeHandle(T* handle) {
    if (handle) addLiveHandle(handle, kindOf<T>);
    return handle;
}

// Objects that keep an image they did not make (the drawing target, the
// particles' image, bitmap fonts on a script's image) are told when it is
// freed, before its memory goes, so they stop drawing it.
using ImageReleaseWatcher = void (*)(SDL_Surface* image);
void watchImageRelease(ImageReleaseWatcher watcher);

// Frees a live image: out of the table, every watcher told, then freed.
// Anything that is not a live image is left alone.
void releaseImage(SDL_Surface* image);

}  // namespace vexo::engine
