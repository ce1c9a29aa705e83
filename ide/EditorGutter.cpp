/*
 * Sets up the editor's five margins and keeps the bookmark, error and change marks. The marks live
 * solely in the editor's markers, which move with their lines as text is edited, so the queries
 * ask the editor instead of a list kept here. An edit arrives through textModified and marks its
 * lines modified, markSaved turns those marks into saved ones, and clearChangeMarks drops both
 * kinds. Text loaded into the editor also arrives as an insertion. Lines count from 0.
 */
#include "EditorGutter.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int BookmarkWidth = 24;
constexpr int MinNumberWidth = 19;
constexpr int ChangeWidth = 4;
constexpr int SeparatorWidth = 2;
constexpr int FoldWidth = 10;
// The number has red in its low byte: 0xFC + 0xE9 * 256 = 252 + 59648 = 59900.
const QColor ModifiedColour(0xFC, 0xE9, 0x00);  // 59900 in the toolkit's numbering
const QColor SavedColour(0x00, 0xA0, 0x00);

const QColor BookmarkColour(0x30, 0x60, 0xC0);
const QColor ErrorColour(0xD0, 0x20, 0x20);

// A margin draws the markers whose bits are set in its mask; here these are the error arrow and
// the ten digits.
unsigned bookmarkMarginMask() {
    unsigned mask = 1u << TEditorGutter::ErrorMarker;
    for (int n = 0; n < 10; ++n) mask |= 1u << (TEditorGutter::FirstBookmarkMarker + n);
    return mask;
}

// A tab in the bookmark colour with the digit in white, as high as a line.
QImage bookmarkPicture(int digit, int height) {
    QImage picture(BookmarkWidth - 4, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BookmarkColour);
    // The half-pixel inset keeps the smoothed edge inside the picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, picture.width() - 1, picture.height() - 1), 3, 3);
    QFont font;
    // A picture 14 pixels high gets a 10 pixel digit; below 12 the size stays at 8.
    font.setPixelSize(std::max(8, height - 4));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(digit));
    return picture;
}

}  // namespace

TEditorGutter::TEditorGutter(QsciScintilla* editor) : QObject(editor), editor(editor) {
    const QColor buttonFace = editor->palette().color(QPalette::Button);
    editor->setMargins(5);

    editor->setMarginType(BookmarkMargin, QsciScintilla::SymbolMarginColor);
    editor->setMarginWidth(BookmarkMargin, BookmarkWidth);
    editor->setMarginMarkerMask(BookmarkMargin, static_cast<int>(bookmarkMarginMask()));
    editor->setMarginBackgroundColor(BookmarkMargin, buttonFace);
    const int lineHeight = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0));
    for (int n = 0; n < 10; ++n) editor->markerDefine(bookmarkPicture(n, std::max(10, lineHeight - 2)), FirstBookmarkMarker + n);
    editor->markerDefine(QsciScintilla::RightArrow, ErrorMarker);
    editor->setMarkerBackgroundColor(ErrorColour, ErrorMarker);
    editor->setMarkerForegroundColor(ErrorColour.darker(), ErrorMarker);

    editor->setMarginType(NumberMargin, QsciScintilla::NumberMargin);
    // Mask 0 keeps marker symbols out of the line numbers.
    editor->setMarginMarkerMask(NumberMargin, 0);
    editor->setMarginsBackgroundColor(buttonFace);
    editor->setMarginsForegroundColor(editor->palette().color(QPalette::ButtonText));

    editor->setMarginType(ChangeMargin, QsciScintilla::SymbolMarginColor);
    editor->setMarginWidth(ChangeMargin, ChangeWidth);
    editor->setMarginMarkerMask(ChangeMargin, (1 << ModifiedMarker) | (1 << SavedMarker));
    editor->setMarginBackgroundColor(ChangeMargin, editor->palette().color(QPalette::Base));
    editor->markerDefine(QsciScintilla::FullRectangle, ModifiedMarker);
    editor->setMarkerBackgroundColor(ModifiedColour, ModifiedMarker);
    editor->markerDefine(QsciScintilla::FullRectangle, SavedMarker);
    editor->setMarkerBackgroundColor(SavedColour, SavedMarker);

    editor->setMarginType(SeparatorMargin, QsciScintilla::SymbolMarginColor);
    editor->setMarginWidth(SeparatorMargin, SeparatorWidth);
    editor->setMarginMarkerMask(SeparatorMargin, 0);
    editor->setMarginBackgroundColor(SeparatorMargin, editor->palette().color(QPalette::Mid));

    editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
    // Set after setFolding, which gives the margin a default width of its own.
    editor->setMarginWidth(FoldMargin, FoldWidth);
    editor->setFoldMarginColors(QColor(0xD0, 0xD0, 0xD0), QColor(0xC0, 0xC0, 0xC0));

    connect(editor, &QsciScintilla::SCN_MODIFIED, this, &TEditorGutter::textModified);
    connect(editor, &QsciScintilla::linesChanged, this, &TEditorGutter::fitNumberMargin);
    fitNumberMargin();
}

