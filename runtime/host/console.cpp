/*
 * Writes the runtime's text and ends its process. aboutFile stores a file name and reason, which
 * the next writeMessage or writeMessageLine uses up for its note, as far as setScriptPosition has
 * turned notes on. fatalEnd leads into endProcess, which runs the finishers before leave;
 * exitUnderWay tells leave whether exit() has already begun.
 */
#include "host/console.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "host/end_signals.h"
#include "host/finishers.h"

namespace vexo::host {

namespace {

ScriptPosition scriptPosition = nullptr;
PositionNotes positionNotes = PositionNotes::none;
std::string fileName, fileReason;
bool aboutAFile = false;
bool exitUnderWay = false;

[[noreturn]] void leave(int status) {
    std::fflush(stdout);
    // Inside exit() (its hook below) only _Exit may end the process; it
    // skips nothing that has not already run.
    if (exitUnderWay) std::_Exit(status);
    exitUnderWay = true;
    std::exit(status);
}

void finishAtExit() {
    // Set before the finishers run, so one that ends the process itself goes through _Exit and not
    // a second exit(), which is undefined.
    exitUnderWay = true;
    if (!runFinishers()) leave(faultStatus);
    std::fflush(stdout);
}

}  // namespace

void writeText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void writeLine(std::string_view text) {
    writeText(text);
    std::fputc('\n', stdout);
}

namespace {

void writeNotes() {
    // With notes off the stored file is dropped, so it can't turn up later beside an unrelated
    // message.
    if (positionNotes == PositionNotes::none) aboutAFile = false;
    if (aboutAFile) {
        aboutAFile = false;
        std::string position = scriptPosition ? scriptPosition(false) : "";
        std::string note = fileName + ": " + fileReason + (position.empty() ? "" : " (" + position + ")") + "\n";
        // Standard output is buffered; flushing it first puts the message ahead of its note when
        // both reach the same terminal.
        std::fflush(stdout);
        std::fputs(note.c_str(), stderr);
    } else if (scriptPosition && positionNotes == PositionNotes::onStandardError) {
        std::fflush(stdout);
        std::fputs(scriptPosition(true).c_str(), stderr);
    }
    if (scriptPosition && positionNotes == PositionNotes::onStandardOutput) writeText(scriptPosition(true));
}

}  // namespace

void writeMessage(std::string_view text) {
    writeText(text);
    // The position line that follows must start on a line of its own.
    if (positionNotes == PositionNotes::onStandardOutput && !text.empty() && !text.ends_with('\n')) std::fputc('\n', stdout);
    writeNotes();
}

void writeMessageLine(std::string_view text) {
    writeLine(text);
    writeNotes();
}

void writeHint(std::string_view line, std::string_view position) {
    if (positionNotes == PositionNotes::none) return;
    if (positionNotes == PositionNotes::onStandardOutput) {
        if (!position.empty()) writeText(std::string(position) + ": ");
        writeLine(line);
        return;
    }
    std::fflush(stdout);
    std::string text(line);
    text += '\n';
    std::fputs(text.c_str(), stderr);
}

void aboutFile(std::string_view name, std::string_view reason) {
    fileName = name;
    fileReason = reason;
    aboutAFile = true;
}

void setScriptPosition(ScriptPosition position, PositionNotes notes) {
    scriptPosition = position;
    positionNotes = notes;
}

void finishOnExit() {
    // A static local is initialised once, so repeated calls register the hook a single time.
    static const bool registered = std::atexit(finishAtExit) == 0;
    (void)registered;
}

void endProcess(int status) {
    // A termination signal already noted takes precedence over the status asked for.
    endIfSignalled();
    if (!runFinishers()) status = faultStatus;
    leave(status);
}

void fatalEnd(std::string_view text, int status) {
    if (!text.empty()) writeMessage(text);
    endProcess(status);
}

void endBySignal(int signalNumber) {
    runFinishers();
    std::fflush(stdout);
    exitUnderWay = true;
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signalNumber, &standard, nullptr);
    sigset_t only;
    // A blocked signal would only stay pending after raise, so it is unblocked once the default
    // action is in place.
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    // Reached only if the raise did not end the process; SIGTERM, 15, then gives 143.
    std::_Exit(128 + signalNumber);
}

}  // namespace vexo::host
