/*
 * Maps key presses to editor actions. HandleEditorKey tests the bindings in turn, acts on the
 * editor or, for bookmarks, on the gutter, and returns at the first match; false means that
 * nothing was done and the key is still to be handled.
 */
#include "EditorKeys.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include "EditorGutter.h"

namespace {

// The digit of a digit key, also when Shift turned it into its symbol (US layout).
int digitOf(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // The index is the digit: Shift+1 arrives as Key_Exclam, at index 1. Keys that are no digit
    // give -1.
    static const int shifted[10] = {Qt::Key_ParenRight, Qt::Key_Exclam, Qt::Key_At,
                                    Qt::Key_NumberSign, Qt::Key_Dollar, Qt::Key_Percent,
                                    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                    Qt::Key_ParenLeft};
    for (int d = 0; d < 10; ++d) {
        if (key == shifted[d]) return d;
    }
    return -1;
}

void indentSelectedLines(QsciScintilla* editor, bool indent) {
    int lineFrom, indexFrom, lineTo, indexTo;
    editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // Without a selection getSelection reports -1, and the caret's line is used.
    if (lineFrom < 0) {
        editor->getCursorPosition(&lineFrom, &indexFrom);
        lineTo = lineFrom;
    } else if (indexTo == 0 && lineTo > lineFrom) {
        --lineTo;
    }
    // Grouped so that one undo reverts all the lines.
    editor->beginUndoAction();
    for (int line = lineFrom; line <= lineTo; ++line) {
        if (indent) editor->indent(line); else editor->unindent(line);
    }
    editor->endUndoAction();
}

void setSelectionMode(QsciScintilla* editor, int mode) {
    editor->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, mode);
}

}  // namespace

bool HandleEditorKey(QsciScintilla* editor, TEditorGutter* gutter, const QKeyEvent* event) {
    // The keypad flag is dropped so that keypad digits work like the others. The comparisons below
    // are exact, so an additional Alt prevents a match.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool ctrl = mods == Qt::ControlModifier;
    const bool shiftCtrl = mods == (Qt::ControlModifier | Qt::ShiftModifier);

    if (ctrl && key == Qt::Key_Y) {
        editor->SendScintilla(QsciScintilla::SCI_LINEDELETE);
        return true;
    }
    if ((mods == (Qt::AltModifier | Qt::ShiftModifier) && key == Qt::Key_Backspace) ||
        (shiftCtrl && key == Qt::Key_Z)) {
        editor->redo();
        return true;
    }
    // Shift+Ctrl+digit toggles the bookmark on the caret's line and Ctrl+digit jumps to it. The
    // key counts as handled even when that bookmark is not set.
    if (const int digit = digitOf(event); digit >= 0 && (ctrl || shiftCtrl)) {
        if (shiftCtrl) {
            int line, index;
            editor->getCursorPosition(&line, &index);
            gutter->toggleBookmark(digit, line);
        } else if (const int line = gutter->bookmarkLine(digit); line >= 0) {
            editor->setCursorPosition(line, 0);
            // Unfolds the line if it is hidden in a fold.
            editor->ensureLineVisible(line);
        }
        return true;
    }
    // The remaining bindings all need exactly Shift+Ctrl.
    if (!shiftCtrl) return false;
    switch (key) {
        case Qt::Key_I: indentSelectedLines(editor, true); return true;
        case Qt::Key_U: indentSelectedLines(editor, false); return true;
        case Qt::Key_N: setSelectionMode(editor, QsciScintilla::SC_SEL_STREAM); return true;
        case Qt::Key_C: setSelectionMode(editor, QsciScintilla::SC_SEL_RECTANGLE); return true;
        case Qt::Key_L: setSelectionMode(editor, QsciScintilla::SC_SEL_LINES); return true;
        case Qt::Key_B: editor->moveToMatchingBrace(); return true;
        default: return false;
    }
}
