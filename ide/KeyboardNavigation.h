#pragma once
// Keys that move between the main window's parts: Ctrl+Tab (and
// Ctrl+Shift+Tab) from the editor to the output pane and back, and Alt
// pressed and released alone putting the focus on the menu bar.

class QMenuBar;
class QWidget;

// Ctrl+Tab in `window` moves the focus from `editor` to `pane`, and from
// anywhere else to `editor`.
void InstallPaneSwitch(QWidget* window, QWidget* editor, QWidget* pane);

// Alt alone focuses the menu bar whatever the style says of it.
void EnableAltMenuFocus(QMenuBar* menuBar);
