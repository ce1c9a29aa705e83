// Whole runs of a program, for the cases that time one: started, waited for.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Starts the program (words[0]) with the rest as arguments and the
// variables ("NAME=value") added to the benchmark's environment, and waits
// for it to end.
void runOnce(const std::vector<std::string>& words, const std::vector<std::string>& variables = {});

// The work of n such runs.
std::function<void(long)> runs(std::vector<std::string> words, std::vector<std::string> variables = {});

}  // namespace bench
