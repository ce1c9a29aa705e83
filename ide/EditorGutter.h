#pragma once
// The editor's left margin, from the left: bookmarks (a blue tab with the
// bookmark's digit) and the error mark (a red arrow), line numbers, change
// marks (modified lines orange yellow, saved lines green), a separator and
// the folding column.

#include <QObject>

class QsciScintilla;

class TEditorGutter : public QObject {
    Q_OBJECT
public:
    enum TMargin { BookmarkMargin = 0, NumberMargin = 1, ChangeMargin = 2, SeparatorMargin = 3,
                   FoldMargin = 4 };
    enum TMarker { ModifiedMarker = 1, SavedMarker = 2, FirstBookmarkMarker = 3, ErrorMarker = 13 };

    explicit TEditorGutter(QsciScintilla* editor);

    // After a load or New: no line counts as changed.
    void clearChangeMarks();
    // After a save: every modified line becomes a saved line; the error mark goes.
    void markSaved();

    bool lineModified(int line) const;
    bool lineSaved(int line) const;

    // Numbered bookmarks 0..9, as set with Shift+Ctrl+digit.
    void toggleBookmark(int number, int line);
    int bookmarkLine(int number) const;

    // The line a run's error names, marked until that line is next edited or the script saved.
    void markError(int line);
    int errorLine() const;

private:
    void textModified(int position, int modificationType, const char* text, int length,
                      int linesAdded, int line, int foldNow, int foldPrev, int token,
                      int annotationLinesAdded);
    void fitNumberMargin();

    QsciScintilla* editor;
};
