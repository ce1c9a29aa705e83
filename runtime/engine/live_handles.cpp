#include "engine/live_handles.h"

#include <vector>

namespace vexo::engine {

namespace {

// An open-addressed table keyed by the handle's address, probed linearly
// (liveHandleKind reads it through liveSlots). At most half the slots are
// used, so every probe ends at an empty slot.
class HandleTable {
public:
    HandleTable() { rebuild(initialSize); }

    void add(const void* handle, HandleKind kind) {
        if (HandleSlot* slot = slotHolding(handle)) {
            slot->kind = kind;
            return;
        }
        if (2 * (used_ + 1) > slots_.size()) rebuild(4 * (live_ + 1) > slots_.size() ? 2 * slots_.size() : slots_.size());
        std::size_t i = firstSlot(handle, liveSlots);
        while (slots_[i].handle != nullptr && slots_[i].handle != removed()) i = (i + 1) & liveSlots.mask;
        if (slots_[i].handle == nullptr) ++used_;
        slots_[i] = {handle, kind};
        ++live_;
    }

    void remove(const void* handle) {
        if (HandleSlot* slot = slotHolding(handle)) {
            *slot = {removed(), HandleKind::none};
            --live_;
        }
    }

    // Calls free(handle, kind) for every live handle, then empties the table.
    template <class Free>
    void clear(Free free) {
        std::vector<HandleSlot> held;
        held.swap(slots_);
        rebuild(initialSize);
        for (const HandleSlot& slot : held)
            if (slot.handle != nullptr && slot.handle != removed()) free(slot.handle, slot.kind);
    }

private:
    static constexpr std::size_t initialSize = 64;

    // Marks a slot whose handle was removed, so probes go on past it.
    static const void* removed() { return &removedMark; }
    static inline const char removedMark = 0;

    HandleSlot* slotHolding(const void* handle) {
        if (!handle || handle == removed()) return nullptr;
        for (std::size_t i = firstSlot(handle, liveSlots);; i = (i + 1) & liveSlots.mask) {
            if (slots_[i].handle == handle) return &slots_[i];
            if (slots_[i].handle == nullptr) return nullptr;
        }
    }

    // A table of size slots (a power of two) holding the live handles only.
    void rebuild(std::size_t size) {
        std::vector<HandleSlot> old(size);
        old.swap(slots_);
        int shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1) --shift;
        liveSlots = {slots_.data(), size - 1, shift};
        used_ = live_ = 0;
        for (const HandleSlot& slot : old)
            if (slot.handle != nullptr && slot.handle != removed()) add(slot.handle, slot.kind);
    }

    std::vector<HandleSlot> slots_;
    std::size_t used_ = 0;  // slots holding a handle or a removed mark
    std::size_t live_ = 0;  // slots holding a handle
};

HandleTable liveHandles;
std::vector<ImageReleaseWatcher> imageWatchers;

}  // namespace

void releaseLiveHandles() {
    liveHandles.clear([](const void* handle, HandleKind kind) {
        void* held = const_cast<void*>(handle);
        switch (kind) {
            case HandleKind::image: SDL_FreeSurface(static_cast<SDL_Surface*>(held)); break;
            case HandleKind::sound: Mix_FreeChunk(static_cast<Mix_Chunk*>(held)); break;
            case HandleKind::music: Mix_FreeMusic(static_cast<Mix_Music*>(held)); break;
            case HandleKind::none: break;
        }
    });
}

void addLiveHandle(const void* handle, HandleKind kind) {
    if (handle) liveHandles.add(handle, kind);
}

void removeLiveHandle(const void* handle) { liveHandles.remove(handle); }

void watchImageRelease(ImageReleaseWatcher watcher) {
    for (ImageReleaseWatcher known : imageWatchers)
        if (known == watcher) return;
    imageWatchers.push_back(watcher);
}

void releaseImage(SDL_Surface* image) {
    if (liveHandleKind(image) != HandleKind::image) return;
    removeLiveHandle(image);
    for (ImageReleaseWatcher watcher : imageWatchers) watcher(image);
    SDL_FreeSurface(image);
}

}  // namespace vexo::engine
