/*
 * Loads the embedded reference texts and turns them into what the window shows. The markdown is
 * cut into titled tables once and kept; FindReferenceTable() and LinkTables() both work on that
 * list. Keyword rows are merged into function entries that the caller owns.
 */
#include "ReferenceExtras.h"

#include <QFile>

#include "FunctionReference.h"
#include "IdeResources.h"

namespace {

QString embedded(const QString& name) {
    InitIdeResources();
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

QList<TReferenceTable> TablesFromMarkdown(const QString& text) {
    QList<TReferenceTable> tables;
    // The leading line feed ties the match to the start of a line.
    const qsizetype part = text.indexOf(QStringLiteral("\n## Tables for game writers"));
    if (part < 0) return tables;
    bool inCode = false;
    for (const QString& line : text.mid(part + 1).split(QLatin1Char('\n')).mid(1)) {
        // Inside a code fence a line that starts with # signs is content, not a heading.
        if (line.startsWith(QStringLiteral("```"))) inCode = !inCode;
        if (!inCode && line.startsWith(QStringLiteral("## "))) break;  // the next part
        if (!inCode && line.startsWith(QStringLiteral("### "))) {
            tables.append({line.mid(4).trimmed(), QString()});
        } else if (!tables.isEmpty()) {
            tables.last().markdown += line + QLatin1Char('\n');
        }
    }
    for (TReferenceTable& t : tables) t.markdown = t.markdown.trimmed() + QLatin1Char('\n');
    return tables;
}

const QList<TReferenceTable>& IdeReferenceTables() {
    // Built on first use and never changed, so the pointers FindReferenceTable() returns stay
    // valid.
    static const QList<TReferenceTable> tables = TablesFromMarkdown(embedded(QStringLiteral(":/reference.md.in")));
    return tables;
}

const TReferenceTable* FindReferenceTable(const QString& title) {
    for (const TReferenceTable& t : IdeReferenceTables()) {
        if (t.title == title) return &t;
    }
    return nullptr;
}

void ExplainKeywords(QList<TFunctionEntry>& lua, const QString& rows) {
    for (const QString& row : rows.split(QLatin1Char('\n'))) {
        if (row.startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = row.split(QLatin1Char('\t'));
        if (cells.size() != 3) continue;
        for (TFunctionEntry& e : lua) {
            // An entry with a signature is a function, not a keyword, and keeps its own text.
            if (e.name != cells[0] || !e.signature.isEmpty()) continue;
            e.description = cells[1];
            // A row is a single line, so its example spells line ends as a backslash and an n.
            e.example = QString(cells[2]).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        }
    }
}

QString IdeKeywordRows() { return embedded(QStringLiteral(":/lua-keywords.tsv")); }

QString LinkTables(const QString& html) {
    QString linked = html;
    for (const TReferenceTable& t : IdeReferenceTables()) {
        // The HTML is already escaped, so the quotes around a title are searched for as entities.
        const QString quoted = QStringLiteral("&quot;%1&quot;").arg(t.title.toHtmlEscaped());
        const QString link = QStringLiteral("<a href=\"table:%1\">%1</a>").arg(t.title.toHtmlEscaped());
        // The longer form goes first; the other way round, the word "below" would be left behind
        // the link.
        linked.replace(quoted + QStringLiteral(" below"), link);
        linked.replace(quoted, link);
    }
    return linked;
}
