#pragma once
// The mouse buttons and the modifier keys of a Qt event as the window's handlers
// receive them: Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt;
// held together, they add up.
#include <QMouseEvent>
#include <Qt>

inline int ButtonCode(Qt::MouseButtons buttons) {
    return ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
           ((buttons & Qt::MiddleButton) ? 4 : 0);
}

inline int ShiftCode(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

// The buttons held during a mouse event (for a move, every button down).
inline int ButtonCode(const QMouseEvent& e) {
    return ButtonCode(e.buttons());
}
inline int ShiftCode(const QMouseEvent& e) {
    return ShiftCode(e.modifiers());
}
