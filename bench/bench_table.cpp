#include "bench_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "timing.h"

namespace bench {

namespace {

struct Timing {
    double rawC, minimal, vexo;  // median nanoseconds per call
    double ratio;                // median over rounds of the goal's ratio
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One round times a block of each variant, in alternating order; the ratio
// of a round compares blocks run next to each other, so a change of machine
// speed during the run moves both sides of a ratio alike.
Timing timeCase(const Case& c) {
    std::vector<double> rawC, minimal, vexo, ratios;
    auto perCall = [&c](const Variant& v) { return secondsFor([&] { v.work(c.block); }) * 1e9 / c.block; };
    bool forward = true;
    for (long done = 0; done < c.operations; done += c.block, forward = !forward) {
        double r, m, v;
        if (forward) {
            r = perCall(c.rawC);
            m = perCall(c.minimal);
            v = perCall(c.vexo);
        } else {
            v = perCall(c.vexo);
            m = perCall(c.minimal);
            r = perCall(c.rawC);
        }
        rawC.push_back(r);
        minimal.push_back(m);
        vexo.push_back(v);
        ratios.push_back(c.goal == Goal::AtMostRawCTime ? v / r : c.goal == Goal::AtMostMinimalTime ? v / m : m / v);
    }
    return {median(rawC), median(minimal), median(vexo), median(ratios)};
}

const char* goalText(Goal goal) {
    switch (goal) {
        case Goal::AtMostMinimalTime: return "vexo/minimal <=";
        case Goal::AtMostRawCTime: return "vexo/raw C <=";
        case Goal::AtLeastMinimalSpeed: break;
    }
    return "minimal/vexo >=";
}

}  // namespace

bool runCases(const std::vector<Case>& cases) {
    bool allMet = true;
    std::printf("%-34s %12s %12s %12s %9s  %-20s %s\n", "case", "raw C ns", "minimal ns", "vexo ns", "ratio", "goal", "met");
    for (const Case& c : cases) {
        Timing t = timeCase(c);
        double ratio = t.ratio;
        bool met = c.goal == Goal::AtLeastMinimalSpeed ? ratio >= c.bound : ratio <= c.bound;
        allMet = allMet && met;
        char goal[64];
        std::snprintf(goal, sizeof goal, "%s %.2f", goalText(c.goal), c.bound);
        std::printf("%-34s %12.1f %12.1f %12.1f %9.3f  %-20s %s\n", c.name.c_str(), t.rawC, t.minimal, t.vexo, ratio, goal,
                    met ? "yes" : "NO");
        std::fflush(stdout);
    }
    std::printf("\nVariants:\n");
    for (const Case& c : cases)
        std::printf("  %s (%ld calls each, in rounds of %ld)\n    raw C:   %s\n    minimal: %s\n    vexo:    %s\n",
                    c.name.c_str(), c.operations, c.block, c.rawC.label.c_str(), c.minimal.label.c_str(),
                    c.vexo.label.c_str());
    return allMet;
}

}  // namespace bench
