/*
 * Adds keyboard focus movement to a window from outside, using shortcuts for the pane switch and a
 * proxy style for the menu bar. The two functions are independent and share no state.
 */
#include "KeyboardNavigation.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QWidget>

namespace {

class TAltNavigationStyle : public QProxyStyle {
public:
    TAltNavigationStyle() : QProxyStyle(nullptr) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void InstallPaneSwitch(QWidget* window, QWidget* editor, QWidget* pane) {
    const auto toggle = [editor, pane] {
        QWidget* focus = editor->window()->focusWidget();
        // The focus may sit on a child widget of the editor, which still counts as being in it.
        const bool inEditor = focus && (focus == editor || editor->isAncestorOf(focus));
        (inEditor ? pane : editor)->setFocus(Qt::TabFocusReason);
    };
    // Qt usually reports Shift+Tab as Backtab, with or without the Shift modifier, so both forms
    // are bound.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                    QKeySequence(Qt::CTRL | Qt::Key_Backtab)}) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, toggle);
    }
}

void EnableAltMenuFocus(QMenuBar* menuBar) {
    // A style that already allows Alt navigation is left in place.
    if (menuBar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, menuBar)) return;
    auto* style = new TAltNavigationStyle;
    // QWidget::setStyle does not take ownership; the parent makes the menu bar delete the style.
    style->setParent(menuBar);
    menuBar->setStyle(style);
}
