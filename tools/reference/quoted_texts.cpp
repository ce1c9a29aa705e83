/*
 * Gathers the runtime's fixed texts into one map by name and replaces the quotes in descriptions
 * from it. The same map serves the opposite check, which finds texts that were typed out instead
 * of quoted. Faults are added to the caller's list and the work goes on.
 */
#include "quoted_texts.h"

#include <cctype>
#include <set>

#include "engine/engine_messages.h"
#include "host/messages.h"

namespace vexo::reference {

namespace {

// The colon admits names such as "usage:colour". The cast is needed because isalnum is undefined
// for negative char values.
bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ':'; }

}  // namespace

QuotedTexts runtimeTexts(const std::vector<RegisteredFunction>& registered, std::vector<std::string>& errors) {
    QuotedTexts texts;
    auto add = [&](const std::string& name, const std::string& text) {
        if (!texts.emplace(name, text).second) errors.push_back("the runtime names two texts {" + name + "}");
    };
    for (const engine::EngineErrorMessage& m : engine::engineErrorMessages) add(m.message.name, m.message.text);
    for (const host::NamedMessage& m : engine::engineMessages) add(m.name, m.text);
    for (const host::NamedMessage& m : host::hostMessages) add(m.name, m.text);
    for (const RegisteredFunction& f : registered)
        if (!f.usage.empty()) add("usage:" + f.name, f.usage);
    return texts;
}

std::string expandQuotes(const std::string& text, const QuotedTexts& texts, std::vector<std::string>& errors) {
    // Two names may share one text; it is then reported once, under the name that sorts first.
    std::set<std::string> copied;
    for (const auto& [name, quoted] : texts)
        if (text.find(quoted) != std::string::npos && copied.insert(quoted).second)
            errors.push_back("\"" + quoted + "\" is copied: write {" + name + "}");
    std::string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at), close = std::string::npos;
        if (open != std::string::npos) {
            close = open + 1;
            while (close < text.size() && isNameCharacter(text[close])) ++close;
        }
        // A brace that opens no well-formed name, as in "{}" or "{a b}", is ordinary text. Only
        // the part up to and including it is copied, so in "{a {noWindow}" the second brace is
        // still found.
        if (open == std::string::npos || close == open + 1 || close >= text.size() || text[close] != '}') {
            std::size_t end = open == std::string::npos ? text.size() : open + 1;
            expanded += text.substr(at, end - at);
            at = end;
            continue;
        }
        expanded += text.substr(at, open - at);
        std::string name = text.substr(open + 1, close - open - 1);
        // The inserted text is not scanned again, so braces inside it stay as they are. An unknown
        // name vanishes from the result.
        if (auto found = texts.find(name); found != texts.end()) expanded += found->second;
        else errors.push_back("no runtime text is named {" + name + "}");
        at = close + 1;
    }
    return expanded;
}

// Messages are collected apart first, to be given the row's line and function name.
void expandQuotes(FunctionDescription& d, const QuotedTexts& texts, std::vector<std::string>& errors) {
    std::vector<std::string> found;
    for (Parameter& p : d.parameters) p.text = expandQuotes(p.text, texts, found);
    for (std::string* column : {&d.result, &d.description, &d.failure}) *column = expandQuotes(*column, texts, found);
    for (const std::string& e : found) errors.push_back("line " + std::to_string(d.line) + " (" + d.name + "): " + e);
}

}  // namespace vexo::reference
