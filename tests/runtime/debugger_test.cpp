// The runtime under a debugger: a test client listens, starts vexo with
// VEXO_DEBUG and walks scripts through the Debug Adapter Protocol.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dap_client.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

const char* walkedScript =
    "local t = {x = 5, name = \"box\"}\n"                 // 1
    "local function inner(n)\n"                          // 2
    "  local doubled = n * 2\n"                          // 3
    "  return doubled\n"                                 // 4
    "end\n"                                              // 5
    "function outer(a, ...)\n"                           // 6
    "  local v = inner(a)\n"                             // 7
    "  return v + select('#', ...)\n"                    // 8
    "end\n"                                              // 9
    "local answer = 42\n"                                // 10
    "print('before', answer)\n"                          // 11
    "local r = outer(answer, 'p', 'q')\n"                // 12
    "print('after', r)\n"                                // 13
    "go, i = true, 0\n"                                  // 14
    "while go do i = i + 1 if i == 2e7 then go = false end end\n"  // 15
    "print('counted')\n"                                 // 16
    "local z = t.missing.field\n";                       // 17

// canonical also resolves symbolic links and throws if the file does not exist, so the script must
// be written first.
std::string absolutePath(const fs::path& path) { return fs::canonical(path).string(); }

// Frame 0 is the innermost function; at() throws if the stack is empty.
Json topFrame(DapClient& client) { return client.stackFrames().at(0); }

