// Responses and events of the Debug Adapter Protocol, numbered as sent.
#pragma once

#include <string>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

void sendResponse(const Json& request, Json body = Json::object());
void sendFailure(const Json& request, const std::string& message);
void sendEvent(const std::string& event, Json body = Json::object());

// A request's arguments (an empty object when it has none).
const Json& argumentsOf(const Json& request);

}  // namespace vexo::debugger
