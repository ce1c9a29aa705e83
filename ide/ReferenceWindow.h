#pragma once
// Help -> Function reference: a window beside the editor with a search
// field, the areas as a list, the functions of the chosen area (or those the
// search finds) and the chosen function's entry: usage, description,
// parameters, result, failure and example; the reference's tables under
// "Tables" (a quoted table title in an entry links to it).

#include <QDialog>

class QLineEdit;
class QListWidget;
class QTextBrowser;
struct TFunctionEntry;

class TReferenceWindow : public QDialog {
    Q_OBJECT
public:
    explicit TReferenceWindow(QWidget* parent);

    QLineEdit* SearchEdit;
    QListWidget* AreaList;   // "All areas", the areas in their order, "Lua", "Tables"
    QListWidget* EntryList;
    QTextBrowser* EntryView;

    // Shows the entry of a script function, Lua name or table; for a name
    // with no entry, the search for it.
    void ShowEntry(const QString& name);
    QString ShownEntry() const;

private:
    void refill();
    void showCurrent();
};

// The entry as the window shows it.
QString EntryHtml(const TFunctionEntry& entry);
