/*
 * Three Qt widgets that draw themselves: a label, a push button and a captioned frame. Their
 * setters store a value and request a repaint; the paint handlers then redraw the whole control
 * from that stored state, without calling the Qt base class's painting. Pointer moves go through
 * one shared function, which converts the position and calls the handler if one is set. The label
 * works out its clicks from press and release, while the button relies on Qt's own clicked signal.
 */
#include "form/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "base/event_codes.h"
#include "base/units.h"

namespace {

void Report(const MouseMoveHandler& handler, QMouseEvent* e) {
    if (handler) {
        const QPointF p = e->position();
        handler(ButtonCode(*e), ShiftCode(*e), units::ToTwips(p.x()), units::ToTwips(p.y()));
    }
    // The move belongs to this control: the window behind it must not see it.
    e->accept();
}

// The captions keep the window's carriage returns; Qt breaks lines on '\n'.
QString Displayed(const QString& caption) {
    QString s = caption;
    // Pairs go first: "a\r\nb" becomes "a\nb", whereas replacing the lone returns first would give
    // "a\n\nb", an extra empty line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    return s;
}

}  // namespace

// ---------------------------------------------------------------- VbLabel

VbLabel::VbLabel(QWidget* parent) : QLabel(parent) {
    // Without tracking, Qt sends moves only while a mouse button is held, and onMouseMove would
    // miss plain hovering.
    setMouseTracking(true);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

void VbLabel::SetCaption(const QString& caption) {
    // The comparison uses caption_, which keeps the carriage returns; text() holds the converted
    // form, so "a\rb" would never equal it.
    if (caption == caption_) return;
    caption_ = caption;
    setText(Displayed(caption));
    update();
}

void VbLabel::SetBackColor(const QColor& color) {
    if (color == back_) return;
    back_ = color;
    update();
}

void VbLabel::SetForeColor(const QColor& color) {
    if (color == fore_) return;
    fore_ = color;
    update();
}

void VbLabel::SetBorderStyle(int style) {
    // Any non-zero style counts as 1 before the comparison, so 1 followed by 5 causes no second
    // repaint.
    style = style ? 1 : 0;
    if (style == border_) return;
    border_ = style;
    update();
}

void VbLabel::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

int VbLabel::FittedHeight(const QFont& font, const QString& caption) {
    const QFontMetricsF fm(font);
    // An empty caption still counts as one line, and wrapping by width is not considered. With a
    // line spacing of 15.2, "a\rb" gives 2 lines, 30.4 rounded up to 31, plus 2: 33 pixels.
    const int lines = static_cast<int>(Displayed(caption).count(u'\n')) + 1;
    // A single border takes one pixel on each side.
    return static_cast<int>(std::ceil(lines * fm.lineSpacing())) + 2;
}

void VbLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void VbLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Qt keeps sending the mouse to the widget that was pressed, so the release can arrive from
    // outside it; the rectangle test then drops the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // The handler runs last, once pressed_ is cleared and the event accepted, so it finds the
    // label ready for the next press.
    if (click && onClick) onClick();
}

void VbLabel::mouseMoveEvent(QMouseEvent* event) { Report(onMouseMove, event); }

void VbLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), back_);
    QRect inner = rect();
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws one pixel beyond the given width and height: for a label 100 wide,
        // the reduced 99 covers columns 0 to 99.
        p.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    p.setPen(fore_);
    p.setFont(font());
    p.drawText(inner, static_cast<int>(alignment()) | Qt::TextWordWrap, text());
}

// ---------------------------------------------------------------- VbButton

VbButton::VbButton(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The lambda looks up onClick at each click, so the callback can be set or replaced after
    // construction.
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

void VbButton::SetCaption(const QString& caption) {
    // text() holds the caption with its carriage returns; they become line breaks only when
    // painted.
    if (caption == text()) return;
    setText(caption);
    update();
}

void VbButton::SetBackColor(const QColor& color) {
    if (color == back_) return;
    back_ = color;
    update();
}

void VbButton::SetSymbolCaptions(bool on) {
    symbols_ = on;
    update();
}

void VbButton::mouseMoveEvent(QMouseEvent* event) {
    // The base class goes first, since it updates the pressed look as a held pointer leaves or
    // re-enters the button.
    QPushButton::mouseMoveEvent(event);
    Report(onMouseMove, event);
}

void VbButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, back_);
    // A raised edge, sunken while pressed.
    const bool down = isDown();
    const QColor light = down ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(light);
    // The light lines stop one pixel short, leaving the corners to the dark lines.
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    if (symbols_)
        DrawSymbol(p, r.translated(shift));
    else {
        p.setPen(QColor(0, 0, 0));
        p.setFont(font());
        p.drawText(r.adjusted(2, 1, -2, -1).translated(shift), Qt::AlignCenter | Qt::TextWordWrap,
                   Displayed(text()));
    }
}

