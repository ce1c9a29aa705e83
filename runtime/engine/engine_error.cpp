#include "engine/engine_error.h"

#include <string>

#include "engine/vexoengine.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

const char* messageOf(EngineErrorCode code) {
    switch (code) {
        case errNoWindow: return "Error: No graphics window initialized.";
        case errImage: return "Error: Can not open image.";
        case errSound: return "Error: Can not open sound/music file.";
        case errSoundPlayback: return "Error playing sound file.";
        case errTwoWindows: return "Error: Can not open two windows at same time.";
        case errBmpFont: return "Error: BMP font not loaded.";
        case errNoImageCreated: return "Error: No image has been created.";
        case errInputOnImage: return "Error: Can not input on image.";
        case errNoAnimation: return "Error: No animation created.";
        case errNoMonoFont: return "Error: No monofont loaded.";
    }
    return "";
}

}  // namespace

void engineError(EngineErrorCode code) {
    std::string line = std::string(messageOf(code)) + '\n';
    host::fatalEnd(line, host::finishedStatus);
}

void requireWindow() {
    if (!windowOpen) engineError(errNoWindow);
}

}  // namespace vexo::engine
