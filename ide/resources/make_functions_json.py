#!/usr/bin/env python3
"""Writes functions.json, the data the IDE's function reference, completion and
call tips read, from the registry table alone: every registered name with its
area (the table's section), its usage text and its parameter names. The
descriptions stay empty. Lua 5.2's keywords and standard-library names are
listed here.

    ide/resources/make_functions_json.py [runtime/vexo/registry.cpp] > ide/resources/functions.json
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REGISTRY = os.path.join(HERE, "..", "..", "runtime", "vexo", "registry.cpp")

# The table's section comments and the areas they stand for, in display order.
SECTIONS = [
    ("Window and screen", "Window"),
    ("Frame timing", "Timing"),
    ("Drawing primitives", "Drawing"),
    ("Images and drawing targets", "Images"),
    ("Image transforms", "Transforms"),
    ("Pixel queries and collision tests", "Pixels and collisions"),
    ("Keyboard, mouse and joystick", "Input"),
    ("Sound and music", "Sound"),
    ("Text output and line input", "Text and line input"),
    ("Bitmap fonts and tilesets", "Bitmap fonts and tilesets"),
    ("Mono fonts", "Mono fonts"),
    ("Sprite animation", "Animation"),
    ("Particle system", "Particles"),
    ("Text, number and clock functions", "Text, numbers and clock"),
    ("File, directory and shell functions", "Files and directories"),
]
SHELL = "Shell"  # `system`, listed with the files in the table
AREAS = [area for _, area in SECTIONS] + [SHELL]

KEYWORDS = ("and break do else elseif end false for function goto if in local nil not or "
            "repeat return then true until while").split()

# Lua 5.2's standard library: name and parameters.
LIBRARY = """
assert(v, message) collectgarbage(opt, arg) dofile(filename) error(message, level)
getmetatable(object) ipairs(t) load(ld, source, mode, env) loadfile(filename, mode, env)
next(table, index) pairs(t) pcall(f, ...) print(...) rawequal(v1, v2) rawget(table, index)
rawlen(v) rawset(table, index, value) require(modname) select(n, ...)
setmetatable(table, metatable) tonumber(e, base) tostring(v) type(v) xpcall(f, msgh, ...)
coroutine.create(f) coroutine.resume(co, ...) coroutine.running() coroutine.status(co)
coroutine.wrap(f) coroutine.yield(...)
string.byte(s, i, j) string.char(...) string.dump(function) string.find(s, pattern, init, plain)
string.format(formatstring, ...) string.gmatch(s, pattern) string.gsub(s, pattern, repl, n)
string.len(s) string.lower(s) string.match(s, pattern, init) string.rep(s, n, sep)
string.reverse(s) string.sub(s, i, j) string.upper(s)
table.concat(list, sep, i, j) table.insert(list, pos, value) table.pack(...)
table.remove(list, pos) table.sort(list, comp) table.unpack(list, i, j)
math.abs(x) math.acos(x) math.asin(x) math.atan(x) math.atan2(y, x) math.ceil(x) math.cos(x)
math.cosh(x) math.deg(x) math.exp(x) math.floor(x) math.fmod(x, y) math.frexp(x)
math.ldexp(m, e) math.log(x, base) math.max(x, ...) math.min(x, ...) math.modf(x)
math.pow(x, y) math.rad(x) math.random(m, n) math.randomseed(x) math.sin(x) math.sinh(x)
math.sqrt(x) math.tan(x) math.tanh(x)
bit32.arshift(x, disp) bit32.band(...) bit32.bnot(x) bit32.bor(...) bit32.btest(...)
bit32.bxor(...) bit32.extract(n, field, width) bit32.replace(n, v, field, width)
bit32.lrotate(x, disp) bit32.lshift(x, disp) bit32.rrotate(x, disp) bit32.rshift(x, disp)
io.close(file) io.flush() io.input(file) io.lines(filename, ...) io.open(filename, mode)
io.output(file) io.popen(prog, mode) io.read(...) io.tmpfile() io.type(obj) io.write(...)
os.clock() os.date(format, time) os.difftime(t2, t1) os.execute(command) os.exit(code, close)
os.getenv(varname) os.remove(filename) os.rename(oldname, newname) os.setlocale(locale, category)
os.time(table) os.tmpname()
debug.traceback(message, level)
"""
VALUES = "_G _VERSION math.huge math.pi package.path package.cpath io.stdin io.stdout io.stderr".split()


def registry_rows(path):
    area = None
    for line in open(path, encoding="utf-8"):
        section = re.match(r"\s*// (.+?)\.\s*$", line)
        if section:
            area = dict(SECTIONS).get(section.group(1), area)
            continue
        # {"name", bound<operation>} or {"name", bound<operation, "usage">}
        row = re.match(r'\s*\{"(\w+)", bound<[^,>]+(?:, "((?:[^"\\]|\\.)*)")?>\},', line)
        if row and area:
            usage = row.group(2).replace('\\"', '"') if row.group(2) else ""
            yield row.group(1), SHELL if row.group(1) == "system" else area, usage


def parameters(usage):
    inside = re.search(r"\((.*)\)", usage)
    if not inside or not inside.group(1).strip():
        return []
    return [p.strip() for p in inside.group(1).split(",")]


def main():
    rows = list(registry_rows(sys.argv[1] if len(sys.argv) > 1 else REGISTRY))
    functions = []
    for name, area, usage in rows:
        params = parameters(usage)
        functions.append({
            "name": name,
            "area": area,
            "signature": "%s(%s)" % (name, ", ".join(params)),
            "usage": usage,
            "params": [{"name": p, "text": ""} for p in params],
            "result": "",
            "description": "",
            "failure": "",
            "example": "",
        })
    functions.sort(key=lambda f: (AREAS.index(f["area"]), f["name"]))
    lua = [{"name": k, "signature": "", "description": "keyword"} for k in KEYWORDS]
    for signature in re.findall(r"[\w.]+\([^)]*\)", LIBRARY):
        lua.append({"name": signature.split("(")[0], "signature": signature, "description": ""})
    lua += [{"name": v, "signature": "", "description": ""} for v in VALUES]
    json.dump({"version": 1, "areas": AREAS, "functions": functions, "lua": lua},
              sys.stdout, indent=1, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
