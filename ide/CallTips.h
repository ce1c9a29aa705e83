#pragma once
// The text of a call tip: the signature, then what the parameter being
// typed means and its range, from the function data. The runtime's usage
// text is left to the reference window.

#include <QString>

class TFunctionReference;

// "" for a name without a signature. `parameter` counts from 0; for a
// function without listed parameters the second line is the first sentence
// of the description; past the listed ones there is none (but for "...").
QString CallTipText(const TFunctionReference& reference, const QString& name, int parameter);
