// The engine's fixed message texts, each stated once: its modules print
// them, the reference quotes them by name (tools/reference).
#pragma once

#include "engine/engine_error.h"
#include "host/messages.h"

namespace vexo::engine {

// The message of each engine error, by its code.
struct EngineErrorMessage {
    EngineErrorCode code;
    host::NamedMessage message;
};

inline constexpr EngineErrorMessage engineErrorMessages[] = {
    {errNoWindow, {"noWindow", "Error: No graphics window initialized."}},
    {errImage, {"cannotOpenImage", "Error: Can not open image."}},
    {errSound, {"cannotOpenSound", "Error: Can not open sound/music file."}},
    {errSoundPlayback, {"soundPlaybackFailed", "Error playing sound file."}},
    {errTwoWindows, {"twoWindows", "Error: Can not open two windows at same time."}},
    {errBmpFont, {"noBmpFont", "Error: BMP font not loaded."}},
    {errNoImageCreated, {"noImageCreated", "Error: No image has been created."}},
    {errInputOnImage, {"inputOnImage", "Error: Can not input on image."}},
    {errNoAnimation, {"noAnimation", "Error: No animation created."}},
    {errNoMonoFont, {"noMonoFont", "Error: No monofont loaded."}},
};

namespace message {

inline constexpr char noAudioDevice[] = "Warning: no audio device, sound is off.";
inline constexpr char monoFontFileNotFound[] = "Monofont file not found!";
// Followed by SDL's reason.
inline constexpr char videoModeRefused[] = "Could not init SDL because: ";

}  // namespace message

inline constexpr host::NamedMessage engineMessages[] = {
    {"noAudioDevice", message::noAudioDevice},
    {"monoFontFileNotFound", message::monoFontFileNotFound},
    {"videoModeRefused", message::videoModeRefused},
};

}  // namespace vexo::engine
