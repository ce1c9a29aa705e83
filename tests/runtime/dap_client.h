// A debugger's side of the Debug Adapter Protocol for the tests: listens on
// a Unix socket, starts a program with VEXO_DEBUG naming it, and talks to
// the runtime that connects.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vexo::test {

using Json = nlohmann::json;

class DapClient {
public:
    // Starts program with args in workingDirectory; its standard output
    // goes to a file read by finish().
    DapClient(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& workingDirectory,
              const std::map<std::string, std::string>& environment = {});
    ~DapClient();
    DapClient(const DapClient&) = delete;
    DapClient& operator=(const DapClient&) = delete;

    bool connected() const { return connection >= 0; }

    // Sends a request and returns its response (events that come first are kept).
    Json request(const std::string& command, const Json& arguments = Json::object());
    // The body of the next event of that name (earlier events of other names are kept).
    Json waitForEvent(const std::string& event);

    // initialize, attach (with attachArguments), setBreakpoints per file,
    // setExceptionBreakpoints, configurationDone. Returns the breakpoints
    // of the first file's response.
    Json configure(const std::map<std::string, std::vector<int>>& breakpoints, const Json& attachArguments = Json::object(),
                   bool breakOnError = true);

    // Stack, scopes and variables of the held script, by name.
    Json stackFrames();
    std::map<std::string, Json> variablesOf(int reference);
    std::map<std::string, Json> scope(int frameId, const std::string& name);

    // What the debugger was sent as output events.
    std::string outputEvents() const { return output; }

    // Waits for the program to end; its standard output and exit status.
    std::pair<std::string, int> finish();

private:
    Json receive();
    void send(const Json& message);

    int listener = -1;
    int connection = -1;
    pid_t child = -1;
    int sequence = 1;
    std::string received;
    std::vector<Json> pendingEvents;
    std::string output;
    std::filesystem::path outputFile;
};

}  // namespace vexo::test
