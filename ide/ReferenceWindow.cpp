/*
 * Shows a searchable list of functions, Lua entries and tables beside a view of the chosen one. A
 * change of the search text or the area runs refill(), which rebuilds the list and then calls
 * showCurrent() to render the current row. ShowEntry() is the way in from outside and from table
 * links: it resets both filters so that the wanted name is listed, then selects it. Entries are
 * identified by their text in the list, which is looked up again for display.
 */
#include "ReferenceWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "FunctionReference.h"
#include "ReferenceExtras.h"

namespace {

// Stands in row 0 of the area list; ShowEntry() relies on that when it selects row 0 to lift the
// filter.
const QString AllAreas = QStringLiteral("All areas");
const QString TablesArea = QStringLiteral("Tables");

// Gives nothing for an empty text, so no heading stands alone. Only the text is escaped; the
// heading goes in as it is.
QString paragraph(const QString& heading, const QString& text) {
    if (text.isEmpty()) return QString();
    return QStringLiteral("<p><b>%1</b> %2</p>").arg(heading, text.toHtmlEscaped());
}

// An empty search matches everything; otherwise the name or the description must contain it, in
// any case of letters.
bool matches(const TFunctionEntry& e, const QString& search) {
    return search.isEmpty() || e.name.contains(search, Qt::CaseInsensitive) ||
           e.description.contains(search, Qt::CaseInsensitive);
}

bool matches(const TReferenceTable& t, const QString& search) {
    return search.isEmpty() || t.title.contains(search, Qt::CaseInsensitive) ||
           t.markdown.contains(search, Qt::CaseInsensitive);
}

}  // namespace

// Builds the page from the fields that are filled and leaves out the empty ones. Each field is
// escaped before it goes between tags, so a "<" in an example shows as a character.
QString EntryHtml(const TFunctionEntry& e) {
    QString html = QStringLiteral("<h3>%1</h3>").arg(e.name.toHtmlEscaped());
    // The usage line is preferred; the signature stands in when there is none.
    const QString line = e.usage.isEmpty() ? e.signature : e.usage;
    if (!line.isEmpty()) html += QStringLiteral("<p><code>%1</code></p>").arg(line.toHtmlEscaped());
    if (!e.area.isEmpty()) html += QStringLiteral("<p><i>%1</i></p>").arg(e.area.toHtmlEscaped());
    if (!e.description.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(e.description.toHtmlEscaped());
    if (!e.params.isEmpty()) {
        html += QStringLiteral("<p><b>Parameters</b></p><table cellspacing=\"4\">");
        for (const TFunctionParam& p : e.params) {
            html += QStringLiteral("<tr><td><code>%1</code></td><td>%2</td></tr>")
                        .arg(p.name.toHtmlEscaped(), p.text.toHtmlEscaped());
        }
        html += QStringLiteral("</table>");
    }
    html += paragraph(QStringLiteral("Result:"), e.result);
    html += paragraph(QStringLiteral("Fails with:"), e.failure);
    if (!e.example.isEmpty()) {
        html += QStringLiteral("<p><b>Example</b></p><pre>%1</pre>").arg(e.example.toHtmlEscaped());
    }
    // Comes last, because it looks for titles in the escaped text and adds tags that must not be
    // escaped again.
    return LinkTables(html);
}

TReferenceWindow::TReferenceWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReferenceWindow"));
    setWindowTitle(QStringLiteral("Function reference"));
    setModal(false);
    resize(780, 460);

    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setPlaceholderText(QStringLiteral("Search"));
    SearchEdit->setClearButtonEnabled(true);
    AreaList = new QListWidget(this);
    AreaList->setObjectName(QStringLiteral("AreaList"));
    AreaList->addItem(AllAreas);
    AreaList->addItems(IdeFunctionReference().areas);
    AreaList->addItem(LuaArea);
    AreaList->addItem(TablesArea);
    EntryList = new QListWidget(this);
    EntryList->setObjectName(QStringLiteral("EntryList"));
    EntryView = new QTextBrowser(this);
    EntryView->setObjectName(QStringLiteral("EntryView"));
    // The browser would otherwise try to load a "table:" address as a document; the click is still
    // reported by anchorClicked.
    EntryView->setOpenLinks(false);
    connect(EntryView, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // For "table:Key codes" the scheme is "table" and the path is the title, "Key codes".
        if (url.scheme() == QLatin1String("table")) ShowEntry(url.path());
    });

    auto* split = new QSplitter(this);
    split->addWidget(AreaList);
    split->addWidget(EntryList);
    split->addWidget(EntryView);
    split->setSizes({180, 170, 430});
    auto* column = new QVBoxLayout(this);
    column->addWidget(SearchEdit);
    column->addWidget(split, 1);

    connect(SearchEdit, &QLineEdit::textChanged, this, &TReferenceWindow::refill);
    connect(AreaList, &QListWidget::currentRowChanged, this, &TReferenceWindow::refill);
    connect(EntryList, &QListWidget::currentRowChanged, this, &TReferenceWindow::showCurrent);
    // Done after the connections: the row changes from none to 0, which runs refill() and so fills
    // the list for the first time.
    AreaList->setCurrentRow(0);
}

