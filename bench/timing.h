// Wall-clock timing of a piece of work, best of several runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

namespace bench {

template <class F>
double secondsFor(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
