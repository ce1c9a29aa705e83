/*
 * Carries the colours of the IDE state into the lexer and the editor. ShowStateColors applies the
 * whole set, while ShowTextColor changes the text colour alone and finds the styles that follow it
 * by comparing them with the colour shown so far.
 */
#include "EditorColors.h"

#include <Qsci/qsciscintilla.h>

#include "IdeColors.h"
#include "VexoLexer.h"

namespace {

QColor textColorOf(QsciScintilla* editor, TColor text) {
    return ToQColor(text, editor->palette().color(QPalette::Text));
}

void setDefaultText(QsciScintilla* editor, TVexoLexer* lexer, const QColor& text) {
    lexer->setDefaultColor(text);
    lexer->setColor(text, TVexoLexer::Default);
    editor->setCaretForegroundColor(text);
}

}  // namespace

void SetDesignColors(TIdeState& state) {
    // Red sits in the low byte and blue in the high one: 255 is red, 16711680 (0xFF0000) is blue.
    state.colorBackground = 15793151;  // cream
    state.colorKeywords = 16711680;
    state.colorComments = 10789024;
    state.colorNumbers = 255;
    state.colorStrings = 32768;
    state.colorText = clDefault;
}

void ShowStateColors(QsciScintilla* editor, TVexoLexer* lexer, const TIdeState& state) {
    const QColor paper = ToQColor(state.colorBackground, editor->palette().color(QPalette::Base));
    const QColor text = textColorOf(editor, state.colorText);
    lexer->setDefaultPaper(paper);
    // Style -1 means every style, so no token keeps an older background.
    lexer->setPaper(paper, -1);
    setDefaultText(editor, lexer, text);
    const std::pair<int, TColor> attributes[] = {
        {TVexoLexer::Keyword, state.colorKeywords}, {TVexoLexer::Comment, state.colorComments},
        {TVexoLexer::Number, state.colorNumbers}, {TVexoLexer::String, state.colorStrings}};
    for (const auto& [style, color] : attributes) lexer->setColor(ToQColor(color, text), style);
}

void ShowTextColor(QsciScintilla* editor, TVexoLexer* lexer, TColor text) {
    const QColor old = lexer->color(TVexoLexer::Default);
    const QColor now = textColorOf(editor, text);
    // Relies on Keyword to String being consecutive style numbers. The old colour must be read
    // before this loop and Default changed after it, or nothing would match.
    for (int style = TVexoLexer::Keyword; style <= TVexoLexer::String; ++style) {
        if (lexer->color(style) == old) lexer->setColor(now, style);
    }
    setDefaultText(editor, lexer, now);
}
