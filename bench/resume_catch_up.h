// The catch-up of a resume: a recorded game replayed as fast as it can,
// against the time the same game takes to play.
#pragma once

#include "bench_table.h"

namespace bench {

// A 640x480 scene of sprites and text, 300 frames at 60 a second: played live
// (the floor's place: the time a player spends), replayed, and resumed.
Case resumeCase();

}  // namespace bench
