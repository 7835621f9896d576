// Form1's window primitives over Qt: size and place in 1/1440 inch, window state,
// screen, repaint, pending events; and the Qt events that reach the handlers (resize,
// window state, moves over the background, a close request).
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <algorithm>

#include "app/form1.h"
#include "base/units.h"
#include "text/event_codes.h"

namespace {

// The twips last set, while the window still has the pixels they round to.
float Twips(float cached, int pixels) {
    return units::ToPixelsRounded(cached) == pixels ? cached : units::ToTwips(pixels);
}

}  // namespace

// The frame the window manager puts around the client area, in pixels: nothing until
// the window is first shown and framed.
QSize Form1::FrameExtra() const {
    return frameGeometry().size() - size();
}

// Outer size and place: the frame's. Inner size: the client area's.
float Form1::WinWidth() const {
    return Twips(widthTwips_, frameGeometry().width());
}
float Form1::WinHeight() const {
    return Twips(heightTwips_, frameGeometry().height());
}
float Form1::WinLeft() const {
    return Twips(leftTwips_, x());
}
float Form1::WinTop() const {
    return Twips(topTwips_, y());
}
float Form1::ScaleWidth() const {
    return WinWidth() - units::ToTwips(FrameExtra().width());
}
float Form1::ScaleHeight() const {
    return WinHeight() - units::ToTwips(FrameExtra().height());
}

void Form1::SetWinWidth(float w) {
    widthTwips_ = w;
    resize(std::max(1, units::ToPixelsRounded(w) - FrameExtra().width()), height());
    // A hidden window gets no resize event from Qt: the notification is ours to give.
    NotifyResizeIfChanged();
}

void Form1::SetWinHeight(float h) {
    heightTwips_ = h;
    resize(width(), std::max(1, units::ToPixelsRounded(h) - FrameExtra().height()));
    NotifyResizeIfChanged();
}

void Form1::SetWinLeft(float x) {
    leftTwips_ = x;
    move(units::ToPixelsRounded(x), this->y());
}

void Form1::SetWinTop(float y) {
    topTwips_ = y;
    move(this->x(), units::ToPixelsRounded(y));
}

int Form1::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return vbMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
    return vbNormal;
}

void Form1::SetWindowState(int state) {
    switch (state) {
        case vbMinimized:
            setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
            break;
        case vbMaximized:
            setWindowState(Qt::WindowMaximized);
            break;
        default:
            setWindowState(Qt::WindowNoState);
            break;
    }
}

PixelSize Form1::ClientPixels() const {
    return {width(), height()};
}

ScreenSize Form1::Screen() const {
    if (screen_.width != 0 || screen_.height != 0) return screen_;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect g = s->geometry();
    return {units::ToTwips(g.width()), units::ToTwips(g.height())};
}

void Form1::Refresh() {
    repaint();
}

void Form1::DoEvents() {
    QCoreApplication::processEvents();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (statePassPending_) {
        StatePassDone();
        NotifyResize();  // the state change's notification, at its new size
        return;
    }
    NotifyResizeIfChanged();
}

void Form1::StatePassDone() {
    statePassPending_ = false;
    statePassTimer_.stop();
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Framing the window moves its client area inside the frame.
    if (FrameExtra() != notifiedFrame_) FrameChanged();
}

// The window manager has framed the window, which it does once the window is shown, or
// framed it anew: the outer size the program last gave is given again around the new
// frame, and the window laid out once for its new inner size.
void Form1::FrameChanged() {
    notifiedFrame_ = FrameExtra();
    // Maximised or minimised, the size is the window manager's: its resize lays out.
    if (WindowState() != vbNormal) return;
    const std::int16_t enabled = ResizeEnabled;
    ResizeEnabled = 0;
    SetWinWidth(widthTwips_);
    SetWinHeight(heightTwips_);
    ResizeEnabled = enabled;
    NotifyResize();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // A change of the window state is a resize notification, even at the same size.
    // When the window is about to take another size (maximised to the screen's free
    // area, or back from it to its normal size), the notification waits for that
    // size: laying out now would write every text for a size about to go.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const Qt::WindowStates now = windowState();
    QSize coming = size();
    if ((now & Qt::WindowMaximized) && !(now & Qt::WindowMinimized)) {
        if (!(change->oldState() & Qt::WindowMaximized)) restoredSize_ = size();
        if (const QScreen* s = screen()) coming = s->availableGeometry().size();
    } else if (now == Qt::WindowNoState && (change->oldState() & Qt::WindowMaximized)) {
        coming = restoredSize_;
    }
    if (coming.isValid() && coming != size()) {
        statePassPending_ = true;
        statePassTimer_.start();
        return;
    }
    StatePassDone();
    NotifyResize();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    // Only moves over the window's own background, outside every control.
    const QPoint p = event->position().toPoint();
    if (childAt(p) == nullptr)
        Form_MouseMove(ButtonCode(*event), ShiftCode(*event), units::ToTwips(p.x()),
                       units::ToTwips(p.y()));
}

void Form1::closeEvent(QCloseEvent* event) {
    // Alt+F4 or the desktop: the window quits the way its own button does.
    if (!Quitting()) CommandFin_Click();
    event->accept();
}
