#include "form/qt/controls.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "base/units.h"
#include "form/qt/geometry.h"
#include "text/event_codes.h"
#include "text/face_sizes.h"
#include "text/surface.h"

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
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    return s;
}

// Enter, Return or Space, without a modifier (the keypad's Enter carries one).
bool IsActivationKey(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    return mods == Qt::NoModifier && !e->isAutoRepeat() &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

// The keyboard's focus frame: a band two device pixels wide (more on a dense screen)
// along the inside of the control, on whole device pixels.
void DrawFocusFrame(QPainter& p, const QWidget& w) {
    const qreal dpr = w.devicePixelRatioF();
    const int band = std::max(2, static_cast<int>(std::lround(2 * dpr)));
    const int width = static_cast<int>(std::lround(w.width() * dpr));
    const int height = static_cast<int>(std::lround(w.height() * dpr));
    const QColor colour(0, 120, 215);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(1 / dpr, 1 / dpr);
    p.fillRect(QRect(0, 0, width, band), colour);
    p.fillRect(QRect(0, height - band, width, band), colour);
    p.fillRect(QRect(0, 0, band, height), colour);
    p.fillRect(QRect(width - band, 0, band, height), colour);
    p.restore();
}

QString ToQString(std::u16string_view text) {
    return ToQStringView(text).toString();
}

}  // namespace

// ---------------------------------------------------------------- every control

namespace qt_control {

float Left(const QWidget& w) {
    return units::ToTwips(w.x());
}
float Top(const QWidget& w) {
    return units::ToTwips(w.y());
}
float Width(const QWidget& w) {
    return units::ToTwips(w.width());
}
float Height(const QWidget& w) {
    return units::ToTwips(w.height());
}
void Move(QWidget& w, float left, float top, float width, float height) {
    PlaceTwips(&w, left, top, width, height);
}
void SetPosition(QWidget& w, float left, float top) {
    w.move(units::ToPixelsRounded(left), units::ToPixelsRounded(top));
}
void SetFontSize(QWidget& w, float points) {
    w.setFont(SizedFont(w.font(), points));
}

}  // namespace qt_control

// ---------------------------------------------------------------- VbLabel

VbLabel::VbLabel(QWidget* parent) : QLabel(parent) {
    // Reached with Tab; a click does what it always did and takes no focus.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

void VbLabel::SetCaption(std::u16string_view value) {
    const QString caption = ToQString(value);
    if (caption == caption_) return;
    caption_ = caption;
    WithoutTextDocument([this] { setText(Displayed(caption_)); });
    update();
}

// QLabel gives a label that takes the focus a text document (for links and selection),
// made when its text is set or it is polished and laid out again at every caption and
// font change; this label shows plain text and draws it itself, so it has none until
// it has the focus.
template <class Step>
void VbLabel::WithoutTextDocument(Step step) {
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    step();
    setFocusPolicy(policy);
}

bool VbLabel::event(QEvent* event) {
    if (event->type() != QEvent::Polish) return QLabel::event(event);
    bool handled = false;
    WithoutTextDocument([this, event, &handled] { handled = QLabel::event(event); });
    return handled;
}

// The colours and the border tell an activity's state: assistive technology reads it
// again from the description.
void VbLabel::StateShown() {
    update();
    if (!QAccessible::isActive()) return;
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
    QAccessibleStateChangeEvent selected(this, [] {
        QAccessible::State s;
        s.selected = true;
        return s;
    }());
    QAccessible::updateAccessibility(&selected);
}

void VbLabel::SetToolTipText(std::u16string_view value) {
    setToolTip(ToQString(value));
}

void VbLabel::SetAlignment(Alignment alignment) {
    setAlignment(alignment == Alignment::Centre ? Qt::AlignCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
}

float VbLabel::TextWidth(std::u16string_view value) const {
    return units::ToTwips(QFontMetricsF(font()).horizontalAdvance(ToQString(value)));
}

float VbLabel::FittedHeight(std::u16string_view value) const {
    return units::ToTwips(FittedHeight(font(), ToQString(value)));
}

void VbLabel::SetBackColor(RgbColor color) {
    if (color == back_) return;
    back_ = color;
    StateShown();
}

void VbLabel::SetForeColor(RgbColor color) {
    if (color == fore_) return;
    fore_ = color;
    StateShown();
}

void VbLabel::SetBorderStyle(int style) {
    style = style ? 1 : 0;
    if (style == border_) return;
    border_ = style;
    StateShown();
}

void VbLabel::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

int VbLabel::FittedHeight(const QFont& font, const QString& caption) {
    const QFontMetricsF fm(font);
    // The line spacing of the face's one engine at the font's size (text/face_sizes.h),
    // the font's own.
    const QRawFont face = FaceAtSize(font, FacePixelSize(font, qRound(fm.fontDpi())));
    const qreal lineSpacing =
        face.isValid() ? face.leading() + face.ascent() + face.descent() : fm.lineSpacing();
    const int lines = static_cast<int>(Displayed(caption).count(u'\n')) + 1;
    // A single border takes one pixel on each side.
    return static_cast<int>(std::ceil(lines * lineSpacing)) + 2;
}

void VbLabel::SetFocusFrame(bool on) {
    if (on == focusFrame_) return;
    focusFrame_ = on;
    update();
}

void VbLabel::keyPressEvent(QKeyEvent* event) {
    if (IsActivationKey(event)) {
        event->accept();
        if (onClick) onClick();
        return;
    }
    QLabel::keyPressEvent(event);
}

void VbLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void VbLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && onClick) onClick();
}

