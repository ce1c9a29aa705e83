#pragma once
// The editor shows the colours of the IDE state: its background, the
// highlighter's keyword, comment, number and string colours and the text
// colour. The IDE state is the only record of them.

#include "IdeState.h"

class QsciScintilla;
class TVexoLexer;

// The window's design colours: cream, blue, medium grey, red, green, default.
void SetDesignColors(TIdeState& state);

// Shows the state's six colours in the editor.
void ShowStateColors(QsciScintilla* editor, TVexoLexer* lexer, const TIdeState& state);

// Sets only the text colour; the styles that showed the old text colour
// (those left at the default colour) follow it.
void ShowTextColor(QsciScintilla* editor, TVexoLexer* lexer, TColor text);
