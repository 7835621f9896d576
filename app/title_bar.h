#pragma once
// The window's title bar as the window manager draws it. Qt can ask an X11 window
// manager for a title bar without its menu and buttons only by also taking away the
// functions those buttons stand for, and a window manager that honours that refuses
// the program's own minimise and maximise. So the hints are given here: a border and
// a title, no menu, no buttons, and every function. Elsewhere (Wayland, offscreen)
// the window's flags say it alone.
class QWidget;

// Once the window is shown: the window manager reads the hints again when they change.
void AskForTitleBarWithoutButtons(QWidget& window);