void VbLabel::mouseMoveEvent(QMouseEvent* event) {
    Report(onMouseMove, event);
}

void VbLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), ToQColor(back_));
    QRect inner = rect();
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    p.setPen(ToQColor(fore_));
    p.setFont(font());
    // A caption of one character, as the activities' numbers, is drawn as its glyph,
    // in the face's one engine (text/face_sizes.h).
    const QString shown = text();
    if (shown.size() != 1 ||
        !DrawAlignedGlyph(p, inner, alignment(), shown[0], font(), logicalDpiY()))
        p.drawText(inner, static_cast<int>(alignment()) | Qt::TextWordWrap, shown);
    if (focusFrame_) DrawFocusFrame(p, *this);
}

// ---------------------------------------------------------------- VbButton

VbButton::VbButton(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

void VbButton::SetCaption(std::u16string_view value) {
    const QString caption = ToQString(value);
    if (caption == text()) return;
    setText(caption);
    if (symbols_) NameBySymbol();
    update();
}

void VbButton::NameBySymbol() {
    const QString c = text();
    QString name;
    if (c == QLatin1String("0"))
        name = QString::fromUtf8("Réduire");
    else if (c == QLatin1String("1"))
        name = QStringLiteral("Agrandir");
    else if (c == QLatin1String("2"))
        name = QStringLiteral("Restaurer");
    else if (c == QLatin1String("r"))
        name = QStringLiteral("Quitter");
    setAccessibleName(name);
}

void VbButton::SetFocusFrame(bool on) {
    if (on == focusFrame_) return;
    focusFrame_ = on;
    update();
}

void VbButton::keyPressEvent(QKeyEvent* event) {
    // Space is the push button's own (a click on its release); Enter and Return too.
    const int key = event->key();
    if (IsActivationKey(event) && key != Qt::Key_Space) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void VbButton::SetToolTipText(std::u16string_view value) {
    setToolTip(ToQString(value));
}

void VbButton::SetBackColor(RgbColor color) {
    if (color == back_) return;
    back_ = color;
    update();
}

void VbButton::SetSymbolCaptions(bool on) {
    symbols_ = on;
    setAccessibleName(QString());
    if (symbols_) NameBySymbol();
    update();
}

void VbButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    Report(onMouseMove, event);
}

void VbButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, ToQColor(back_));
    // A raised edge, sunken while pressed.
    const bool down = isDown();
    const QColor light = down ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(light);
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
    if (focusFrame_) DrawFocusFrame(p, *this);
}

