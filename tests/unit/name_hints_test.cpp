/*
 * Tests three helpers that read Lua error messages and guess at misspelt names: one takes the name
 * out of a nil value error, one takes the position in front of the message, and one finds the
 * closest name in a list. Each table row is an input with its expected result, and the input is
 * printed when a row fails.
 */
#include "vexo/name_hints.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(NameHints, TheNameOfANilValueError) {
    struct Case {
        const char* message;
        // Empty when no name can be given. The last row quotes a name and ends like a nil value
        // error, but lacks the "attempt to" wording, so it must give none.
        std::optional<std::string> name;
    } cases[] = {
        {"g.lua:1: attempt to call global 'filcircle' (a nil value)", "filcircle"},
        {"g.lua:4: attempt to perform arithmetic on global 'sped' (a nil value)", "sped"},
        {"g.lua:2: attempt to index local 'plyer' (a nil value)", "plyer"},
        {"g.lua:2: attempt to call field 'drw' (a nil value)", "drw"},
        {"g.lua:2: attempt to call method 'mvoe' (a nil value)", "mvoe"},
        {"g.lua:2: attempt to index upvalue 'stat' (a nil value)", "stat"},
        {"g.lua:1: attempt to compare nil with number", std::nullopt},
        {"g.lua:1: attempt to call a nil value", std::nullopt},
        {"g.lua:1: my own error about 'x' (a nil value)", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(nilNameOf(c.message), c.name) << c.message;
}

TEST(NameHints, ThePositionAnErrorStartsWith) {
    struct Case {
        const char* message;
        // An empty string means no position. A colon in a folder name must not end the position
        // early, and a space before the digits rules it out.
        const char* position;
    } cases[] = {
        {"g.lua:1: attempt to call global 'filcircle' (a nil value)", "g.lua:1"},
        {"/home/ada/my:games/run.lua:120: attempt to index local 'p' (a nil value)", "/home/ada/my:games/run.lua:120"},
        {"attempt to call a nil value", ""},
        {"g.lua: 12: not a position", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(messagePosition(c.message), c.position) << c.message;
}

TEST(NameHints, NearestNameWithinTwoEdits) {
    const std::vector<std::string> names = {"speed", "fillcircle", "circle", "x", "score", "redraw"};
    struct Case {
        const char* name;
        // "abc" stays without a hint because even "x" is three edits away.
        const char* nearest;
    } cases[] = {
        {"filcircle", "fillcircle"},  // one left out
        {"sped", "speed"},
        {"redarw", "redraw"},         // two swapped
        {"scroe", "score"},
        {"circel", "circle"},
        {"y", "x"},                   // a short name may be one edit off
        {"abc", ""},
        {"zzzzzz", ""},
        {"speed", ""},                // the name itself is no hint
    };
    for (const Case& c : cases) EXPECT_EQ(nearestName(c.name, names), c.nearest) << c.name;
    // Two letters replaced (k by s, e by i) and a g added make three.
    EXPECT_EQ(editDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(editDistance("", "abc"), 3u);
}

}  // namespace
}  // namespace vexo
