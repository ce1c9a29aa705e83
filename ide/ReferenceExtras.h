#pragma once
// What the reference window holds beside the function data: the tables of
// the function reference (its "Tables for game writers": key codes, mouse
// buttons, colours, ...), embedded from the reference's own source, and a
// line and an example for each of Lua's keywords (resources/lua-keywords.tsv).

#include <QList>
#include <QString>

struct TFunctionEntry;

struct TReferenceTable {
    QString title;     // "Key codes"
    QString markdown;  // the section's text under its heading
};

// Every "### " section after "## Tables for game writers" of the reference's markdown.
QList<TReferenceTable> TablesFromMarkdown(const QString& text);

// The embedded reference's tables; nullptr when no table has that title.
const QList<TReferenceTable>& IdeReferenceTables();
const TReferenceTable* FindReferenceTable(const QString& title);

// Gives Lua's keywords among `lua` the line and the example of the
// tab-separated rows (name, line, example with \n for line ends).
void ExplainKeywords(QList<TFunctionEntry>& lua, const QString& rows);
// The embedded rows.
QString IdeKeywordRows();

// The entry's HTML with each quoted table title ("Key codes" below) made a
// link "table:<title>".
QString LinkTables(const QString& html);