// One session from start to end: each step begins where the one before it stopped, so the order of
// the requests matters.
TEST(Debugger, WalksAScript) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", walkedScript);
    // The same script without a debugger gives the output that the debugged run must match at the
    // end.
    RunResult plain = runProgram(vexoBinary, {"g.lua"}, inDirectory(dir));
    std::string script = absolutePath(dir / "g.lua");

    DapClient client(vexoBinary, {"g.lua"}, dir);
    ASSERT_TRUE(client.connected());
    Json breakpoints = client.configure({{script, {12}}});
    ASSERT_EQ(breakpoints.size(), 1u);
    EXPECT_TRUE(breakpoints[0]["verified"].get<bool>());

    // Hit at its line, in the script's own file.
    EXPECT_EQ(client.waitForEvent("stopped")["reason"], "breakpoint");
    Json frame = topFrame(client);
    EXPECT_EQ(frame["line"], 12);
    EXPECT_EQ(frame["source"]["path"], script);
    auto locals = client.scope(frame["id"], "Locals");
    EXPECT_EQ(locals["answer"]["value"], "42");
    // In the protocol a reference above 0 marks a value that can be expanded; variablesOf then
    // fetches its fields.
    ASSERT_GT(locals["t"]["variablesReference"].get<int>(), 0);
    auto fields = client.variablesOf(locals["t"]["variablesReference"]);
    EXPECT_EQ(fields["x"]["value"], "5");
    EXPECT_EQ(fields["name"]["value"], "\"box\"");
    auto globals = client.scope(frame["id"], "Globals");
    EXPECT_TRUE(globals.count("outer"));
    // Built-in functions are left out of the scope, so that the script's own globals are not
    // buried among them.
    EXPECT_FALSE(globals.count("print"));
    EXPECT_FALSE(globals.count("openwindow"));
    Json sum = client.request("evaluate", {{"expression", "answer + t.x"}, {"frameId", frame["id"]}, {"context", "watch"}});
    EXPECT_EQ(sum["body"]["result"], "47");
    // A watch expression may not call print. The check of the output events at the end would also
    // show a stray "no".
    EXPECT_FALSE(client.request("evaluate", {{"expression", "print('no')"}, {"context", "watch"}})["success"].get<bool>());

    // Into outer, whose caller is below it; its parameter and varargs.
    client.request("stepIn", {{"threadId", 1}});
    EXPECT_EQ(client.waitForEvent("stopped")["reason"], "step");
    Json stack = client.stackFrames();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[0]["name"], "outer");
    EXPECT_EQ(stack[0]["line"], 7);
    EXPECT_EQ(stack[1]["line"], 12);
    locals = client.scope(stack[0]["id"], "Locals");
    EXPECT_EQ(locals["a"]["value"], "42");
    // The extra arguments 'p' and 'q' appear as a single entry named "...".
    EXPECT_EQ(locals["..."]["value"], "2 values");

    // Into inner and out again; then over the rest of outer.
    client.request("stepIn", {{"threadId", 1}});
    client.waitForEvent("stopped");
    EXPECT_EQ(topFrame(client)["name"], "inner");
    // inner uses nothing but its own parameter and local, so it has no upvalues.
    EXPECT_EQ(client.scope(topFrame(client)["id"], "Upvalues").size(), 0u);
    client.request("stepOut", {{"threadId", 1}});
    client.waitForEvent("stopped");
    stack = client.stackFrames();
    EXPECT_EQ(stack[0]["name"], "outer");
    EXPECT_EQ(stack.size(), 2u);
    client.request("next", {{"threadId", 1}});
    client.waitForEvent("stopped");
    stack = client.stackFrames();
    // Stepping over the rest of outer leaves through its return, so only the main chunk remains,
    // stopped at the line after the call.
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0]["line"], 13);

    // Pause in the long loop, which the console then ends.
    client.request("continue", {{"threadId", 1}});
    client.request("pause", {{"threadId", 1}});
    EXPECT_EQ(client.waitForEvent("stopped")["reason"], "pause");
    frame = topFrame(client);
    EXPECT_EQ(frame["line"], 15);
    EXPECT_GT(std::stod(client.scope(frame["id"], "Globals")["i"]["value"].get<std::string>()), 0);
    // In the repl context an assignment reaches the running script, so the loop ends at its next
    // test instead of counting on.
    EXPECT_TRUE(client.request("evaluate", {{"expression", "go = false"}, {"frameId", frame["id"]}, {"context", "repl"}})["success"].get<bool>());

    // The error stops at its line with its message, the stack intact.
    client.request("continue", {{"threadId", 1}});
    // configure turns on the "error" filter by default, which is what makes the uncaught error
    // stop here.
    Json stopped = client.waitForEvent("stopped");
    EXPECT_EQ(stopped["reason"], "exception");
    EXPECT_NE(stopped["text"].get<std::string>().find("attempt to index field 'missing'"), std::string::npos) << stopped;
    stack = client.stackFrames();
    EXPECT_EQ(stack[0]["line"], 17);
    locals = client.scope(stack[0]["id"], "Locals");
    EXPECT_EQ(locals["r"]["value"], "86");

    // setVariable on a local and on a table field; a big table in pages.
    for (const auto& [reference, name] : {std::pair{client.request("scopes", {{"frameId", stack[0]["id"]}})["body"]["scopes"][0]["variablesReference"].get<int>(), "r"},
                                          std::pair{locals["t"]["variablesReference"].get<int>(), "x"}})
        EXPECT_EQ(client.request("setVariable", {{"variablesReference", reference}, {"name", name}, {"value", "3 * 3"}})["body"]["value"], "9") << name;
    // The new value was given as the expression 3 * 3 for both r and t.x. Reading them back as 9 +
    // 9 = 18 shows that the script's own variables changed, not just the replies.
    Json check = client.request("evaluate", {{"expression", "r + t.x"}, {"frameId", stack[0]["id"]}, {"context", "watch"}});
    EXPECT_EQ(check["body"]["result"], "18");
    client.request("evaluate", {{"expression", "big = {} for k = 1, 150 do big[k] = k * 2 end"}, {"context", "repl"}});
    Json big = client.request("evaluate", {{"expression", "big"}, {"context", "watch"}})["body"];
    EXPECT_EQ(big["result"], "table (150 entries)");
    EXPECT_EQ(big["indexedVariables"], 150);
    // start counts from 0 while the table's indices count from 1, so entries 100 and 101 are [101]
    // and [102], and the second holds 102 * 2 = 204.
    Json page = client.request("variables", {{"variablesReference", big["variablesReference"]}, {"filter", "indexed"}, {"start", 100}, {"count", 2}});
    ASSERT_EQ(page["body"]["variables"].size(), 2u);
    EXPECT_EQ(page["body"]["variables"][0]["name"], "[101]");
    EXPECT_EQ(page["body"]["variables"][1]["value"], "204");

    client.request("continue", {{"threadId", 1}});
    // Continuing from the error ends the script, and the exit code is 0 even so.
    EXPECT_EQ(client.waitForEvent("exited")["exitCode"], 0);
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, plain.out);
    EXPECT_EQ(client.outputEvents(), "before\t42\nafter\t86\ncounted\n");
}

