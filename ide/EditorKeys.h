#pragma once
// Editor key bindings beyond QScintilla's own: numbered bookmarks, delete
// line, block indent, selection modes and the matching bracket.

class QKeyEvent;
class QsciScintilla;
class TEditorGutter;

// Runs the binding of the key, if it has one; returns true when it did.
bool HandleEditorKey(QsciScintilla* editor, TEditorGutter* gutter, const QKeyEvent* event);
