/*
 * Spawns a program with its output sent to a file, accepts its connection and exchanges JSON
 * messages with it, each preceded by a Content-Length header. The socket listens before the
 * program starts, so the program can connect at once. Both request and waitForEvent read through
 * receive and share pendingEvents, so an event that arrives while a response is awaited is kept
 * for later. A session begins with configure or the same requests sent by hand, and ends with
 * finish, which reaps the child; the destructor kills a child that is still there.
 */
#include "dap_client.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

#include "vexo_runner.h"

extern char** environ;

namespace vexo::test {

namespace {

// Limits each single wait for the connection or for more bytes, not a whole exchange, and also the
// time finish gives the program to end.
constexpr int answerTimeoutMs = 30000;

}  // namespace

// Failures in the setup throw, but a program that does not connect in time only leaves connection
// at -1. Tests therefore check connected() before the first request.
DapClient::DapClient(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& workingDirectory,
                     const std::map<std::string, std::string>& environment) {
    std::filesystem::path dir = testDirectory();
    std::filesystem::path socketPath = dir / "debugger.socket";
    // bind refuses a path that exists, and closing a Unix socket leaves its file behind.
    std::filesystem::remove(socketPath);
    outputFile = dir / "debuggee.out";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A size equal to the array is refused too, because strcpy also writes the terminating zero.
    if (socketPath.string().size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::strcpy(address.sun_path, socketPath.c_str());
    listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0)
        throw std::runtime_error("cannot listen at " + socketPath.string());

    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::size_t equals = entry.find('=');
        variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : environment) variables[name] = value;
    // Set last, so neither the inherited environment nor the caller's can replace the socket path.
    variables["VEXO_DEBUG"] = socketPath.string();
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    // Pointers are taken only once entries is complete: a later push_back could move the strings
    // and leave them dangling. The same holds for words and argv.
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in order, so outputFile is opened before the directory changes. A relative
    // program path is looked up after it, in workingDirectory.
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + program);

    pollfd ready{listener, POLLIN, 0};
    if (poll(&ready, 1, answerTimeoutMs) == 1) connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

DapClient::~DapClient() {
    if (connection >= 0) close(connection);
    if (listener >= 0) close(listener);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

void DapClient::send(const Json& message) {
    std::string body = message.dump();
    std::string bytes = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // MSG_NOSIGNAL turns a closed connection into an error return; otherwise SIGPIPE would end the
    // whole test process.
    if (::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("the runtime is gone");
}

// Returns one message and keeps surplus bytes in received, since a read can hold part of a message
// or several. With "Content-Length: 17" the header ends at 18, the body starts at 22, and the
// message is complete at 39 bytes.
Json DapClient::receive() {
    for (;;) {
        std::size_t headerEnd = received.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            std::size_t length = std::stoul(received.substr(received.find(':') + 1));
            if (received.size() >= headerEnd + 4 + length) {
                Json message = Json::parse(received.substr(headerEnd + 4, length));
                received.erase(0, headerEnd + 4 + length);
                // Collected here because every message passes through, whichever caller is
                // waiting.
                if (message.value("event", "") == "output") output += message["body"].value("output", "");
                return message;
            }
        }
        pollfd ready{connection, POLLIN, 0};
        if (poll(&ready, 1, answerTimeoutMs) != 1) throw std::runtime_error("no answer from the runtime");
        char bytes[4096];
        ssize_t n = recv(connection, bytes, sizeof bytes, 0);
        if (n <= 0) throw std::runtime_error("the runtime closed the connection");
        received.append(bytes, static_cast<std::size_t>(n));
    }
}

// The response is returned whether or not it succeeded, so callers look at "success" themselves.
// Responses to other sequence numbers are dropped.
Json DapClient::request(const std::string& command, const Json& arguments) {
    int seq = sequence++;
    send({{"seq", seq}, {"type", "request"}, {"command", command}, {"arguments", arguments}});
    for (;;) {
        Json message = receive();
        if (message.value("type", "") == "response" && message.value("request_seq", 0) == seq) return message;
        if (message.value("type", "") == "event") pendingEvents.push_back(message);
    }
}

// Looks through the kept events first, which preserves arrival order, and removes the one it
// returns: two "stopped" events take two calls.
Json DapClient::waitForEvent(const std::string& event) {
    for (auto it = pendingEvents.begin(); it != pendingEvents.end(); ++it)
        if (it->value("event", "") == event) {
            Json body = (*it)["body"];
            pendingEvents.erase(it);
            return body;
        }
    for (;;) {
        Json message = receive();
        if (message.value("event", "") == event) return message["body"];
        if (message.value("type", "") == "event") pendingEvents.push_back(message);
    }
}

Json DapClient::configure(const std::map<std::string, std::vector<int>>& breakpoints, const Json& attachArguments, bool breakOnError) {
    request("initialize", {{"adapterID", "vexo-test"}, {"linesStartAt1", true}});
    waitForEvent("initialized");
    request("attach", attachArguments);
    Json first;
    for (const auto& [path, lines] : breakpoints) {
        Json wanted = Json::array();
        for (int line : lines) wanted.push_back({{"line", line}});
        Json response = request("setBreakpoints", {{"source", {{"path", path}}}, {"breakpoints", wanted}});
        // The map is sorted by path, so this is the file whose path sorts first. With no
        // breakpoints the result stays null.
        if (first.is_null()) first = response["body"]["breakpoints"];
    }
    request("setExceptionBreakpoints", {{"filters", breakOnError ? Json::array({"error"}) : Json::array()}});
    request("configurationDone");
    return first;
}

Json DapClient::stackFrames() { return request("stackTrace", {{"threadId", 1}})["body"]["stackFrames"]; }

std::map<std::string, Json> DapClient::variablesOf(int reference) {
    std::map<std::string, Json> byName;
    Json response = request("variables", {{"variablesReference", reference}});
    for (const Json& variable : response["body"]["variables"]) byName[variable["name"]] = variable;
    return byName;
}

// An unknown scope gives an empty map. Looking up a missing variable in the result then yields
// null, so a comparison fails instead of throwing.
std::map<std::string, Json> DapClient::scope(int frameId, const std::string& name) {
    Json response = request("scopes", {{"frameId", frameId}});
    for (const Json& found : response["body"]["scopes"])
        if (found["name"] == name) return variablesOf(found["variablesReference"]);
    return {};
}

// Polls every 10 ms and kills the child once the time is up; the next round reaps it. Death by a
// signal is reported as 128 plus its number, so SIGKILL gives 137. The file is read only after the
// child has ended.
std::pair<std::string, int> DapClient::finish() {
    int status = -1;
    for (int waited = 0; child > 0; waited += 10) {
        if (waitpid(child, &status, WNOHANG) == child) child = -1;
        else if (waited >= answerTimeoutMs) kill(child, SIGKILL);
        else usleep(10000);
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {readFile(outputFile), code};
}

}  // namespace vexo::test
