// The sounds a resume's catch-up started (playsound plays nothing while it
// catches up), played when it goes live from the point each had reached by
// the recorded clock. A sound in its last play goes on to its end exactly;
// one that loops for ever loops on from that point; one with plays of its
// loop left may overrun its end by up to one of the device's buffers.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstdint>

namespace vexo::engine {

// A playsound while catching up, at `now` on the recorded clock.
void noteCaughtUpSound(Mix_Chunk* sound, int32_t channel, int32_t loop, uint32_t now);

// As the resume goes live at `now`: each sound still playing by then plays
// on, on the channel it was asked for.
void playCaughtUpSounds(uint32_t now);

// The sound device closes (closewindow): nothing caught up plays on, and
// the copies that played on are freed.
void forgetCaughtUpSounds();

}  // namespace vexo::engine