void VbButton::DrawSymbol(QPainter& p, const QRect& r) const {
    // Vector shapes on the device's own pixels: the painter works in device pixels,
    // every edge lands on a whole one and strokes are whole device pixels thick, so
    // the symbols stay crisp and even at 125 %, 150 % and 200 %.
    const qreal dpr = devicePixelRatioF();
    p.save();
    p.scale(1 / dpr, 1 / dpr);
    const QRectF area(r.left() * dpr, r.top() * dpr, r.width() * dpr, r.height() * dpr);
    // The glyph box: a square in the middle of the button, about half its height.
    const int side =
        std::max(4, static_cast<int>(std::lround(std::min(area.width(), area.height()) * 0.5)));
    const int left = static_cast<int>(std::lround(area.center().x() - side / 2.0));
    const int top = static_cast<int>(std::lround(area.center().y() - side / 2.0));
    const QRect box(left, top, side, side);
    const int stroke = std::max(1, static_cast<int>(std::lround(dpr)));
    const int thick = std::max(stroke + 1, static_cast<int>(std::lround(side / 5.0)));
    const QColor ink(0, 0, 0);
    // A window outline: its frame `stroke` wide and a title bar `thick` high.
    const auto window = [&](const QRect& w, bool opaque) {
        if (opaque) p.fillRect(w, ToQColor(back_));
        p.fillRect(QRect(w.left(), w.top(), w.width(), thick), ink);
        p.fillRect(QRect(w.left(), w.bottom() + 1 - stroke, w.width(), stroke), ink);
        p.fillRect(QRect(w.left(), w.top(), stroke, w.height()), ink);
        p.fillRect(QRect(w.right() + 1 - stroke, w.top(), stroke, w.height()), ink);
    };
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString c = text();
    if (c == QLatin1String("0")) {  // minimise: a bar at the bottom
        p.fillRect(QRect(box.left(), box.bottom() + 1 - thick,
                         static_cast<int>(std::lround(side * 0.7)), thick),
                   ink);
    } else if (c == QLatin1String("1")) {  // maximise: a window with a thick title bar
        window(box, false);
    } else if (c == QLatin1String("2")) {  // restore: two windows, one behind the other
        const int offset = static_cast<int>(std::lround(side * 0.3));
        window(QRect(box.left() + offset, box.top(), side - offset, side - offset), false);
        window(QRect(box.left(), box.top() + offset, side - offset, side - offset), true);
    } else if (c == QLatin1String("r")) {  // close: a cross
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(ink, std::max<qreal>(stroke, side / 7.0));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const QRectF cross(box);
        p.drawLine(cross.topLeft(), cross.bottomRight() + QPointF(1, 1));
        p.drawLine(cross.topRight() + QPointF(1, 0), cross.bottomLeft() + QPointF(0, 1));
    } else {
        p.restore();
        p.setFont(font());
        p.drawText(r, Qt::AlignCenter, c);
        return;
    }
    p.restore();
}

// ---------------------------------------------------------------- VbFrame

VbFrame::VbFrame(QWidget* parent) : QFrame(parent) {
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
}

void VbFrame::SetCaption(std::u16string_view caption) {
    caption_ = ToQString(caption);
    update();
}

void VbFrame::mouseMoveEvent(QMouseEvent* event) {
    Report(onMouseMove, event);
}

void VbFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(back_));
    const QFontMetrics fm(font());
    const int mid = fm.height() / 2;
    // An etched edge, interrupted by the caption at the top left.
    const QRect edge = rect().adjusted(0, mid, -2, -2);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(edge);
    p.setPen(QColor(255, 255, 255));
    p.drawRect(edge.translated(1, 1));
    const int captionLeft = 6;
    const int captionWidth = fm.horizontalAdvance(caption_) + 4;
    p.fillRect(QRect(captionLeft, 0, captionWidth, fm.height()), ToQColor(back_));
    p.setPen(ToQColor(fore_));
    p.setFont(font());
    p.drawText(QRect(captionLeft + 2, 0, captionWidth, fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

// ---------------------------------------------------------------- PictureBoxControl

PictureBoxControl::PictureBoxControl(QWidget* parent) : PictureBox(parent) {
    PictureBox::onKeyUp = [this](int keyCode, int shift) {
        if (PictureControl::onKeyUp) PictureControl::onKeyUp(keyCode, shift);
    };
}

RgbColor PictureBoxControl::BackColor() const {
    return ToSurfaceColor(PictureBox::BackColor());
}

void PictureBoxControl::SetBackColor(RgbColor color) {
    PictureBox::SetBackColor(ToQColor(color));
}

std::vector<std::u16string> PictureBoxControl::Printed() const {
    std::vector<std::u16string> out;
    for (const QString& piece : PictureBox::Printed()) out.push_back(piece.toStdU16String());
    return out;
}
