#include "engine/live_handles.h"

#include <unordered_map>
#include <vector>

#include "engine/decoded_sounds.h"

namespace vexo::engine {

namespace {

// A slot's generation has its top bit set whenever it holds an object, so no
// address of user memory (a full userdata's, say) reads as a live handle.
constexpr uint32_t firstGeneration = 0x8000'0000u;
constexpr uint32_t lastGeneration = 0xFFFF'FFFFu;

// The slots handles index (liveObject reads them through liveSlots) and the
// slot of each live object by its address.
class HandleTable {
public:
    HandleTable() : slots_(1) { publish(); }

    void add(const void* object, HandleKind kind) {
        if (HandleSlot* slot = slotHolding(object)) {
            slot->kind = kind;
            return;
        }
        uint32_t index = freeSlot();
        HandleSlot& slot = slots_[index];
        slot.generation = slot.generation == 0 ? firstGeneration : slot.generation + 1;
        slot.object = const_cast<void*>(object);
        slot.kind = kind;
        slotOf_.emplace(object, index);
    }

    void remove(const void* object) {
        auto found = slotOf_.find(object);
        if (found == slotOf_.end()) return;
        uint32_t index = found->second;
        slotOf_.erase(found);
        empty(index);
    }

    HandleKind kind(const void* object) {
        const HandleSlot* slot = slotHolding(object);
        return slot ? slot->kind : HandleKind::none;
    }

    void* handle(const void* object) {
        auto found = slotOf_.find(object);
        if (found == slotOf_.end()) return nullptr;
        uint64_t bits = (uint64_t{slots_[found->second].generation} << 32) | found->second;
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits));
    }

    // Calls free(object, kind) for every live object, then empties the table;
    // the generations stay, so no handle of a freed object comes back.
    template <class Free>
    void clear(Free free) {
        std::unordered_map<const void*, uint32_t> held;
        held.swap(slotOf_);
        for (const auto& [object, index] : held) {
            HandleKind kind = slots_[index].kind;
            empty(index);
            free(object, kind);
        }
    }

private:
    HandleSlot* slotHolding(const void* object) {
        auto found = slotOf_.find(object);
        return found == slotOf_.end() ? nullptr : &slots_[found->second];
    }

    // An empty slot, reused or new; slot 0 is never handed out.
    uint32_t freeSlot() {
        if (!free_.empty()) {
            uint32_t index = free_.back();
            free_.pop_back();
            return index;
        }
        slots_.emplace_back();
        publish();
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // A slot whose generation is used up is never reused.
    void empty(uint32_t index) {
        HandleSlot& slot = slots_[index];
        slot.object = nullptr;
        slot.kind = HandleKind::none;
        if (slot.generation != lastGeneration) free_.push_back(index);
    }

    void publish() { liveSlots = {slots_.data(), slots_.size()}; }

    std::vector<HandleSlot> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<const void*, uint32_t> slotOf_;
};

HandleTable liveHandles;
std::vector<ImageReleaseWatcher> imageWatchers;

}  // namespace

void releaseLiveHandles() {
    liveHandles.clear([](const void* object, HandleKind kind) {
        void* held = const_cast<void*>(object);
        switch (kind) {
            case HandleKind::image: SDL_FreeSurface(static_cast<SDL_Surface*>(held)); break;
            case HandleKind::sound: Mix_FreeChunk(static_cast<Mix_Chunk*>(held)); break;
            case HandleKind::music: freeDecodedMusic(static_cast<Mix_Music*>(held)); break;
            case HandleKind::none: break;
        }
    });
}

void addLiveHandle(const void* object, HandleKind kind) {
    if (object) liveHandles.add(object, kind);
}

void removeLiveHandle(const void* object) { liveHandles.remove(object); }

HandleKind liveHandleKind(const void* object) { return liveHandles.kind(object); }

void* handleOf(const void* object) { return liveHandles.handle(object); }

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