// A script started by a relative path, and one bound into an executable:
// breakpoints by the file's absolute path reach both.
TEST(Debugger, BreakpointsReachRelativeAndBoundScripts) {
    fs::path dir = testDirectory();
    writeFile(dir / "sub" / "s.lua", "local a = 1\n    local b = a + 1\nprint(b)\n");
    std::string script = absolutePath(dir / "sub" / "s.lua");
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, script, (dir / "game").string()}).status, 0);
    struct Case {
        std::string program;
        std::vector<std::string> args;
    };
    // The bound program gets no arguments because it carries the script itself. Both run in the
    // same directory.
    for (const Case& run : {Case{vexoBinary, {"sub/s.lua"}}, Case{(dir / "game").string(), {}}}) {
        DapClient client(run.program, run.args, dir);
        ASSERT_TRUE(client.connected()) << run.program;
        client.configure({{script, {2}}});
        EXPECT_EQ(client.waitForEvent("stopped")["reason"], "breakpoint") << run.program;
        Json frame = topFrame(client);
        EXPECT_EQ(frame["line"], 2);
        // The path is absolute in both runs, although the first was started with sub/s.lua.
        EXPECT_EQ(frame["source"]["path"], script);
        EXPECT_EQ(client.scope(frame["id"], "Locals")["a"]["value"], "1");
        client.request("continue", {{"threadId", 1}});
        client.waitForEvent("terminated");
        // Finishing inside the loop makes sure the first program has ended before the second
        // client sets up its socket.
        auto [out, status] = client.finish();
        EXPECT_EQ(out, "2\n");
        EXPECT_EQ(status, 0);
    }
}

// The line hook follows the breakpoints and steps through calls, returns, a
// condition and an error caught by pcall (which does not stop).
TEST(Debugger, BreakpointsHoldAcrossCallsAndConditions) {
    fs::path dir = testDirectory();
    // The loop takes s from 0 to 3, then g(3) gives (3 + 1) * 2 = 8.
    writeFile(dir / "c.lua",
              "local function f(x) return x + 1 end\n"                // 1
              "local function g(x)\n"                                  // 2
              "  return f(x) * 2\n"                                    // 3
              "end\n"                                                  // 4
              "local s = 0\n"                                          // 5
              "for i = 1, 3 do s = f(s) end\n"                         // 6
              "print(pcall(function() error('caught', 0) end))\n"      // 7
              "s = g(s)\n"                                             // 8
              "print(s)\n");                                           // 9
    std::string script = absolutePath(dir / "c.lua");
    DapClient client(vexoBinary, {"c.lua"}, dir);
    ASSERT_TRUE(client.connected());
    // The requests are sent by hand because configure has no way to pass a condition. No exception
    // filter is set either.
    client.request("initialize", {{"adapterID", "vexo-test"}});
    client.request("setBreakpoints", {{"source", {{"path", script}}},
                                      {"breakpoints", {{{"line", 6}, {"condition", "i == 2"}}, {{"line", 3}}, {{"line", 9}}}}});
    client.request("configurationDone");
    // Waits for the next stop, checks its reason and line, and returns the locals there for
    // further checks.
    auto stopsAt = [&client](int line, const char* reason) {
        EXPECT_EQ(client.waitForEvent("stopped")["reason"], reason) << line;
        Json frame = topFrame(client);
        EXPECT_EQ(frame["line"], line);
        return client.scope(frame["id"], "Locals");
    };
    // The condition passes over the first round, so the first stop already has i at 2.
    EXPECT_EQ(stopsAt(6, "breakpoint")["i"]["value"], "2");
    // Stepping over: the loop's next round (its condition no longer holds),
    // the pcall whose error is caught, then into g's breakpoint.
    for (int line : {6, 7, 8}) {
        client.request("next", {{"threadId", 1}});
        stopsAt(line, "step");
    }
    client.request("next", {{"threadId", 1}});
    EXPECT_EQ(stopsAt(3, "breakpoint")["x"]["value"], "3");
    client.request("continue", {{"threadId", 1}});
    EXPECT_EQ(stopsAt(9, "breakpoint")["s"]["value"], "8");
    client.request("continue", {{"threadId", 1}});
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    // Level 0 keeps error from adding a position, so the message is just "caught".
    EXPECT_EQ(out, "false\tcaught\n8\n");
    EXPECT_EQ(status, 0);
}

