// The description tables the reference is made from: one row per script
// function (runtime/vexo/descriptions.tsv) and one per Lua name
// (lua_names.tsv). Tab-separated text; lines starting with '#' are comments,
// the first other line names the columns.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace vexo::reference {

struct Parameter {
    std::string name;
    std::string text;
};

struct FunctionDescription {
    std::string name;
    std::string area;
    std::vector<Parameter> parameters;
    std::string result;
    std::string description;
    std::string failure;
    std::string example;
    int line = 0;  // where the row stands in its file
};

struct LuaName {
    std::string name;
    std::string signature;
    std::string description;
};

// The areas of the reference, in the order they are shown.
const std::vector<std::string>& areaOrder();

// Each reader appends one message per faulty row to errors.
std::vector<FunctionDescription> readFunctionDescriptions(std::istream& in, std::vector<std::string>& errors);
std::vector<LuaName> readLuaNames(std::istream& in, std::vector<std::string>& errors);

// "name(p1, p2)": the call tip of a description.
std::string signatureOf(const FunctionDescription& f);

}  // namespace vexo::reference
