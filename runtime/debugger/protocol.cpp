/*
 * Builds responses and events as JSON and sends them, with one counter numbering both kinds in the
 * order they go out. A response carries the request's own seq and command, so the debugger can
 * match the two.
 */
#include "debugger/protocol.h"

namespace vexo::debugger {

namespace {

int64_t nextSequence = 1;

Json numbered(Json message) {
    message["seq"] = nextSequence++;
    return message;
}

Json responseTo(const Json& request, bool success) {
    return Json{{"type", "response"},
                {"request_seq", request.value("seq", 0)},
                {"command", request.value("command", "")},
                {"success", success}};
}

}  // namespace

void sendResponse(const Json& request, Json body) {
    Json response = responseTo(request, true);
    response["body"] = std::move(body);
    sendMessage(numbered(std::move(response)));
}

void sendFailure(const Json& request, const std::string& message) {
    Json response = responseTo(request, false);
    response["message"] = message;
    response["body"] = Json{{"error", {{"id", 1}, {"format", message}, {"showUser", false}}}};
    sendMessage(numbered(std::move(response)));
}

void sendEvent(const std::string& event, Json body) {
    sendMessage(numbered(Json{{"type", "event"}, {"event", event}, {"body", std::move(body)}}));
}

// The result refers into request, or to a static empty object, so request must outlive it.
// Arguments that are no object count as none.
const Json& argumentsOf(const Json& request) {
    static const Json none = Json::object();
    auto found = request.find("arguments");
    return found != request.end() && found->is_object() ? *found : none;
}

}  // namespace vexo::debugger
