#include "engine/resume.h"

#include "engine/input_source.h"
#include "engine/sound.h"
#include "engine/timing.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

void goneLive() {
    source::continueClock();
    restartFrameTimer();
    if (windowOpen && screenSurface) SDL_Flip(screenSurface);
    playCaughtUpMusic();
}

}  // namespace vexo::engine