void TReferenceWindow::refill() {
    const QString area = AreaList->currentItem() ? AreaList->currentItem()->text() : AllAreas;
    const QString search = SearchEdit->text().trimmed();
    // Remembered before the list is cleared, so the same entry can be selected again if it still
    // matches.
    const QString current = ShownEntry();
    // Clearing and filling would otherwise run showCurrent() for passing rows; it is called once
    // at the end instead.
    const QSignalBlocker quiet(EntryList);
    EntryList->clear();
    const TFunctionReference& reference = IdeFunctionReference();
    for (const QList<TFunctionEntry>* list : {&reference.functions, &reference.lua}) {
        for (const TFunctionEntry& e : *list) {
            if ((area == AllAreas || e.area == area) && matches(e, search)) EntryList->addItem(e.name);
        }
    }
    // Tables come after the functions and are listed only under their own area or under all areas.
    for (const TReferenceTable& t : IdeReferenceTables()) {
        if ((area == AllAreas || area == TablesArea) && matches(t, search)) EntryList->addItem(t.title);
    }
    const QList<QListWidgetItem*> same = EntryList->findItems(current, Qt::MatchExactly);
    // When the old entry is gone the first match is taken. In an empty list row 0 does not exist,
    // so nothing is current and showCurrent() clears the view.
    EntryList->setCurrentRow(same.isEmpty() ? 0 : EntryList->row(same.first()));
    showCurrent();
}

void TReferenceWindow::showCurrent() {
    const QString name = EntryList->currentItem() ? EntryList->currentItem()->text() : QString();
    // Functions are looked up first, so a function would win over a table of the same name.
    if (const TFunctionEntry* e = IdeFunctionReference().find(name)) {
        EntryView->setHtml(EntryHtml(*e));
    } else if (const TReferenceTable* t = FindReferenceTable(name)) {
        EntryView->setMarkdown(QStringLiteral("### ") + t->title + QStringLiteral("\n\n") + t->markdown);
    } else {
        EntryView->clear();
    }
}

QString TReferenceWindow::ShownEntry() const {
    return EntryList->currentItem() ? EntryList->currentItem()->text() : QString();
}

void TReferenceWindow::ShowEntry(const QString& name) {
    if (IdeFunctionReference().find(name) || FindReferenceTable(name)) {
        {
            // Both filters are reset silently, so the list is rebuilt once by the refill() below
            // and not once per change.
            const QSignalBlocker quietSearch(SearchEdit);
            const QSignalBlocker quietAreas(AreaList);
            SearchEdit->clear();
            AreaList->setCurrentRow(0);
        }
        refill();
        const QList<QListWidgetItem*> items = EntryList->findItems(name, Qt::MatchExactly);
        // Needed because refill() keeps the earlier selection when it can. If the row changes, its
        // signal renders the new entry.
        if (!items.isEmpty()) EntryList->setCurrentItem(items.first());
    } else {
        // An unknown name becomes the search text, and the change signal refills the list with
        // whatever contains it.
        SearchEdit->setText(name);
    }
    // The window may be hidden or behind others, so it is shown, raised and given the focus in
    // either case.
    show();
    raise();
    activateWindow();
}
