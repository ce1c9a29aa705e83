// Scripts that read typed lines run on a private X server. The script types
// through typeKeys(xdotool words): a background xdotool paced like a person
// typing, so each key reaches its own pass of the line-input loop (the loop
// applies only the last key pressed between two passes).
#pragma once

#include <string>

#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {

// Opens the window (width w, height h), keeps its X id in `window` and
// focuses it; defines typeKeys and keys (fixtures/scripts/typing/window.lua).
inline std::string typingPrelude(int w, int h) {
    return "W, H = " + std::to_string(w) + ", " + std::to_string(h) + "\n" + fixtureScript("typing", "window");
}

// Runs the script on the display.
inline RunResult runOnDisplay(const Xvfb& x, const std::string& script) {
    return runScript(script, {}, onDisplay(x));
}

}  // namespace vexo::test
