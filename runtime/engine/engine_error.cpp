#include "engine/vexoengine.h"
#include "engine/window.h"
#include "host/console.h"

namespace vexo::engine {

const char* engineErrorMessage(int16_t code) {
    switch (code) {
        case errNoWindow: return "Error: No graphics window initialized.";
        case errImage: return "Error: Can not open image.";
        case errSound: return "Error: Can not open sound/music file.";
        case errTwoWindows: return "Error: Can not open two windows at same time.";
        case errBmpFont: return "Error: BMP font not loaded.";
        case errNoImageCreated: return "Error: No image has been created.";
        case errInputOnImage: return "Error: Can not input on image.";
        case errNoAnimation: return "Error: No animation created.";
        case errNoMonoFont: return "Error: No monofont loaded.";
        default: return nullptr;
    }
}

void engineError(int16_t code) {
    const char* message = engineErrorMessage(code);
    if (!message) return;
    host::writeLine(message);
    if (code != errNoWindow) closewindow();
    host::endProcess(0);
}

void requireWindow() {
    if (!windowOpen) engineError(errNoWindow);
}

}  // namespace vexo::engine
