/*
 * Looks up a code's text in the message table and ends the process with the finished status, as a
 * plain line on the console.
 */
#include "engine/engine_error.h"

#include <string>

#include "engine/engine_messages.h"
#include "engine/vexoengine.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

const char* messageOf(EngineErrorCode code) {
    for (const EngineErrorMessage& m : engineErrorMessages)
        if (m.code == code) return m.message.text;
    // Reached when no table entry has the code: the line is then empty.
    return "";
}

}  // namespace

void engineError(EngineErrorCode code) {
    std::string line = std::string(messageOf(code)) + '\n';
    host::fatalEnd(line, host::finishedStatus);
}

void requireWindow() {
    if (!windowOpen) engineError(errNoWindow);
}

}  // namespace vexo::engine
