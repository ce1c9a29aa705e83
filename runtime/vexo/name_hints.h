// Hints for a misspelt name: Lua's "attempt to call global 'filcircle' (a
// nil value)" gets "did you mean 'fillcircle'?" when a library name, a
// global or a name in scope is one or two edits away. Pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The name a Lua error about a nil global, field, method, local or upvalue
// is about; none for other errors.
std::optional<std::string> nilNameOf(std::string_view message);

// The "chunk:line" a Lua error message starts with ("g.lua:12" of
// "g.lua:12: attempt to ..."); empty when it names no position.
std::string_view messagePosition(std::string_view message);

// Edits (insertions, deletions, substitutions, swaps of neighbours) from a to b.
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate nearest to name, at most two edits away (one for names of
// three letters or fewer); the first in the list among equals; empty when none is.
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace vexo
