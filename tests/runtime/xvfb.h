// A private X server for tests that need a real window (titles, typed keys).
#pragma once

#include <sys/types.h>

#include <string>

#include "vexo_runner.h"

namespace vexo::test {

class Xvfb {
public:
    // Starts Xvfb on a free display with a screen of that size and depth,
    // and waits until it is ready.
    explicit Xvfb(const std::string& screen = "640x480x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Options that run vexo on the server's display, the whole run bounded.
inline RunOptions onDisplay(const Xvfb& x) {
    RunOptions options;
    options.environment["SDL_VIDEODRIVER"] = "x11";
    options.environment["DISPLAY"] = x.display();
    options.timeLimitSeconds = 60;
    return options;
}

}  // namespace vexo::test