// "nextFrame" stops after the next redraw, in it; handles show what they are.
TEST(Debugger, NextFrameStopsInTheRedraw) {
    fs::path dir = testDirectory();
    writeFile(dir / "f.lua",
              "openwindow(64, 48, 32, 'f')\n"
              "local picture = createimage(64, 48)\n"
              "for frame = 1, 3 do\n"
              "  cls()\n"
              "  sync()\n"
              "end\n"
              "print('shown')\n");
    DapClient client(vexoBinary, {"f.lua"}, dir);
    ASSERT_TRUE(client.connected());
    // The breakpoint on cls() holds the script in its first round, before anything has been shown.
    client.configure({{absolutePath(dir / "f.lua"), {4}}});
    client.waitForEvent("stopped");
    client.request("nextFrame", {{"threadId", 1}});
    Json stopped = client.waitForEvent("stopped");
    EXPECT_EQ(stopped["reason"], "step");
    Json stack = client.stackFrames();
    ASSERT_GE(stack.size(), 2u);
    // The innermost frame is the built-in sync, so the script's line and locals are one frame
    // further out.
    EXPECT_EQ(stack[0]["name"], "sync");
    EXPECT_EQ(stack[1]["line"], 5);
    auto locals = client.scope(stack[1]["id"], "Locals");
    EXPECT_EQ(locals["picture"]["value"], "image 64x48");
    // Still the first round: the next redraw after the breakpoint is the one made by the same
    // round's sync.
    EXPECT_EQ(locals["frame"]["value"], "1");
    client.request("setBreakpoints", {{"source", {{"path", absolutePath(dir / "f.lua")}}}, {"breakpoints", Json::array()}});
    client.request("continue", {{"threadId", 1}});
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    EXPECT_EQ(out, "shown\n");
    EXPECT_EQ(status, 0);
}

// stopOnEntry stops before the first line; a pause reaches a game that
// spends its time in sync.
TEST(Debugger, StopsOnEntryAndPausesAGameInItsFrames) {
    fs::path dir = testDirectory();
    writeFile(dir / "p.lua",
              "openwindow(32, 32, 32, 'p')\n"
              "local frames = 0\n"
              "while frames ~= 100000 do\n"
              "  frames = frames + 1\n"
              "  sync()\n"
              "end\n"
              "print('ended')\n");
    DapClient client(vexoBinary, {"p.lua"}, dir);
    ASSERT_TRUE(client.connected());
    client.configure({}, {{"stopOnEntry", true}});
    EXPECT_EQ(client.waitForEvent("stopped")["reason"], "step");
    EXPECT_EQ(topFrame(client)["line"], 1);
    client.request("continue", {{"threadId", 1}});
    usleep(100000);
    client.request("pause", {{"threadId", 1}});
    EXPECT_EQ(client.waitForEvent("stopped")["reason"], "pause");
    Json stack = client.stackFrames();
    // The pause may land in the script or inside sync. A frame without a source is not the
    // script's, so its caller is taken instead.
    Json script = stack[0].contains("source") ? stack[0] : stack.at(1);
    EXPECT_GE(script["line"].get<int>(), 3);
    EXPECT_LE(script["line"].get<int>(), 5);
    Json set = client.request("evaluate", {{"expression", "frames = 99999"}, {"frameId", script["id"]}, {"context", "repl"}});
    EXPECT_TRUE(set["success"].get<bool>()) << set;
    client.request("continue", {{"threadId", 1}});
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    EXPECT_EQ(out, "ended\n");
    EXPECT_EQ(status, 0);
}

