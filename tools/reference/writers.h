// The three generated files, each made from the description tables alone.
#pragma once

#include <string>
#include <vector>

#include "description_table.h"

namespace vexo::reference {

// A script function as the reference shows it: its description and the
// usage text the registry prints for it.
struct DocumentedFunction {
    FunctionDescription description;
    std::string usage;
};

// Sorted by area order, then by name.
std::vector<DocumentedFunction> inReferenceOrder(std::vector<DocumentedFunction> functions);

// The Lua 5.2 reserved words.
const std::vector<std::string>& luaKeywords();

// The template's lines "@CONTENTS@" and "@FUNCTIONS@" are replaced by the
// list of areas and by one entry per function.
std::string referenceMarkdown(const std::string& templateText, const std::vector<DocumentedFunction>& functions);

// Every script function and Lua keyword, and require: one word a line,
// upper case, sorted, each line ended by a line feed.
std::string keywordList(const std::vector<DocumentedFunction>& functions);

std::string functionsJson(const std::vector<DocumentedFunction>& functions, const std::vector<LuaName>& luaNames);

}  // namespace vexo::reference
