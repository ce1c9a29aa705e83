// One benchmark case: three variants of the same work, timed in turns in the
// same run, and the goal its ratio is held to.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Variant {
    std::string label;                   // what the variant is, for the legend
    std::function<void(long)> work;      // makes the given number of calls
};

enum class Goal {
    AtLeastMinimalSpeed,   // minimal time / vexo time >= bound
    AtMostMinimalTime,     // vexo time / minimal time <= bound
    AtMostRawCTime,        // vexo time / raw C time <= bound
};

struct Case {
    std::string name;
    long operations;   // calls each variant makes in all
    long block;        // calls per timed block: one round runs a block of each variant
    Variant rawC;      // the floor: the same library calls from C
    Variant minimal;   // the baseline the goal compares with
    Variant vexo;      // the runtime's own function
    Goal goal;
    double bound;
};

// Times every case, the three variants in turns block by block, prints one
// table of the median nanoseconds per call and the median ratio over the
// rounds, and returns whether every goal was met.
bool runCases(const std::vector<Case>& cases);

}  // namespace bench
