/*
 * Connects the figure's core to Qt as a widget. Paint, resize, pointer, key and focus events are
 * translated into the view's own types and handed to core_, which decides what they mean. In the
 * other direction core_ uses the widget as its surface, for the cursor, the stacking, text
 * measuring and news for assistive technology. Pointer events that core_ does not take go on to
 * QWidget's default handling, whereas key events stay here.
 */
#include "figure/view/qt/figure_box.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtGlobal>

#include "base/units.h"
#include "figure/view/qt/figure_accessible.h"
#include "figure/view/qt/figure_view.h"

namespace {

// The figure's key for a key press: a letter without Ctrl, Alt or Meta.
char KeyLetter(const QKeyEvent* event) {
    // Shift is let through: key() is the same for "c" and "C", and the result is a capital either
    // way, Key_C giving 'A' + 2 = 'C'. 0 means no letter.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const int key = event->key();
    if (key < Qt::Key_A || key > Qt::Key_Z) return 0;
    return static_cast<char>('A' + (key - Qt::Key_A));
}

kview::PointerButton ButtonOf(const QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) return kview::PointerButton::Primary;
    if (event->button() == Qt::RightButton) return kview::PointerButton::Secondary;
    return kview::PointerButton::Other;
}

}  // namespace

// core_ receives the widget as its surface before this constructor's body has run, so the
// attributes below are not yet set while core_ is being built.
FigureView::FigureView(int k, QWidget* parent, ToolLayerFactory tools)
    : QWidget(parent), core_(k, *this, std::move(tools), this) {
    // Qt no longer clears the background before a paint, so core_.Paint must fill every pixel of
    // the region it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);  // the hand over movable points
    if (!core_.Tooltip().empty()) setToolTip(QString::fromStdString(core_.Tooltip()));
}

FigureView::~FigureView() = default;

// The position and size are kept as given, unrounded; only the widget's geometry is in whole
// pixels.
void FigureView::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(units::ToPixelsRounded(left), units::ToPixelsRounded(top),
                units::ToPixelsRounded(width), units::ToPixelsRounded(height));
}

// --- FigureSurface.

void FigureView::ZOrder() {
    // Raising comes first: Covered() reads the order of the siblings, which raise() changes.
    raise();
    kview::StackingChanged(*this);
}

void FigureView::SetPointer(kview::PointerShape shape) {
    switch (shape) {
        case kview::PointerShape::Arrow:
            return unsetCursor();
        case kview::PointerShape::OpenHand:
            return setCursor(Qt::OpenHandCursor);
        case kview::PointerShape::ClosedHand:
            return setCursor(Qt::ClosedHandCursor);
    }
}

std::optional<kview::Point> FigureView::PointerPosition() const {
    if (!underMouse()) return std::nullopt;
    return kview::FromQt(QPointF(mapFromGlobal(QCursor::pos())));
}

const kview::TextMeasure& FigureView::Measure() const {
    return kview::SharedTextMeasure();
}

void FigureView::FigureLoaded() {
    kview::FigureLoaded(*this);
}

void FigureView::ObjectsChanged() {
    kview::ObjectsChanged(*this);
}

void FigureView::Warn(const std::string& message) {
    // The message is passed as an argument, so a percent sign in it is not read as a format.
    qWarning("%s", message.c_str());
}

// --- Drawing.

void FigureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Declared after the painter, so it is destroyed before the painter it draws with.
    kview::QtCanvas canvas(painter, devicePixelRatioF(), &kview::SharedTextMeasure());
    core_.Paint(canvas, kview::FromQt(event->region()));
}

void FigureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    core_.Resized();
}

// --- Pointer.

void FigureView::mousePressEvent(QMouseEvent* event) {
    if (core_.PointerPressed(kview::FromQt(event->position()), ButtonOf(event)))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void FigureView::mouseMoveEvent(QMouseEvent* event) {
    // A move has no button of its own, so the buttons held are tested, unlike in press and
    // release.
    if (core_.PointerMoved(kview::FromQt(event->position()),
                           (event->buttons() & Qt::LeftButton) != 0))
        event->accept();
    else
        QWidget::mouseMoveEvent(event);
}

void FigureView::mouseReleaseEvent(QMouseEvent* event) {
    if (core_.PointerReleased(kview::FromQt(event->position()), ButtonOf(event)))
        event->accept();
    else
        QWidget::mouseReleaseEvent(event);
}

void FigureView::leaveEvent(QEvent* event) {
    core_.PointerLeft();
    QWidget::leaveEvent(event);
}

// --- Keys and activation.

bool FigureView::event(QEvent* event) {
    // While the figure has the keys, no shortcut of the window takes one from it:
    // Ctrl+End in particular stays with the figure.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary press instead of
        // triggering the shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void FigureView::keyPressEvent(QKeyEvent* event) {
    event->accept();  // every key stays with the active figure
    if (const char letter = KeyLetter(event)) core_.KeyPressed(letter);
}

void FigureView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

// Climbs from the focused widget through its parents, so the figure itself and widgets at any
// depth inside it count. No focused widget gives false.
bool FocusWithin(const QWidget* figure) {
    if (!figure) return false;
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == figure) return true;
    return false;
}

bool FigureView::FocusInside() const {
    return FocusWithin(this);
}

void FigureView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    core_.FocusChanged(true);
}

// Also runs when the focus passes to a child of the figure; FocusInside() still tells that case
// from a real departure.
void FigureView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    core_.FocusChanged(false);
}

// The caller owns the widget through the pointer although it may also have a Qt parent, which
// deletes its children: the pointer must be released or destroyed before the parent goes.
std::unique_ptr<FigureControl> CreateFigureBox(int k, QWidget* parent, ToolLayerFactory tools) {
    return std::make_unique<FigureView>(k, parent, std::move(tools));
}
