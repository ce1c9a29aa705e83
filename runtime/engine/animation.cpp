#include "engine/animation.h"

#include "engine/animation_frames.h"
#include "engine/images.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

namespace {

// The index of an existing animation; anything else is engine error -10.
std::size_t existingAnimation(int32_t animationNumber) {
    if (animationNumber < 0 || animationNumber >= animation.animationCount) engineError(errNoAnimation);
    return static_cast<std::size_t>(animationNumber);
}

// copyimage of a part of source with every pixel as it is: the blit that
// copies the part would leave out the source's key pixels and blend by its
// alpha, so both are lifted for the copy. The copy gets the colour key as
// every new image does, so key pixels stay transparent in the frames.
SDL_Surface* exactCopy(int32_t x, int32_t y, int32_t w, int32_t h, SDL_Surface* source) {
    Uint32 flags = source->flags;
    Uint32 rle = flags & SDL_RLEACCELOK ? SDL_RLEACCEL : 0;
    Uint32 key = source->format->colorkey;
    Uint8 alpha = source->format->alpha;
    if (flags & SDL_SRCCOLORKEY) SDL_SetColorKey(source, 0, 0);
    if (flags & SDL_SRCALPHA) SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
    SDL_Surface* copy = copyimage(x, y, w, h, source);
    if (flags & SDL_SRCALPHA) SDL_SetAlpha(source, SDL_SRCALPHA | rle, alpha);
    if (flags & SDL_SRCCOLORKEY) SDL_SetColorKey(source, SDL_SRCCOLORKEY | rle, key);
    return copy;
}

}  // namespace

int32_t spriteanimation(SDL_Surface* image, int32_t lines, int32_t rows, int32_t timer, int32_t direction) {
    requireWindow();
    if (!image || !validFrameGrid(lines, rows)) return -1;
    SDL_Surface* sheet = exactCopy(0, 0, imagewidth(image), imageheight(image), image);
    if (!sheet) return -1;
    animation.lines.push_back(lines);
    animation.rows.push_back(rows);
    animation.frameWidth.push_back(frameExtent(sheet->w, rows));
    animation.frameHeight.push_back(frameExtent(sheet->h, lines));
    animation.speed.push_back(timer);
    animation.frame.push_back(startFrame(lines * rows, direction));
    animation.direction.push_back(direction);
    animation.sheet.push_back(sheet);
    animation.timer.push_back(0.0);
    return animation.animationCount++;
}

SDL_Surface* spriteframe(int32_t animationNumber) {
    std::size_t i = existingAnimation(animationNumber);
    requireWindow();
    FrameCell cell = frameCell(animation.frame[i], animation.lines[i], animation.rows[i]);
    int32_t w = animation.frameWidth[i], h = animation.frameHeight[i];
    return exactCopy(cell.column * w, cell.line * h, w, h, animation.sheet[i]);
}

int32_t framenumber(int32_t animationNumber) { return animation.frame[existingAnimation(animationNumber)]; }

void setanimationspeed(int32_t animationNumber, int32_t speed) { animation.speed[existingAnimation(animationNumber)] = speed; }

void animationStep() {
    for (int32_t i = 0; i < animation.animationCount; ++i)
        stepAnimation(animation.timer[i], animation.frame[i], animation.speed[i], animation.direction[i],
                      animation.lines[i] * animation.rows[i]);
}

}  // namespace vexo::engine
