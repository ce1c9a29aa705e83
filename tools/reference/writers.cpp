/*
 * Turns documented script functions into three texts: a Markdown reference built from a template,
 * an upper-case word list and a JSON document. The writers return strings and do no file access.
 * They keep the order of the vector they are given, apart from the word list, which sorts itself,
 * so a caller wanting area and name order passes the list through inReferenceOrder first. In the
 * Markdown, the contents links and the headings come from separate passes that must visit areas
 * and functions in the same order, or the numbered anchors stop matching.
 */
#include "writers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace vexo::reference {

namespace {

// An area missing from areaOrder() gets the list's size as its index, so its functions sort after
// all known areas.
std::size_t areaIndex(const std::string& area) {
    const auto& areas = areaOrder();
    return static_cast<std::size_t>(std::find(areas.begin(), areas.end(), area) - areas.begin());
}

// The anchor a Markdown renderer gives a heading: lower case, spaces to
// hyphens, other punctuation dropped.
std::string anchorOf(const std::string& heading) {
    std::string anchor;
    // The unsigned type matters: passing a negative char to isalnum or tolower is undefined. As an
    // example, "File I/O" becomes "file-io".
    for (unsigned char c : heading) {
        if (std::isalnum(c) || c == '-' || c == '_') anchor += static_cast<char>(std::tolower(c));
        else if (c == ' ') anchor += '-';
    }
    return anchor;
}

// A renderer numbers a heading that repeats an earlier anchor ("input" after
// the area "Input" becomes "input-1"); headings are counted in document order.
class Anchors {
public:
    std::string next(const std::string& heading) {
        std::string anchor = anchorOf(heading);
        // A new key starts at zero and the old count is returned, so the first use stays bare, the
        // second gets "-1" and the third "-2".
        int repeats = seen_[anchor]++;
        return repeats == 0 ? anchor : anchor + "-" + std::to_string(repeats);
    }

private:
    std::map<std::string, int> seen_;
};

// One Anchors object serves the whole list, and each area's anchor is taken before those of its
// functions, matching the heading order of functionEntries. An area without functions still gets
// its line.
std::string contents(const std::vector<DocumentedFunction>& functions) {
    Anchors anchors;
    std::string text;
    for (const std::string& area : areaOrder()) {
        text += "- [" + area + "](#" + anchors.next(area) + "):";
        const char* separator = " ";
        for (const auto& f : functions) {
            if (f.description.area != area) continue;
            // The parentheses build a std::string first; without them separator would be added to
            // a literal, which is adding two pointers and does not compile.
            text += separator + ("[`" + f.description.name + "`](#" + anchors.next(f.description.name) + ")");
            separator = ", ";
        }
        text += "\n";
    }
    return text;
}

// The name is a level-three heading, below the level-two area headings, and contents links to it.
// The parameter table and the failure line appear only when there is something to put in them.
std::string entry(const DocumentedFunction& f) {
    const FunctionDescription& d = f.description;
    std::string text = "### " + d.name + "\n\n`" + signatureOf(d) + "`\n\n" + d.description + "\n\n";
    if (!d.parameters.empty()) {
        text += "| Parameter | Meaning |\n|---|---|\n";
        for (const Parameter& p : d.parameters) text += "| `" + p.name + "` | " + p.text + " |\n";
        text += "\n";
    }
    text += "- Result: " + d.result + "\n";
    text += "- Usage text: " + (f.usage.empty() ? std::string("none (takes no arguments; extra ones are ignored)") : "`" + f.usage + "`") + "\n";
    if (!d.failure.empty()) text += "- Fails: " + d.failure + "\n";
    text += "- Example: `" + d.example + "`\n\n";
    return text;
}

// Functions are picked by area name, so one whose area is not in areaOrder() is left out here and
// in contents, though keywordList and functionsJson still include it.
std::string functionEntries(const std::vector<DocumentedFunction>& functions) {
    std::string text;
    for (const std::string& area : areaOrder()) {
        text += "## " + area + "\n\n";
        for (const auto& f : functions)
            if (f.description.area == area) text += entry(f);
    }
    return text;
}

std::string upperCase(std::string word) {
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace

std::vector<DocumentedFunction> inReferenceOrder(std::vector<DocumentedFunction> functions) {
    // Names are compared only within the same area, byte by byte, so upper-case letters come
    // before lower-case ones.
    std::sort(functions.begin(), functions.end(), [](const DocumentedFunction& a, const DocumentedFunction& b) {
        std::size_t ia = areaIndex(a.description.area), ib = areaIndex(b.description.area);
        return ia != ib ? ia < ib : a.description.name < b.description.name;
    });
    return functions;
}

const std::vector<std::string>& luaKeywords() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> words = {
        "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
        "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while",
    };
    return words;
}

std::string referenceMarkdown(const std::string& templateText, const std::vector<DocumentedFunction>& functions) {
    std::string text;
    std::size_t start = 0;
    while (start < templateText.size()) {
        std::size_t end = templateText.find('\n', start);
        // A last line without a line feed runs to the end of the text; it is still handled and
        // gains a line feed when copied.
        if (end == std::string::npos) end = templateText.size();
        std::string line = templateText.substr(start, end - start);
        // The marker must be the entire line; with a trailing space or carriage return it is
        // copied as ordinary text.
        if (line == "@CONTENTS@") text += contents(functions);
        else if (line == "@FUNCTIONS@") text += functionEntries(functions);
        else text += line + "\n";
        start = end + 1;
    }
    return text;
}

std::string keywordList(const std::vector<DocumentedFunction>& functions) {
    // The set both sorts the words and merges duplicates. Words are upper-cased before insertion,
    // so names differing only in case give one line.
    std::set<std::string> words;
    for (const auto& f : functions) words.insert(upperCase(f.description.name));
    for (const std::string& k : luaKeywords()) words.insert(upperCase(k));
    // The IDE has always coloured require, the way a game loads its modules.
    words.insert("REQUIRE");
    std::string text;
    for (const std::string& w : words) text += w + "\n";
    return text;
}

std::string functionsJson(const std::vector<DocumentedFunction>& functions, const std::vector<LuaName>& luaNames) {
    using Json = nlohmann::ordered_json;
    // The ordered variant writes keys in insertion order, so the order of these assignments is the
    // order in the output.
    Json document;
    document["version"] = 1;
    document["areas"] = areaOrder();
    document["functions"] = Json::array();
    for (const auto& f : functions) {
        const FunctionDescription& d = f.description;
        // Starting from an explicit array makes a function without parameters give [] rather than
        // null.
        Json params = Json::array();
        for (const Parameter& p : d.parameters) params.push_back({{"name", p.name}, {"text", p.text}});
        document["functions"].push_back({
            {"name", d.name},
            {"area", d.area},
            {"signature", signatureOf(d)},
            {"usage", f.usage},
            {"params", params},
            {"result", d.result},
            {"description", d.description},
            {"failure", d.failure},
            {"example", d.example},
        });
    }
    document["lua"] = Json::array();
    for (const LuaName& n : luaNames)
        document["lua"].push_back({{"name", n.name}, {"signature", n.signature}, {"description", n.description}});
    // Indents by two spaces. With its default error handling, dump throws if a string is not valid
    // UTF-8.
    return document.dump(2) + "\n";
}

}  // namespace vexo::reference
