#include "engine/animation.h"

#include <vector>

#include "engine/animation_frames.h"
#include "engine/engine_error.h"
#include "engine/images.h"

namespace vexo::engine {

namespace {

struct TAnimation {
    int32_t lines, rows;
    int32_t frameWidth, frameHeight;
    int32_t speed;
    int32_t frame;
    int32_t direction;
    SDL_Surface* sheet;  // the engine's own copy
    double timer;
};

// Indexed by the animation number.
std::vector<TAnimation> animation;

// The existing animation numbered so; anything else is engine error -10.
TAnimation& existingAnimation(int32_t animationNumber) {
    if (animationNumber < 0 || static_cast<std::size_t>(animationNumber) >= animation.size()) engineError(errNoAnimation);
    return animation[static_cast<std::size_t>(animationNumber)];
}

// copyimage of a part of source with every pixel as it is: the blit that
// copies the part would leave out the source's key pixels and blend by its
// alpha, so both are lifted for the copy. The copy gets the colour key as
// every new image does, so key pixels stay transparent in the frames.
SDL_Surface* exactCopy(int32_t x, int32_t y, int32_t w, int32_t h, SDL_Surface* source) {
    KeyAndAlphaLifted plain(source);
    return copyimage(x, y, w, h, source);
}

}  // namespace

int32_t spriteanimation(SDL_Surface* image, int32_t lines, int32_t rows, int32_t timer, int32_t direction) {
    requireWindow();
    if (!image || !validFrameGrid(lines, rows)) return -1;
    SDL_Surface* sheet = exactCopy(0, 0, imagewidth(image), imageheight(image), image);
    if (!sheet) return -1;
    animation.push_back({lines, rows, frameExtent(sheet->w, rows), frameExtent(sheet->h, lines), timer,
                         startFrame(lines * rows, direction), direction, sheet, 0.0});
    return static_cast<int32_t>(animation.size() - 1);
}

SDL_Surface* spriteframe(int32_t animationNumber) {
    const TAnimation& a = existingAnimation(animationNumber);
    requireWindow();
    FrameCell cell = frameCell(a.frame, a.lines, a.rows);
    return exactCopy(cell.column * a.frameWidth, cell.line * a.frameHeight, a.frameWidth, a.frameHeight, a.sheet);
}

int32_t framenumber(int32_t animationNumber) { return existingAnimation(animationNumber).frame; }

void setanimationspeed(int32_t animationNumber, int32_t speed) { existingAnimation(animationNumber).speed = speed; }

void animationStep() {
    for (TAnimation& a : animation) stepAnimation(a.timer, a.frame, a.speed, a.direction, a.lines * a.rows);
}

}  // namespace vexo::engine