void VbButton::DrawSymbol(QPainter& p, const QRect& r) const {
    // The glyph box: a square in the middle of the button, about half its height.
    const qreal side = std::max<qreal>(4.0, std::min(r.width(), r.height()) * 0.5);
    // The 0.5 moves from a pixel's index to its middle. A button of 30 by 20 has centre (14, 9)
    // and side 10, so the box starts at (9.5, 4.5).
    const QRectF box(r.center().x() + 0.5 - side / 2, r.center().y() + 0.5 - side / 2, side, side);
    const qreal thick = std::max<qreal>(1.0, side / 6);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    QPen pen(QColor(0, 0, 0), 1);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QString c = text();
    if (c == QLatin1String("0")) {  // minimise: a bar at the bottom
        p.fillRect(QRectF(box.left(), box.bottom() - thick, box.width() * 0.7, thick), Qt::black);
    } else if (c == QLatin1String("1")) {  // maximise: a window with a thick title bar
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.fillRect(QRectF(box.left(), box.top(), box.width(), thick), Qt::black);
    } else if (c == QLatin1String("2")) {  // restore: two windows, one behind the other
        const qreal o = side * 0.3;
        const QRectF back(box.left() + o, box.top(), side - o, side - o);
        const QRectF front(box.left(), box.top() + o, side - o, side - o);
        p.drawRect(back.adjusted(0, 0, -1, -1));
        p.fillRect(QRectF(back.left(), back.top(), back.width(), thick), Qt::black);
        // Filling with the button's colour hides the part of the rear window that the front one
        // covers, so it must come after the rear window and before the front outline.
        p.fillRect(front, back_);
        p.drawRect(front.adjusted(0, 0, -1, -1));
        p.fillRect(QRectF(front.left(), front.top(), front.width(), thick), Qt::black);
    } else if (c == QLatin1String("r")) {  // close: a cross
        // Only the diagonals are smoothed; the straight shapes are drawn without antialiasing.
        p.setRenderHint(QPainter::Antialiasing, true);
        pen.setWidthF(std::max<qreal>(1.0, side / 7));
        p.setPen(pen);
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
    } else {
        p.setFont(font());
        p.drawText(r, Qt::AlignCenter, c);
    }
}

// ---------------------------------------------------------------- VbFrame

VbFrame::VbFrame(QWidget* parent) : QFrame(parent) {
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
}

void VbFrame::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void VbFrame::mouseMoveEvent(QMouseEvent* event) { Report(onMouseMove, event); }

void VbFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    const QFontMetrics fm(font());
    // The top edge starts at half the text height, so it runs level with the middle of the
    // caption: 8 pixels down for a height of 16.
    const int mid = fm.height() / 2;
    // An etched edge, interrupted by the caption at the top left.
    const QRect edge = rect().adjusted(0, mid, -2, -2);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(edge);
    p.setPen(QColor(255, 255, 255));
    // The pale copy, one pixel right and down, makes the groove. The edge was inset by 2 to leave
    // room: at width 100, grey spans columns 0 to 98 and white 1 to 99.
    p.drawRect(edge.translated(1, 1));
    const int captionLeft = 6;
    const int captionWidth = fm.horizontalAdvance(caption_) + 4;
    // This erases the edge behind the caption, so it must follow both rectangles and precede the
    // text. The 4 extra pixels leave 2 on each side.
    p.fillRect(QRect(captionLeft, 0, captionWidth, fm.height()), back_);
    p.setPen(fore_);
    p.setFont(font());
    p.drawText(QRect(captionLeft + 2, 0, captionWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}
