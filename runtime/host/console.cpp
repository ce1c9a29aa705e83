#include "host/console.h"

#include <cstdio>
#include <cstdlib>

namespace vexo::host {

void writeText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeLine(std::string_view text) {
    writeText(text);
    std::fputc('\n', stdout);
}

void endProcess(int status) {
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace vexo::host
