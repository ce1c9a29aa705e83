/*
 * Turns tab-separated tables into records and collects complaints in a list instead of stopping at
 * the first. One row reader deals with comments, the header and the column count for both tables,
 * and each public reader then checks the meaning of its own columns. Rows that fail those later
 * checks are still returned, so callers must look at the error list before they use the result.
 */
#include "description_table.h"

#include <algorithm>

namespace vexo::reference {

namespace {

// Empty parts are kept, so n separators give n + 1 parts: "a\t\tb" gives "a", "" and "b", and an
// empty text gives one empty part. The separator must not be empty, or start would never advance.
std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        // For the last part, at is npos, and substr cuts the oversized length down to what is
        // left.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

// Strips spaces only; tabs and other white space stay.
std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The data rows of a table: comments dropped, the header checked.
std::vector<std::pair<int, std::vector<std::string>>> readRows(std::istream& in, const std::string& header,
                                                               std::vector<std::string>& errors) {
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    // The expected column count comes from the header text, so a new column in the header changes
    // the check along with it.
    const std::size_t columns = splitOn(header, "\t").size();
    bool headerSeen = false;
    std::string text;
    // Comments and blank lines are counted too, so the numbers in messages match the file.
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        // The first line that is not a comment is taken as the header even when it is wrong. That
        // gives one message, and the rows below are still checked.
        if (!headerSeen) {
            headerSeen = true;
            if (text != header) errors.push_back("line " + std::to_string(line) + ": the header must read: " + header);
            continue;
        }
        std::vector<std::string> fields = splitOn(text, "\t");
        if (fields.size() != columns) {
            errors.push_back("line " + std::to_string(line) + ": " + std::to_string(fields.size()) + " columns instead of " +
                             std::to_string(columns));
            continue;
        }
        rows.emplace_back(line, std::move(fields));
    }
    return rows;
}

}  // namespace

// These names are also the accepted values of the area column, and the match is exact.
const std::vector<std::string>& areaOrder() {
    static const std::vector<std::string> areas = {
        "Window", "Timing", "Drawing", "Images", "Transforms", "Pixels and collisions", "Input", "Sound",
        "Text and line input", "Bitmap fonts and tilesets", "Mono fonts", "Animation", "Particles",
        "Text, numbers and clock", "Files and directories", "Shell",
    };
    return areas;
}

std::vector<FunctionDescription> readFunctionDescriptions(std::istream& in, std::vector<std::string>& errors) {
    std::vector<FunctionDescription> table;
    for (auto& [line, fields] : readRows(in, "name\tarea\tparameters\tresult\tdescription\tfailure\texample", errors)) {
        FunctionDescription f;
        f.line = line;
        f.name = fields[0];
        f.area = fields[1];
        f.result = fields[3];
        f.description = fields[4];
        f.failure = fields[5];
        f.example = fields[6];
        const std::string where = "line " + std::to_string(line) + " (" + f.name + "): ";
        // An empty column has to be skipped here: splitting it would give one empty piece, which
        // would be reported as a parameter without a meaning.
        if (!fields[2].empty()) {
            for (const std::string& piece : splitOn(fields[2], " | ")) {
                // Only the first ": " divides the piece, so "x: left edge: in pixels" gives the
                // name x and the meaning "left edge: in pixels".
                std::size_t colon = piece.find(": ");
                if (colon == std::string::npos) {
                    errors.push_back(where + "a parameter needs \"name: meaning\": " + piece);
                    continue;
                }
                f.parameters.push_back({trimmed(piece.substr(0, colon)), trimmed(piece.substr(colon + 2))});
            }
        }
        const auto& areas = areaOrder();
        if (std::find(areas.begin(), areas.end(), f.area) == areas.end()) errors.push_back(where + "unknown area \"" + f.area + "\"");
        // The failure column may be empty, as may the parameters.
        if (f.name.empty() || f.result.empty() || f.description.empty() || f.example.empty())
            errors.push_back(where + "name, result, description and example must not be empty");
        for (const std::string* column : {&f.result, &f.description, &f.failure, &f.example})
            if (column->find('|') != std::string::npos) errors.push_back(where + "'|' belongs only between parameters");
        // This is a plain text search. An empty name is found in any example, so it is reported
        // only by the check above.
        if (f.example.find(f.name) == std::string::npos) errors.push_back(where + "the example does not call " + f.name);
        // The row is kept despite errors, so its function is not reported a second time as lacking
        // a description.
        table.push_back(std::move(f));
    }
    return table;
}

std::vector<LuaName> readLuaNames(std::istream& in, std::vector<std::string>& errors) {
    std::vector<LuaName> names;
    for (auto& [line, fields] : readRows(in, "name\tsignature\tdescription", errors)) {
        // The signature is left out of this check and may be empty.
        if (fields[0].empty() || fields[2].empty())
            errors.push_back("line " + std::to_string(line) + ": name and description must not be empty");
        names.push_back({fields[0], fields[1], fields[2]});
    }
    return names;
}

// Parameters x and y of f give "f(x, y)"; without parameters the result is "f()".
std::string signatureOf(const FunctionDescription& f) {
    std::string signature = f.name + "(";
    for (std::size_t i = 0; i < f.parameters.size(); ++i) signature += (i ? ", " : "") + f.parameters[i].name;
    return signature + ")";
}

}  // namespace vexo::reference
