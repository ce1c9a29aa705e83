// What the engine does as a resume (VEXO_RESUME) goes live.
#pragma once

namespace vexo::engine {

// The clock goes on from the replayed time (and with it the frame timer's
// rhythm), the last picture drawn is shown and the sounds and music the
// catch-up started play on.
void goneLive();

}  // namespace vexo::engine
