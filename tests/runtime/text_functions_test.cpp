// Text, number and clock functions run through the real runtime.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>

#include "expression_cases.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// Positions count from 1, and a start below 1 is moved to 1 without shortening the count, so
// mid('abcdef', -5, 2) is 'ab'. chr keeps the low 8 bits: 321 - 256 is 65. These functions read
// text up to its first zero byte, though chr(0) itself yields a string of length 1. Case changes
// work on single Latin-1 bytes, so in '\195\137' only the first byte changes.
TEST(TextFunctions, StringCases) {
    // The doubled backslashes leave the escapes for Lua to decode. val accepts a whole decimal
    // number with white space around it and gives 0 for everything else: '1,5' is 0 and not 1, and
    // '1e999' is 0 because it overflows.
    expectExpressions({
        {"chr(65)", "'A'"},
        {"chr(321)", "'A'"},
        {"chr(-1)", "'\\255'"},
        {"chr(0)", "'\\0'"},
        {"#chr(0)", "1"},
        {"asc('')", "0"},
        {"asc(chr(200) .. 'x')", "200"},
        {"asc('AB')", "65"},
        {"len('a\\0b')", "1"},
        {"len('')", "0"},
        {"len(12.5)", "4"},
        {"left('hello', 2)", "'he'"},
        {"left('hello', 0)", "''"},
        {"left('hello', -1)", "''"},
        {"left('hello', 99)", "'hello'"},
        {"left('hello', 2.9)", "'he'"},
        {"right('hello', 3)", "'llo'"},
        {"right('hello', 99)", "'hello'"},
        {"right('hello', 0)", "''"},
        {"right('hello', -5)", "''"},
        {"mid('abcdef', 2, 3)", "'bcd'"},
        {"mid('abcdef', 0, 2)", "'ab'"},
        {"mid('abcdef', -5, 2)", "'ab'"},
        {"mid('abcdef', 5, 10)", "'ef'"},
        {"mid('abcdef', 7, 1)", "''"},
        {"mid('abcdef', 3, -1)", "''"},
        {"mid('abcdef', -2147483648, 2147483647)", "'abcdef'"},
        {"mid('abcdef', 2147483647, 2147483647)", "''"},
        {"insert('abc', 'XY', 1)", "'XYabc'"},
        {"insert('abc', 'XY', 2)", "'aXYbc'"},
        {"insert('abc', 'XY', 4)", "'abcXY'"},
        {"insert('abc', 'XY', 99)", "'abcXY'"},
        {"insert('abc', 'XY', 0)", "'XYabc'"},
        {"insert('abc', 'XY', -3)", "'XYabc'"},
        {"insert('abc', '', 2)", "'abc'"},
        {"insert('', 'XY', 5)", "'XY'"},
        {"uppercase('a\\233\\255\\223')", "'A\\201Y\\223'"},
        {"uppercase('abz AZ 09 \\215\\247\\224\\246\\248\\254')", "'ABZ AZ 09 \\215\\247\\192\\214\\216\\222'"},
        {"lowercase('\\192')", "'\\224'"},
        {"lowercase('ABZ az \\192\\214\\216\\222\\215\\223\\255')", "'abz az \\224\\246\\248\\254\\215\\223\\255'"},
        {"lowercase('\\195\\137')", "'\\227\\137'"},
        {"uppercase('a\\0b')", "'A'"},
        {"val('  3.25  ')", "3.25"},
        {"val('\\t-1e3\\n')", "-1000"},
        {"val('1,5')", "0"},
        {"val('1,500.5')", "0"},
        {"val('abc')", "0"},
        {"val('')", "0"},
        {"val('.5')", "0.5"},
        {"val('5.')", "5"},
        {"val('+2E+2')", "200"},
        {"val('1.5e-1')", "0.15"},
        {"val('.')", "0"},
        {"val('-')", "0"},
        {"val('1e')", "0"},
        {"val('1.2.3')", "0"},
        {"val('0x10')", "0"},
        {"val('inf')", "0"},
        {"val('1 2')", "0"},
        {"val('- 1')", "0"},
        {"val('1e999')", "0"},
        {"val(42)", "42"},
    });
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. round, int, floor and ceil
// then wrap to a signed 32-bit value: int(3000000000) is 3000000000 - 4294967296 = -1294967296.
// ceil(3000000000.5) goes up first and wraps afterwards, which gives -1294967295.
TEST(TextFunctions, NumberCases) {
    // int still keeps the low 32 bits of very large values: 2^70 is a multiple of 2^32, so 2^20 =
    // 1048576 remains. floor and ceil give 0 for 1e19 and -1e19, which lie outside the signed
    // 64-bit range. Infinite and undefined results become 0 as well, as with exp(1000).
    expectExpressions({
        {"round(2.5)", "2"},
        {"round(3.5)", "4"},
        {"round(-0.5)", "0"},
        {"round(-2.5)", "-2"},
        {"round(-1.5)", "-2"},
        {"round(2.4999)", "2"},
        {"round(2147483648)", "-2147483648"},
        {"round(4294967298.5)", "2"},
        {"int(-3.7)", "-3"},
        {"int(3.99)", "3"},
        {"int(3000000000)", "-1294967296"},
        {"int(-4294967301)", "-5"},
        {"int('7.9')", "7"},
        {"floor(-0.5)", "-1"},
        {"floor(2.0)", "2"},
        {"floor(-2.0)", "-2"},
        {"floor(-3.2)", "-4"},
        {"floor(3000000000.5)", "-1294967296"},
        {"ceil(0.1)", "1"},
        {"ceil(-0.9)", "0"},
        {"ceil(-1.5)", "-1"},
        {"ceil(4)", "4"},
        {"ceil(3000000000.5)", "-1294967295"},
        {"sqrt(-4)", "0"},
        {"sqrt(9)", "3"},
        {"abs(-2.5)", "2.5"},
        {"cos(0)", "1"},
        {"sin(0)", "0"},
        {"exp(0)", "1"},
        {"exp(1)", "2.718281828459"},
        {"exp(-1000)", "0"},
        // Beyond the ranges the functions are made for.
        {"round(1e300)", "0"},
        {"round(-1e300)", "0"},
        {"round(0/0)", "0"},
        {"round(1/0)", "0"},
        {"int(1/0)", "0"},
        {"int(-1/0)", "0"},
        {"int(0/0)", "0"},
        {"int(2^70 + 2^20)", "1048576"},
        {"floor(1e19)", "0"},
        {"ceil(-1e19)", "0"},
        {"floor(0/0)", "0"},
        {"ceil(1/0)", "0"},
        {"exp(1000)", "0"},
        {"exp(1/0)", "0"},
        {"exp(-1/0)", "0"},
        {"sqrt(1/0)", "0"},
        {"sqrt(0/0)", "0"},
        {"abs(-1/0)", "0"},
        {"cos(1/0)", "0"},
        {"sin(0/0)", "0"},
        {"sin(1e22)", "-0.85220084976719"},
    });
}

// Extra arguments bring no usage line here. The lengths 8 and 10 are those of HH:MM:SS and
// YYYY-MM-DD.
TEST(TextFunctions, FunctionsWithoutParametersIgnoreExtraArguments) {
    RunResult r = runScript("print(type(rnd(1, 2)), #time(1), #date(1), type(arguments(1)))\n");
    EXPECT_EQ(r.out, "number\t8\t10\tstring\n");
    EXPECT_EQ(r.status, 0);
}

TEST(TextFunctions, RndIsMersenneTwisterSeededWithStartSecond) {
    // a and b must be the first two draws of the process, because they are compared with the first
    // two of a fresh generator. Printing 17 significant digits lets the doubles be read back
    // exactly. With 10000 further draws, missing the lowest or highest hundredth by chance is
    // practically impossible.
    RunResult r = runScript(
        "local t = os.time()\n"
        "local a, b = rnd(), rnd()\n"
        "local low, high = 1, 0\n"
        "for i = 1, 10000 do local x = rnd() low = math.min(low, x) high = math.max(high, x) end\n"
        "print(t, string.format('%.17g %.17g', a, b), low >= 0, high < 1, low < 0.01, high > 0.99)\n");
    ASSERT_EQ(r.status, 0);
    std::istringstream in(r.out);
    long long now = 0;
    double first = 0, second = 0;
    std::string rest;
    in >> now >> first >> second;
    // Extraction stops before the tab that follows the second number, so the rest begins with it.
    std::getline(in, rest);
    EXPECT_EQ(rest, "\ttrue\ttrue\ttrue\ttrue");
    bool matched = false;
    // The clock may pass into the next second between the seeding and os.time(), so the second
    // before is tried too.
    for (long long seed : {now, now - 1}) {
        std::mt19937 generator(static_cast<uint32_t>(seed));
        // Dividing a 32-bit output by 2^32 gives a value from 0 up to but not including 1.
        double a = generator() / 4294967296.0;
        double b = generator() / 4294967296.0;
        if (a == first && b == second) matched = true;
    }
    EXPECT_TRUE(matched) << r.out;
}

TEST(TextFunctions, TimeAndDateAreLocalClock) {
    RunOptions options;
    // This zone is 14 hours ahead of UTC, so a clock that ignored TZ would show a different hour.
    options.environment["TZ"] = "Pacific/Kiritimati";
    // The reading is bracketed by two others, since the second may change while the script runs;
    // matching either one is enough.
    RunResult r = runScript(
        "local before = os.date('%H:%M:%S %Y-%m-%d')\n"
        "local now = time() .. ' ' .. date()\n"
        "local after = os.date('%H:%M:%S %Y-%m-%d')\n"
        "print(now, now == before or now == after)\n",
        {}, options);
    // A 0 in the shape stands for any digit; every other character must match exactly.
    const std::string shape = "00:00:00 0000-00-00\ttrue\n";
    // The loop below indexes the output by the shape's length, so differing sizes have to end the
    // test first.
    ASSERT_EQ(r.out.size(), shape.size()) << r.out;
    for (std::size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(r.out[i])) != 0 : r.out[i] == shape[i]) << r.out;
}

// An empty argument still adds its space, which is why two spaces stand before the closing
// bracket. io.write adds no line feed.
TEST(TextFunctions, ArgumentsListEveryWordEachFollowedByASpace) {
    RunResult r = runScript("io.write('[', arguments(), ']')", {"a", "b c", ""});
    std::string exe = std::filesystem::canonical(vexoBinary).string();
    EXPECT_EQ(r.out, "[" + exe + " g.lua a b c  ]");
}

}  // namespace
}  // namespace vexo::test