void TEditorGutter::fitNumberMargin() {
    const int digits = std::max(2, static_cast<int>(QString::number(editor->lines()).size()));
    const int textWidth = static_cast<int>(editor->SendScintilla(
        QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER,
        QByteArray(digits, '0').constData())) + 4;
    editor->setMarginWidth(NumberMargin, std::max(MinNumberWidth, textWidth));
}

void TEditorGutter::textModified(int position, int modificationType, const char*, int length,
                                 int, int, int, int, int, int) {
    const bool insert = modificationType & QsciScintilla::SC_MOD_INSERTTEXT;
    const bool remove = modificationType & QsciScintilla::SC_MOD_DELETETEXT;
    // The notification also reports marker changes, including those made below. Returning here
    // keeps them from being handled as edits and calling back without end.
    if (!insert && !remove) return;
    const int first = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position));
    const int last = insert ? static_cast<int>(editor->SendScintilla(
                                  QsciScintilla::SCI_LINEFROMPOSITION, position + length))
                            : first;
    for (int line = first; line <= last; ++line) {
        editor->markerDelete(line, ErrorMarker);
        editor->markerDelete(line, SavedMarker);
        // Scintilla keeps a marker added twice as two copies, and markerDelete takes away one.
        // Without this test a line edited twice would still count as modified after markSaved.
        if (!lineModified(line)) editor->markerAdd(line, ModifiedMarker);
    }
}

// Bookmarks and the error mark stay.
void TEditorGutter::clearChangeMarks() {
    editor->markerDeleteAll(ModifiedMarker);
    editor->markerDeleteAll(SavedMarker);
}

void TEditorGutter::markSaved() {
    editor->markerDeleteAll(ErrorMarker);  // the saved text is not the one that failed
    for (int line = 0; line < editor->lines(); ++line) {
        // Lines saved earlier and not edited since keep their saved mark.
        if (lineModified(line)) {
            editor->markerDelete(line, ModifiedMarker);
            editor->markerAdd(line, SavedMarker);
        }
    }
}

bool TEditorGutter::lineModified(int line) const {
    return editor->markersAtLine(line) & (1u << ModifiedMarker);
}

bool TEditorGutter::lineSaved(int line) const {
    return editor->markersAtLine(line) & (1u << SavedMarker);
}

void TEditorGutter::toggleBookmark(int number, int line) {
    const int marker = FirstBookmarkMarker + number;
    // Read before the marker is deleted, or the old line would be lost.
    const int current = bookmarkLine(number);
    editor->markerDeleteAll(marker);
    if (current != line) editor->markerAdd(line, marker);
}

// Deleting first keeps a single error line.
void TEditorGutter::markError(int line) {
    editor->markerDeleteAll(ErrorMarker);
    editor->markerAdd(line, ErrorMarker);
}

// Gives -1 when no line is marked.
int TEditorGutter::errorLine() const { return editor->markerFindNext(0, 1 << ErrorMarker); }

// Also -1 when the bookmark is not set, which never equals a real line in toggleBookmark.
int TEditorGutter::bookmarkLine(int number) const {
    return editor->markerFindNext(0, 1 << (FirstBookmarkMarker + number));
}
