/*
 * Keeps one slot per step and the process that filled them, and empties each slot as its turn
 * comes.
 */
#include "host/finishers.h"

#include <unistd.h>

#include <array>
#include <new>

#include "host/console.h"

namespace vexo::host {

namespace {

std::array<FinishStep, finisherCount> steps{};
pid_t owner = -1;

}  // namespace

void setFinisher(Finisher place, FinishStep step) {
    pid_t self = getpid();
    // A forked child inherits filled slots; its first install clears them.
    if (owner != self) steps.fill(nullptr);
    owner = self;
    steps[static_cast<std::size_t>(place)] = step;
}

bool runFinishers() {
    if (owner != getpid()) return true;
    bool finished = true;
    for (FinishStep& slot : steps) {
        FinishStep step = slot;
        // Emptied before the call, so a run started from within the step cannot repeat it.
        slot = nullptr;
        if (!step) continue;
        try {
            if (!step()) finished = false;
        } catch (const std::bad_alloc&) {
            writeLine("Error: Out of memory.");
            finished = false;
        } catch (...) {
            finished = false;
        }
    }
    return finished;
}

}  // namespace vexo::host