// With a recording the debugger runs to the frame asked for and stops in it.
TEST(Debugger, ReplayStopsAtTheFrameAskedFor) {
    fs::path dir = testDirectory();
    writeFile(dir / "r.lua",
              "openwindow(32, 32, 32, 'r')\n"
              "for frame = 1, 5 do\n"
              "  cls()\n"
              "  sync()\n"
              "end\n"
              "print('done')\n");
    RunOptions recording = inDirectory(dir);
    recording.environment["VEXO_RECORD"] = (dir / "r.rec").string();
    // This first run only makes the recording; the client below replays it with the same script.
    ASSERT_EQ(runProgram(vexoBinary, {"r.lua"}, recording).status, 0);

    DapClient client(vexoBinary, {"r.lua"}, dir, {{"VEXO_REPLAY", (dir / "r.rec").string()}});
    ASSERT_TRUE(client.connected());
    // No breakpoint is set, so the only stop comes from stopAtFrame.
    client.configure({}, {{"stopAtFrame", 3}});
    Json stopped = client.waitForEvent("stopped");
    EXPECT_EQ(stopped["text"], "frame 3 shown");
    Json stack = client.stackFrames();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[0]["name"], "sync");
    EXPECT_EQ(stack[1]["line"], 4);
    // The loop calls sync once a round, so the third frame shown belongs to the round with frame
    // at 3.
    EXPECT_EQ(client.scope(stack[1]["id"], "Locals")["frame"]["value"], "3");
    client.request("continue", {{"threadId", 1}});
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    EXPECT_EQ(out, "done\n");
    EXPECT_EQ(status, 0);
}

// Time held counts against no frame: after a hold longer than the frame the
// frame in progress still has its time left, rather than being due at once.
TEST(Debugger, TimeHeldDoesNotCountAgainstTheFrame) {
    fs::path dir = testDirectory();
    // At 5 frames a second a frame lasts 200 ms. A hold of 400 ms that counted would use it up and
    // make timeleft() > 100 false; left out, nearly the whole frame remains.
    writeFile(dir / "t.lua",
              "openwindow(32, 32, 32, 't')\n"
              "setframetimer(5)\n"
              "sync()\n"
              "local held = true\n"
              "print(timeleft() > 100)\n");
    DapClient client(vexoBinary, {"t.lua"}, dir);
    ASSERT_TRUE(client.connected());
    client.configure({{absolutePath(dir / "t.lua"), {4}}});
    client.waitForEvent("stopped");
    usleep(400000);  // two frames' time
    client.request("continue", {{"threadId", 1}});
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    EXPECT_EQ(out, "true\n");
}

// A close request while the script is held ends the game as it does anywhere.
TEST(Debugger, CloseRequestWhileHeldEndsTheGame) {
    // A close request needs a real window on an X server, so this test brings its own and makes
    // SDL use the x11 driver.
    Xvfb x;
    ASSERT_TRUE(x.running());
    fs::path dir = testDirectory();
    // The script finds its own window by title, waiting until it is visible. gsub removes the
    // newline, and the assignment to one name drops its second result, the count.
    writeFile(dir / "w.lua",
              "openwindow(32, 32, 32, 'held')\n"
              "window = system('timeout 5 xdotool search --sync --onlyvisible --name ^held$'):gsub('\\n', '')\n"
              "print('open')\n"
              "local x = 1\n"
              "print('not reached')\n");
    DapClient client(vexoBinary, {"w.lua"}, dir, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
    ASSERT_TRUE(client.connected());
    client.configure({{absolutePath(dir / "w.lua"), {4}}});
    client.waitForEvent("stopped");
    std::string window = client.request("evaluate", {{"expression", "window"}, {"context", "watch"}})["body"]["result"];
    // Strings are shown in quotes, so an empty search result would have size 2; 3 means at least
    // one character of an id. The substr below takes the quotes off.
    ASSERT_GE(window.size(), 3u);
    RunOptions onX = inDirectory(dir);
    onX.environment["DISPLAY"] = x.display();
    EXPECT_EQ(runProgram(SEND_CLOSE_REQUEST, {window.substr(1, window.size() - 2)}, onX).status, 0);
    // No continue is sent: the close request alone has to end the held script, which is why "not
    // reached" is missing from the output.
    client.waitForEvent("terminated");
    auto [out, status] = client.finish();
    EXPECT_EQ(out, "open\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vexo::test
