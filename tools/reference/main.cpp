// vexo-reference DESCRIPTIONS LUA_NAMES TEMPLATE REFERENCE_MD KEYWORDS_TXT FUNCTIONS_JSON
// Checks the description table against the registry, puts the runtime's own
// texts in for the names it quotes ("{noWindow}") and writes the function
// reference, the IDE's keyword list and its function data file. Any mismatch
// is reported and fails (exit status 1) before anything is written.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "description_table.h"
#include "quoted_texts.h"
#include "registered_functions.h"
#include "writers.h"

using namespace vexo::reference;

namespace {

// An unreadable file adds an error and yields an empty text, so main can go on and collect further
// errors before it stops.
std::string readText(const char* path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) errors.push_back(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Closing before the test matters: text still in the buffer is written then, and a failure there
// also makes the result false.
bool writeText(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::printf("vexo-reference: cannot write %s\n", path);
    return static_cast<bool>(out);
}

// Pairs each registered function with its row by name and reports whatever is left over on either
// side. A pair with a mismatch is still returned; main relies on errors, not on the result, to
// decide whether to write.
std::vector<DocumentedFunction> matchRegistry(const std::vector<FunctionDescription>& table, const std::vector<RegisteredFunction>& registered,
                                              std::vector<std::string>& errors) {
    // Points into table, which must stay unchanged while the map is in use. Of two rows with one
    // name the first is kept and the second reported with its line.
    std::map<std::string, const FunctionDescription*> byName;
    for (const auto& d : table)
        if (!byName.emplace(d.name, &d).second) errors.push_back("line " + std::to_string(d.line) + ": " + d.name + " is described twice");

    std::vector<DocumentedFunction> documented;
    for (const RegisteredFunction& r : registered) {
        auto found = byName.find(r.name);
        if (found == byName.end()) {
            errors.push_back(r.name + " is registered but has no description");
            continue;
        }
        const FunctionDescription& d = *found->second;
        // Taking matched rows out leaves exactly the unregistered ones for the last loop. d refers
        // to the table's row, not to the map's entry, so it outlives the erase.
        byName.erase(found);
        // True when just one side has no parameters: 2 registered against 0 described ends here, 2
        // against 3 in the branch below.
        if ((r.parameterCount == 0) != d.parameters.empty())
            errors.push_back(d.name + ": the description lists " + std::to_string(d.parameters.size()) +
                             " parameters but the registry prints " + (r.usage.empty() ? "no usage text" : "\"" + r.usage + "\""));
        else if (r.parameterCount != d.parameters.size())
            errors.push_back(d.name + ": the description lists " + std::to_string(d.parameters.size()) + " parameters, the usage text \"" +
                             r.usage + "\" names " + std::to_string(r.parameterCount));
        // The example is only compiled, not run: a call to a function that does not exist passes,
        // and so does an empty example.
        if (std::string error = luaSyntaxError(d.example); !error.empty())
            errors.push_back("line " + std::to_string(d.line) + ": the example of " + d.name + " is no Lua: " + error);
        documented.push_back({d, r.usage});
    }
    for (const auto& [name, d] : byName)
        errors.push_back("line " + std::to_string(d->line) + ": " + name + " is described but not registered");
    return documented;
}

// Checks in both directions: no keyword may be missing from the list, and each listed name must
// exist.
void checkLuaNames(const std::vector<LuaName>& names, std::vector<std::string>& errors) {
    for (const std::string& keyword : luaKeywords())
        if (std::none_of(names.begin(), names.end(), [&](const LuaName& n) { return n.name == keyword; }))
            errors.push_back("the Lua keyword " + keyword + " is missing from the Lua names");
    for (const LuaName& n : names) {
        // Keywords are syntax, not values in the global table, so they are accepted here before
        // the lookup that would not find them.
        bool keyword = std::find(luaKeywords().begin(), luaKeywords().end(), n.name) != luaKeywords().end();
        if (!keyword && !isStandardLuaName(n.name)) errors.push_back("the Lua name " + n.name + " does not exist in Lua 5.2");
    }
}

}  // namespace

// Returns 2 for a wrong argument count, 1 for a reported error or a failed write, 0 when all three
// files are written.
int main(int argc, char** argv) {
    if (argc != 7) {
        std::printf("Usage: vexo-reference DESCRIPTIONS LUA_NAMES TEMPLATE REFERENCE_MD KEYWORDS_TXT FUNCTIONS_JSON\n");
        return 2;
    }
    // Each stage appends here and the next one still runs, so a single run shows the faults of
    // both tables together.
    std::vector<std::string> errors;
    std::istringstream descriptions(readText(argv[1], errors));
    std::istringstream luaNameText(readText(argv[2], errors));
    const std::string templateText = readText(argv[3], errors);

    const std::vector<RegisteredFunction> registered = registeredFunctions();
    const QuotedTexts texts = runtimeTexts(registered, errors);
    // Kept apart from errors so that the table's path can be put before each message.
    std::vector<std::string> tableErrors;
    std::vector<FunctionDescription> table = readFunctionDescriptions(descriptions, tableErrors);
    // Quotes must be expanded before matchRegistry, which copies the rows into its result.
    for (FunctionDescription& d : table) expandQuotes(d, texts, tableErrors);
    for (const std::string& e : tableErrors) errors.push_back(std::string(argv[1]) + ": " + e);
    std::vector<DocumentedFunction> functions = inReferenceOrder(matchRegistry(table, registered, errors));

    std::vector<std::string> luaErrors;
    std::vector<LuaName> luaNames = readLuaNames(luaNameText, luaErrors);
    for (const std::string& e : luaErrors) errors.push_back(std::string(argv[2]) + ": " + e);
    checkLuaNames(luaNames, errors);

    if (!errors.empty()) {
        for (const std::string& e : errors) std::printf("vexo-reference: %s\n", e.c_str());
        return 1;
    }
    // Stops at the first file that cannot be written; those written before it stay.
    bool written = writeText(argv[4], referenceMarkdown(templateText, functions)) &&
                   writeText(argv[5], keywordList(functions)) && writeText(argv[6], functionsJson(functions, luaNames));
    return written ? 0 : 1;
}
