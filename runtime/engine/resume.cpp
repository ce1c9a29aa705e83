#include "engine/resume.h"

#include "engine/input_source.h"
#include "engine/scaled_screen.h"
#include "engine/sound.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

void goneLive() {
    // The clock goes on from the recorded one, so the frame timer keeps its
    // rhythm: a replay of what is recorded from here finds it as it was.
    source::continueClock();
    if (windowOpen && screenSurface) showScreen(screenSurface);
    playCaughtUpSoundAndMusic();
}

}  // namespace vexo::engine
