#include "engine/resume.h"

#include "engine/input_source.h"
#include "engine/scaled_screen.h"
#include "engine/sound.h"
#include "engine/timing.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

void goneLive() {
    source::continueClock();
    restartFrameTimer();
    if (windowOpen && screenSurface) showScreen(screenSurface);
    playCaughtUpSoundAndMusic();
}

}  // namespace vexo::engine
