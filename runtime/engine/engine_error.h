// The engine's fatal errors: a fixed message per code (engine_messages.h),
// then the end.
#pragma once

#include <cstdint>

namespace vexo::engine {

enum EngineErrorCode : int16_t {
    errNoWindow = -1,
    errImage = -2,
    errSound = -3,
    errSoundPlayback = -4,
    errTwoWindows = -5,
    errBmpFont = -7,
    errNoImageCreated = -8,
    errInputOnImage = -9,
    errNoAnimation = -10,
    errNoMonoFont = -11,
};

// Writes the code's message, closes the window (except for -1) and ends the
// process with status 0.
[[noreturn]] void engineError(EngineErrorCode code);

// Raises -1 when no window is open.
void requireWindow();

}  // namespace vexo::engine
