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
// focuses it; defines typeKeys.
inline std::string typingPrelude(int w, int h) {
    return "openwindow(" + std::to_string(w) + ", " + std::to_string(h) + ", 32, 'typing')\n"
           "window = system('timeout 5 xdotool search --sync --onlyvisible --name ^typing$'):gsub('\\n', '')\n"
           "system('timeout 5 xdotool windowfocus --sync ' .. window)\n"
           "function typeKeys(words)\n"
           "  system('sh -c \"timeout 10 xdotool ' .. words .. ' >/dev/null 2>&1 &\"')\n"
           "end\n"
           "function keys(names) typeKeys('key --delay 120 ' .. names) end\n";
}

// Runs the script on the display.
inline RunResult runOnDisplay(const Xvfb& x, const std::string& script) {
    return runScript(script, {}, onDisplay(x));
}

}  // namespace vexo::test
