/*
 * Unpacks and packs colour numbers that hold red in their lowest byte.
 */
#include "IdeColors.h"

QColor ToQColor(TColor color, const QColor& fallback) {
    const auto bits = static_cast<uint32_t>(color);
    if (bits & 0xFF000000u) return fallback;
    // 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(static_cast<uint32_t>(color.red()) |
                               (static_cast<uint32_t>(color.green()) << 8) |
                               (static_cast<uint32_t>(color.blue()) << 16));
}
