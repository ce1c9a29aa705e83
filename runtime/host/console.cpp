/*
 * Writes the runtime's text to stdout and ends the process. Two function pointers, null until
 * installed, let other modules add a note after a message and close the window. fatalEnd runs the
 * message, the closer and endProcess in that order.
 */
#include "host/console.h"

#include <cstdio>
#include <cstdlib>

namespace vexo::host {

namespace {

void (*windowCloser)() = nullptr;
void (*callNote)() = nullptr;

}  // namespace

void writeText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeLine(std::string_view text) {
    writeText(text);
    std::fputc('\n', stdout);
}

void writeMessage(std::string_view text) {
    writeText(text);
    if (!callNote) return;
    // The note starts on its own line: "failed" gets a line end first, "failed\n" gets none added.
    if (!text.ends_with('\n')) std::fputc('\n', stdout);
    callNote();
}

void writeMessageLine(std::string_view text) {
    writeLine(text);
    if (callNote) callNote();
}

void setCallNote(void (*writeCallNote)()) { callNote = writeCallNote; }

void endProcess(int status) {
    std::fflush(stdout);
    // std::exit runs the atexit handlers, which write out buffered files and release the engine.
    std::exit(status);
}

void setWindowCloser(void (*closeWindow)()) { windowCloser = closeWindow; }

void fatalEnd(std::string_view text, int status, WindowAtEnd window) {
    if (!text.empty()) writeMessage(text);
    if (window == WindowAtEnd::closed && windowCloser) windowCloser();
    endProcess(status);
}

}  // namespace vexo::host
