// Fixed texts of the runtime that a description quotes by name instead of
// copying them: "{noWindow}" stands for the engine's message for that error,
// "{usage:colour}" for the usage text colour prints.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "description_table.h"
#include "registered_functions.h"

namespace vexo::reference {

// Name -> text.
using QuotedTexts = std::map<std::string, std::string>;

// The runtime's message tables (engine errors, other engine and host
// messages) and every registered usage text; a name stated twice is an error.
QuotedTexts runtimeTexts(const std::vector<RegisteredFunction>& registered, std::vector<std::string>& errors);

// Every "{name}" replaced by its text. An unknown name, or a known text
// copied instead of quoted, appends one message to errors.
std::string expandQuotes(const std::string& text, const QuotedTexts& texts, std::vector<std::string>& errors);

// The same for every text column of a description but its example (Lua code).
void expandQuotes(FunctionDescription& description, const QuotedTexts& texts, std::vector<std::string>& errors);

}  // namespace vexo::reference
