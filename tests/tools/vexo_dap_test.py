#!/usr/bin/env python3
# The editors' adapter relay: an editor's launch request starts the runtime
# on the program, a breakpoint stops it, continue runs it to its end.
# Usage: vexo_dap_test.py RELAY VEXO
import json
import os
import subprocess
import sys
import tempfile

relay, vexo = sys.argv[1], os.path.abspath(sys.argv[2])
folder = tempfile.mkdtemp(prefix="vexo-dap-test-")
script = os.path.join(folder, "game.lua")
with open(script, "w") as f:
    f.write("local lives = 3\nlives = lives - 1\nprint('lives', lives)\n")
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
editor = subprocess.Popen([sys.executable, relay], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=env)
seq = 0


def send(command, **arguments):
    global seq
    seq += 1
    body = json.dumps({"seq": seq, "type": "request", "command": command, "arguments": arguments}).encode()
    editor.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    editor.stdin.flush()


def receive():
    length = 0
    while True:
        line = editor.stdout.readline()
        if not line:
            editor.wait(); raise SystemExit("the relay ended early: " + editor.stderr.read().decode())
        if not line.strip():
            break
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":")[1])
    return json.loads(editor.stdout.read(length))


def until(what):
    while True:
        message = receive()
        if message.get("success") is False:
            raise SystemExit("FAILED: %s" % message)
        if message.get("event") == what or message.get("command") == what:
            return message


def check(condition, text):
    if not condition:
        editor.kill()
        raise SystemExit("FAILED: " + text)


send("initialize", adapterID="vscode")
check(until("initialize")["success"], "initialize answered")
send("launch", program=script, runtime=vexo)
capabilities = until("capabilities")["body"]["capabilities"]
check(capabilities.get("exceptionBreakpointFilters"), "the runtime's capabilities: %s" % capabilities)
until("initialized")
send("setBreakpoints", source={"path": os.path.realpath(script)}, breakpoints=[{"line": 2}])
send("configurationDone")
stopped = until("stopped")["body"]
check(stopped["reason"] == "breakpoint", "stopped at the breakpoint: %s" % stopped)
send("stackTrace", threadId=1)
frame = until("stackTrace")["body"]["stackFrames"][0]
check(frame["line"] == 2 and frame["source"]["path"] == os.path.realpath(script), "frame %s" % frame)
send("continue", threadId=1)
output = until("output")["body"]["output"]
check(output == "lives\t2\n", "output event %r" % output)
until("terminated")
editor.stdin.close()
check(editor.wait(timeout=30) == 0, "the relay ends with the game's status")
check(editor.stderr.read() == b"lives\t2\n", "the game's standard output on the relay's standard error")
print("passed")
