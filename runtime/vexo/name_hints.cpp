/*
 * Picks names and positions out of Lua's error texts and measures how alike two names are, keeping
 * no state between calls. A name found by nilNameOf can be given to nearestName with a list of
 * candidates, which it ranks by editDistance. messagePosition stands apart from that path and only
 * looks at the head of a message.
 */
#include "vexo/name_hints.h"

#include <algorithm>
#include <array>

namespace vexo {

std::optional<std::string> nilNameOf(std::string_view message) {
    constexpr std::string_view tail = "' (a nil value)";
    std::size_t end = message.rfind(tail);
    if (end == std::string_view::npos) return std::nullopt;
    // Starts left of the closing quote; with end at 0 it can only find that quote itself, which
    // the next test rejects.
    std::size_t start = message.rfind('\'', end == 0 ? 0 : end - 1);
    if (start == std::string_view::npos || start >= end) return std::nullopt;
    std::string_view before = message.substr(0, start);
    constexpr std::array kinds = {"global ", "field ", "method ", "local ", "upvalue "};
    bool named = std::any_of(kinds.begin(), kinds.end(), [&](std::string_view kind) { return before.ends_with(kind); });
    if (!named) return std::nullopt;
    return std::string(message.substr(start + 1, end - start - 1));
}

std::string_view messagePosition(std::string_view message) {
    for (std::size_t colon = message.find(':'); colon != std::string_view::npos; colon = message.find(':', colon + 1)) {
        std::size_t digits = colon + 1;
        while (digits < message.size() && message[digits] >= '0' && message[digits] <= '9') ++digits;
        // Colons inside a chunk name are passed over: "a:b.lua:12: x" gives "a:b.lua:12".
        if (digits > colon + 1 && message.substr(digits, 2) == ": ") return message.substr(0, digits);
    }
    return {};
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    // Three rows of the optimal-string-alignment table.
    std::vector<std::size_t> twoBack(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap of neighbours costs one edit on top of the row two back: "ab" to "ba" is 1,
            // not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) current[j] = std::min(current[j], twoBack[j - 2] + 1);
        }
        // The two swaps leave the finished row in previous and the one before it in twoBack;
        // current gets the oldest row to overwrite.
        std::swap(twoBack, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::string nearestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::size_t allowed = name.size() <= 3 ? 1 : 2;
    std::string nearest;
    std::size_t best = allowed + 1;
    for (const std::string& candidate : candidates) {
        if (candidate == name) continue;
        std::size_t lengthGap = candidate.size() > name.size() ? candidate.size() - name.size() : name.size() - candidate.size();
        // The distance is at least the difference in length, so such a candidate cannot win and
        // needs no table.
        if (lengthGap >= best) continue;
        std::size_t distance = editDistance(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

}  // namespace vexo
