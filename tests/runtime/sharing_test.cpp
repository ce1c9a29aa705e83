// docs/sharing.md names the Debian packages a player needs: the ones that
// hold the libraries the built runtime links.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

// Splits at white space into a set, so order and repeats do not count. A lone backslash is dropped
// because it continues a shell line in the document.
std::set<std::string> words(const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        if (w != "\\") found.insert(w);
    return found;
}

TEST(Sharing, PlayerPackagesAreThoseOfTheLinkedLibraries) {
    const fs::path source = VEXO_SOURCE_DIR;
    RunResult r = runProgram("/bin/sh", {(source / "scripts/player-packages").string(), vexoBinary});
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> linked;
    for (const std::string& p : words(r.out))
        if (p.rfind("libasan", 0) != 0 && p.rfind("libubsan", 0) != 0) linked.insert(p);  // sanitizer builds only
    // Two packages known to be needed; without them the script's list itself would be wrong, and
    // comparing it with the document would mean little.
    EXPECT_TRUE(linked.contains("liblua5.2-0") && linked.contains("libsdl1.2debian")) << r.out;

    const std::string doc = readFile(source / "docs/sharing.md");
    const std::string command = "sudo apt-get install ";
    std::size_t start = doc.find(command);
    ASSERT_NE(start, std::string::npos);
    start += command.size();
    // The package names run from the end of the install command to the closing code fence.
    EXPECT_EQ(words(doc.substr(start, doc.find("```", start) - start)), linked);
}

}  // namespace
}  // namespace vexo::test
