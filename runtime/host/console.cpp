#include "host/console.h"

#include <cstdio>
#include <cstdlib>

namespace vexo::host {

namespace {

void (*windowCloser)() = nullptr;

}  // namespace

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

void setWindowCloser(void (*closeWindow)()) { windowCloser = closeWindow; }

void fatalEnd(std::string_view text, int status, WindowAtEnd window) {
    writeText(text);
    if (window == WindowAtEnd::closed && windowCloser) windowCloser();
    endProcess(status);
}

}  // namespace vexo::host
