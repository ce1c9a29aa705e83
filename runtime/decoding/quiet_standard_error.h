// Standard error sent to /dev/null for a while.
#pragma once

namespace vexo::decoding {

// While it lives, and when quiet, standard error goes to /dev/null.
class QuietStandardError {
public:
    explicit QuietStandardError(bool quiet);
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

}  // namespace vexo::decoding
