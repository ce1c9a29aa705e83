// The value VEXO_SCALE (and a bound game's stored factor) takes: a whole
// factor from 1 to 8, or "auto". Shared by the runtime and fusetool.
#pragma once

#include <optional>
#include <string_view>

namespace vexo::host {

inline constexpr int autoScale = 0;  // "auto": the largest factor that fits
inline constexpr int largestScale = 8;

// 1 to 8, autoScale for "auto"; nothing for any other text.
inline std::optional<int> scaleSettingFrom(std::string_view text) {
    if (text == "auto") return autoScale;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + largestScale) return text[0] - '0';
    return std::nullopt;
}

}  // namespace vexo::host
