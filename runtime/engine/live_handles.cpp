#include "engine/live_handles.h"

#include <unordered_map>
#include <vector>

namespace vexo::engine {

namespace {

std::unordered_map<const void*, HandleKind> liveHandles;
std::vector<ImageReleaseWatcher> imageWatchers;

}  // namespace

void addLiveHandle(const void* handle, HandleKind kind) { liveHandles[handle] = kind; }

void removeLiveHandle(const void* handle) { liveHandles.erase(handle); }

HandleKind liveHandleKind(const void* handle) {
    auto found = liveHandles.find(handle);
    return found == liveHandles.end() ? HandleKind::none : found->second;
}

void watchImageRelease(ImageReleaseWatcher watcher) {
    for (ImageReleaseWatcher known : imageWatchers)
        if (known == watcher) return;
    imageWatchers.push_back(watcher);
}

void releaseImage(SDL_Surface* image) {
    if (!image || liveHandleKind(image) != HandleKind::image) return;
    removeLiveHandle(image);
    for (ImageReleaseWatcher watcher : imageWatchers) watcher(image);
    SDL_FreeSurface(image);
}

}  // namespace vexo::engine
