/*
 * Fills three docks from a stopped script through requests to the debug client, whose answers come
 * in callbacks. refresh asks for the stack and selects a row; that selection runs showFrame, which
 * loads the frame's scopes, evaluates the watches against it and reports its file and line. Tables
 * are fetched level by level: an item stores its reference, and expanding it makes loadChildren
 * ask for the contents. Answers about scopes, variables and watches are compared with the
 * generation they were asked under, which clear and each frame shown raise.
 */
#include "DebugPanes.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DebugClient.h"

namespace {

// The tree roles and the list roles below share numbers; they don't clash because the first two
// are set on tree items and the others on call stack items.
constexpr int referenceRole = Qt::UserRole;
constexpr int loadedRole = Qt::UserRole + 1;
constexpr int frameRole = Qt::UserRole;
constexpr int pathRole = Qt::UserRole + 1;
constexpr int lineRole = Qt::UserRole + 2;

// The dock takes ownership of content and starts hidden, until show() is called.
QDockWidget* makeDock(QMainWindow* window, const char* name, const QString& title, QWidget* content, Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(title, window);
    dock->setObjectName(QLatin1String(name));
    dock->setWidget(content);
    window->addDockWidget(area, dock);
    dock->hide();
    return dock;
}

// Made without a parent: the dock or layout it is put into becomes its owner.
QTreeWidget* makeTree(const char* name) {
    auto* tree = new QTreeWidget;
    tree->setObjectName(QLatin1String(name));
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return tree;
}

// An item that opens when it has a reference to load.
void setReference(QTreeWidgetItem* item, int reference) {
    // Resetting the loaded flag along with the reference lets an item that is reused, such as a
    // watch, fetch its contents again. The indicator is forced because the item has no children
    // yet that would make the tree draw one.
    item->setData(0, referenceRole, reference);
    item->setData(0, loadedRole, false);
    item->setChildIndicatorPolicy(reference > 0 ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
}

}  // namespace

// The panes belong to the window. Both trees share loadChildren, since their items carry the same
// roles.
TDebugPanes::TDebugPanes(QMainWindow* window, TDebugClient* client) : QObject(window), debugClient(client) {
    DebugVariables = makeTree("DebugVariables");
    VariablesDock = makeDock(window, "VariablesDock", QStringLiteral("Variables"), DebugVariables, Qt::RightDockWidgetArea);
    connect(DebugVariables, &QTreeWidget::itemExpanded, this, &TDebugPanes::loadChildren);

    auto* watchBox = new QWidget;
    auto* watchLayout = new QVBoxLayout(watchBox);
    watchLayout->setContentsMargins(0, 0, 0, 0);
    DebugWatch = makeTree("DebugWatch");
    DebugWatchInput = new QLineEdit;
    DebugWatchInput->setObjectName(QStringLiteral("DebugWatchInput"));
    DebugWatchInput->setPlaceholderText(QStringLiteral("Add a watch expression"));
    watchLayout->addWidget(DebugWatch);
    watchLayout->addWidget(DebugWatchInput);
    WatchDock = makeDock(window, "WatchDock", QStringLiteral("Watch"), watchBox, Qt::RightDockWidgetArea);
    connect(DebugWatch, &QTreeWidget::itemExpanded, this, &TDebugPanes::loadChildren);
    connect(DebugWatchInput, &QLineEdit::returnPressed, this, &TDebugPanes::addWatch);

    DebugCallStack = new QListWidget;
    DebugCallStack->setObjectName(QStringLiteral("DebugCallStack"));
    CallStackDock = makeDock(window, "CallStackDock", QStringLiteral("Call Stack"), DebugCallStack, Qt::RightDockWidgetArea);
    // Runs for a click as well as for the row that refresh selects.
    connect(DebugCallStack, &QListWidget::currentRowChanged, this, &TDebugPanes::showFrame);
}

void TDebugPanes::show() {
    for (QDockWidget* dock : {VariablesDock, WatchDock, CallStackDock}) dock->show();
}

void TDebugPanes::hide() {
    for (QDockWidget* dock : {VariablesDock, WatchDock, CallStackDock}) dock->hide();
}

// Raising the generation first makes answers still under way count as outdated, so they can't
// refill the emptied panes. Watches keep their expression in column 0 and lose the value and
// children.
void TDebugPanes::clear() {
    ++generation;
    DebugVariables->clear();
    // Blocked so that emptying the list isn't taken for the choice of a frame.
    DebugCallStack->blockSignals(true);
    DebugCallStack->clear();
    DebugCallStack->blockSignals(false);
    for (int i = 0; i < DebugWatch->topLevelItemCount(); ++i) {
        QTreeWidgetItem* watch = DebugWatch->topLevelItem(i);
        qDeleteAll(watch->takeChildren());
        watch->setText(1, QString());
    }
}

void TDebugPanes::refresh() {
    debugClient->request(QStringLiteral("stackTrace"), {{QStringLiteral("threadId"), 1}}, [this](const QJsonObject& body, bool) {
        // The list is rebuilt in silence; otherwise a change of the current row during the rebuild
        // could load a frame too early.
        DebugCallStack->blockSignals(true);
        DebugCallStack->clear();
        for (const QJsonValue& value : body.value(QStringLiteral("stackFrames")).toArray()) {
            const QJsonObject frame = value.toObject();
            const QJsonObject source = frame.value(QStringLiteral("source")).toObject();
            const int line = frame.value(QStringLiteral("line")).toInt();
            QString text = frame.value(QStringLiteral("name")).toString();
            if (!source.isEmpty()) text += QStringLiteral("  %1:%2").arg(source.value(QStringLiteral("name")).toString()).arg(line);
            auto* item = new QListWidgetItem(text, DebugCallStack);
            item->setData(frameRole, frame.value(QStringLiteral("id")).toInt());
            item->setData(pathRole, source.value(QStringLiteral("path")).toString());
            item->setData(lineRole, line);
        }
        // Signals must be on again before setCurrentRow below, because its signal is what starts
        // showFrame.
        DebugCallStack->blockSignals(false);
        // The first frame with a line of the script: a stop inside sync shows its caller.
        int first = 0;
        while (first < DebugCallStack->count() && DebugCallStack->item(first)->data(pathRole).toString().isEmpty()) ++first;
        // With paths "", "main.lua" the loop stops at row 1. If no frame has a path, first equals
        // the count and no row is selected here.
        if (first < DebugCallStack->count()) DebugCallStack->setCurrentRow(first);
    });
}

void TDebugPanes::showFrame(int row) {
    // The row is -1 when the list has no current item.
    if (row < 0 || row >= DebugCallStack->count()) return;
    QListWidgetItem* item = DebugCallStack->item(row);
    selectedFrame = item->data(frameRole).toInt();
    // loadScopes has to come before evaluateWatches: it raises the generation, and watch requests
    // sent earlier would have their answers dropped.
    loadScopes(selectedFrame);
    evaluateWatches();
    const QString path = item->data(pathRole).toString();
    if (!path.isEmpty()) emit frameShown(path, item->data(lineRole).toInt());
}

// If frame A is asked under generation 5 and frame B then under 6, A's answer finds 5 != 6 and is
// ignored, whichever arrives first. The old variables stay visible until the new answer replaces
// them.
void TDebugPanes::loadScopes(int frameId) {
    ++generation;
    const int asked = generation;
    debugClient->request(QStringLiteral("scopes"), {{QStringLiteral("frameId"), frameId}}, [this, asked](const QJsonObject& body, bool) {
        if (asked != generation) return;
        DebugVariables->clear();
        for (const QJsonValue& value : body.value(QStringLiteral("scopes")).toArray()) {
            const QJsonObject scope = value.toObject();
            auto* item = new QTreeWidgetItem(DebugVariables, {scope.value(QStringLiteral("name")).toString()});
            setReference(item, scope.value(QStringLiteral("variablesReference")).toInt());
            // Expanding emits itemExpanded, which loads the locals at once; the reference must
            // already be set, or loadChildren would find nothing to ask for.
            if (scope.value(QStringLiteral("name")).toString() == QLatin1String("Locals")) item->setExpanded(true);
        }
    });
}

void TDebugPanes::loadChildren(QTreeWidgetItem* item) {
    const int reference = item->data(0, referenceRole).toInt();
    if (reference <= 0 || item->data(0, loadedRole).toBool()) return;
    // Set before the answer arrives, so closing and reopening the item meanwhile doesn't send a
    // second request and list the children twice.
    item->setData(0, loadedRole, true);
    const int asked = generation;
    debugClient->request(QStringLiteral("variables"), {{QStringLiteral("variablesReference"), reference}},
                         [this, asked, item](const QJsonObject& body, bool) {
                             // The check must precede any use of item, which may have been deleted
                             // with its view.
                             if (asked != generation) return;
                             for (const QJsonValue& value : body.value(QStringLiteral("variables")).toArray()) {
                                 const QJsonObject variable = value.toObject();
                                 auto* child = new QTreeWidgetItem(item, {variable.value(QStringLiteral("name")).toString(),
                                                                          variable.value(QStringLiteral("value")).toString()});
                                 setReference(child, variable.value(QStringLiteral("variablesReference")).toInt());
                             }
                             // An empty table has a reference but no contents, so its indicator
                             // goes once that is known.
                             if (item->childCount() == 0) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
                         });
}

void TDebugPanes::evaluateWatches() {
    for (int i = 0; i < DebugWatch->topLevelItemCount(); ++i) {
        QTreeWidgetItem* watch = DebugWatch->topLevelItem(i);
        // The old children hold references from an earlier evaluation. takeChildren hands over
        // their ownership, hence the delete.
        qDeleteAll(watch->takeChildren());
        const int asked = generation;
        debugClient->request(QStringLiteral("evaluate"),
                             {{QStringLiteral("expression"), watch->text(0)}, {QStringLiteral("frameId"), selectedFrame},
                              {QStringLiteral("context"), QStringLiteral("watch")}},
                             [this, asked, watch](const QJsonObject& body, bool success) {
                                 if (asked != generation) return;
                                 watch->setText(1, success ? body.value(QStringLiteral("result")).toString() : QStringLiteral("(cannot evaluate)"));
                                 // A failed expression gets reference 0 and so can't be opened.
                                 setReference(watch, success ? body.value(QStringLiteral("variablesReference")).toInt() : 0);
                             });
    }
}

void TDebugPanes::addWatch() {
    const QString expression = DebugWatchInput->text().trimmed();
    if (expression.isEmpty()) return;
    // The tree owns the new item.
    new QTreeWidgetItem(DebugWatch, {expression});
    DebugWatchInput->clear();
    // Evaluates all watches again, the new one included. Without a stopped client the expression
    // just waits in the list until a frame is shown.
    if (debugClient && debugClient->stopped()) evaluateWatches();
}
