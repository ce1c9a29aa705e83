// The function reference: the generated files in the tree are what the
// description table makes, and the table must match the registry name for name.
#include <gtest/gtest.h>

#include <sstream>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

// The build passes in the root of the source tree. This constant has to stay above the three paths
// below, which are built from it: constants in one file are initialised in the order they are
// written.
const fs::path sourceDir = VEXO_SOURCE_DIR;
const fs::path descriptions = sourceDir / "runtime/vexo/descriptions.tsv";
const fs::path luaNames = sourceDir / "tools/reference/lua_names.tsv";
const fs::path referenceTemplate = sourceDir / "runtime/vexo/reference.md.in";

// The generator takes its three inputs first and then its three output paths. The outputs go to
// the given folder, so a test never overwrites the files in the tree.
RunResult generate(const fs::path& table, const fs::path& out) {
    return runProgram(VEXO_REFERENCE_BINARY, {table.string(), luaNames.string(), referenceTemplate.string(), (out / "reference.md").string(),
                                              (out / "keywords.txt").string(), (out / "functions.json").string()});
}

TEST(Reference, GeneratedFilesInTheTreeAreCurrent) {
    fs::path out = testDirectory();
    RunResult r = generate(descriptions, out);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    // Naming std::pair in the first element lets the others be plain braces. The files are
    // compared inside EXPECT_TRUE so that a difference prints the short hint and not both whole
    // files.
    for (const auto& [made, inTree] : {std::pair{"reference.md", "docs/reference.md"}, {"keywords.txt", "ide/keywords.txt"},
                                        {"functions.json", "ide/resources/functions.json"}})
        EXPECT_TRUE(readFile(out / made) == readFile(sourceDir / inTree)) << inTree << " is out of date: run `make reference`";

    // Every registered name, every Lua keyword and require, upper case, sorted.
    std::string keywords = readFile(out / "keywords.txt");
    // Counts one line break for each word: 167 registered names, the 22 keywords of Lua and
    // require. A function added to the registry under a new name needs the 167 raised.
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), '\n'), 167 + 22 + 1);
    // The line breaks on both sides make sure a whole line is found and not a part of a longer
    // word.
    for (const char* word : {"\nAND\n", "\nFILLCIRCLE\n", "\nKEYSTATE\n", "\nWHILE\n", "\nZOOMIMAGE\n"})
        EXPECT_NE(keywords.find(word), std::string::npos) << word;
}

// Each case spoils the current table in one way and expects the generator to refuse it with a
// message that names the trouble.
TEST(Reference, TableMustMatchTheRegistry) {
    const std::string table = readFile(descriptions);
    // Returns the table with each line that starts with the prefix replaced. The prefix ends in a
    // tab so that it matches the whole name only. An empty replacement removes the row; any other
    // must bring its own line break.
    auto withRow = [&](const std::string& prefix, const std::string& replacement) {
        std::istringstream in(table);
        std::string text, line;
        while (std::getline(in, line)) text += line.rfind(prefix, 0) == 0 ? replacement : line + "\n";
        return text;
    };
    struct Case {
        const char* name;
        std::string table;
        // Only a part of the output has to match, so the generator may print more around it.
        std::string message;
    } cases[] = {
        {"a registered name without a row", withRow("fillpie\t", ""), "fillpie is registered but has no description"},
        {"a row without a registered name", table + "fillpies\tDrawing\t\tnothing\tDraws.\t\tfillpies()\n",
         "fillpies is described but not registered"},
        {"a parameter too few", withRow("dot\t", "dot\tDrawing\tx: x\tnothing\tSets a pixel.\t\tdot(1, 2)\n"),
         "dot: the description lists 1 parameters, the usage text \"Usage: dot (x,y)\" names 2"},
        {"parameters for a function without", withRow("rnd\t", "rnd\tText, numbers and clock\tn: none\tnumber\tRandom.\t\trnd()\n"),
         "rnd: the description lists 1 parameters but the registry prints no usage text"},
        {"an example that is no Lua", withRow("dot\t", "dot\tDrawing\tx: x | y: y\tnothing\tSets a pixel.\t\tdot(1, 2\n"),
         "the example of dot is no Lua"},
        {"an unknown area", withRow("dot\t", "dot\tPainting\tx: x | y: y\tnothing\tSets a pixel.\t\tdot(1, 2)\n"),
         "unknown area \"Painting\""},
        {"a runtime text of an unknown name",
         withRow("dot\t", "dot\tDrawing\tx: x | y: y\tnothing\tSets a pixel.\tWithout a window: \"{noWindows}\".\tdot(1, 2)\n"),
         "(dot): no runtime text is named {noWindows}"},
        {"a runtime text copied by hand",
         withRow("dot\t", "dot\tDrawing\tx: x | y: y\tnothing\tSets a pixel.\tWithout a window: \"Error: No graphics window "
                           "initialized.\"\tdot(1, 2)\n"),
         "(dot): \"Error: No graphics window initialized.\" is copied: write {noWindow}"},
    };
    for (const auto& c : cases) {
        // The name of the case is also its folder, so names must differ and be fit for a path;
        // otherwise one case could find the output of another.
        fs::path dir = testDirectory() / c.name;
        writeFile(dir / "descriptions.tsv", c.table);
        RunResult r = generate(dir / "descriptions.tsv", dir);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << ": " << r.out;
        // A refused table must not leave a reference behind.
        EXPECT_FALSE(fs::exists(dir / "reference.md")) << c.name;
    }
}

}  // namespace
}  // namespace vexo::test
