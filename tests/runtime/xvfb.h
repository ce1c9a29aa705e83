// A private X server for tests that need a real window (titles, typed keys).
#pragma once

#include <sys/types.h>

#include <string>

namespace vexo::test {

class Xvfb {
public:
    Xvfb();  // starts Xvfb on a free display and waits until it is ready
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace vexo::test
