#pragma once
// Conversion between toolkit colour numbers (0x00BBGGRR) and QColor.

#include <QColor>

#include "IdeState.h"

// A plain colour gives its RGB value; the default colour and the toolkit's
// system colours (any value with bits above the low 24 set) give `fallback`.
QColor ToQColor(TColor color, const QColor& fallback);
TColor FromQColor(const QColor& color);
