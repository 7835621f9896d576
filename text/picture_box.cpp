#include "picture_box.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <algorithm>
#include <map>
#include <optional>

#include "layout/units.h"

namespace {

// 96 dots per inch, whatever the screen: the texts are laid out in those metrics.
constexpr int kDotsPerMeter96 = 3780;

QImage MakeImage(QSize logical, qreal dpr, const QColor& fill) {
    const QSize device(std::max(1, qRound(logical.width() * dpr)),
                       std::max(1, qRound(logical.height() * dpr)));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(fill);
    return image;
}

// The measuring device: a tiny image at 96 dots per inch.
const QImage& MeasureDevice() {
    static const QImage device = MakeImage(QSize(1, 1), 1.0, Qt::white);
    return device;
}

int VirtualKey(const QKeyEvent& e) {
    const int key = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Clear:
            return 12;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Print:
            return 44;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Meta:
            return 91;
        case Qt::Key_Menu:
            return 93;
        case Qt::Key_Asterisk:
            return keypad ? 106 : 0;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Period:
            return keypad ? 110 : 190;
        case Qt::Key_Slash:
            return keypad ? 111 : 191;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        default:
            return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

}  // namespace

struct PictureBox::State {
    QImage image;
    QColor back{Qt::white};
    QColor fore{Qt::black};
    QString fontName = QStringLiteral("Comic Sans MS");
    float fontSize = 8.25f;
    bool bold = false, italic = false, underline = false;
    bool autoRedraw = false;
    float x = 0, y = 0;
    QStringList printed;

    // Built on demand from the font properties above.
    std::optional<QFont> font;
    std::optional<QFontMetricsF> metrics;
    // Advances of single characters, in pixels, per face and size: the texts are
    // drawn one character at a time and measured word by word, over and over.
    struct Face {
        QHash<char16_t, double> advances;
        QHash<char16_t, quint32> glyphs;  // 0: not in the face, drawn as text
        std::optional<QRawFont> raw;
    };
    std::map<QString, Face> faces;
    Face* face = nullptr;
    // Kept open between drawing calls: opening a painter per character costs more
    // than the drawing itself. Closed before the image is shown or replaced.
    std::optional<QPainter> painter;

    const QFont& Font() {
        if (!font) {
            QFont f(fontName);
            f.setPointSizeF(std::max(0.1f, fontSize));
            f.setBold(bold);
            f.setItalic(italic);
            f.setUnderline(underline);
            // A text measures as the sum of its characters, as it is drawn.
            f.setKerning(false);
            font = f;
        }
        return *font;
    }
    const QFontMetricsF& Metrics() {
        if (!metrics) metrics.emplace(Font(), &MeasureDevice());
        return *metrics;
    }
    void FontChanged() {
        font.reset();
        metrics.reset();
        face = nullptr;
        if (painter) painter->setFont(Font());
    }
    QPainter& Painter(const QWidget& widget) {
        Fit(widget.size(), widget.devicePixelRatioF());
        if (!painter) {
            painter.emplace(&image);
            painter->setFont(Font());
        }
        return *painter;
    }
    void EndPainting() { painter.reset(); }
    // The picture follows the widget's size at once, also while the widget is hidden
    // (a hidden widget gets its resize event only when shown), keeping what fits.
    void Fit(QSize logical, qreal dpr) {
        const QSize device(std::max(1, qRound(logical.width() * dpr)),
                           std::max(1, qRound(logical.height() * dpr)));
        if (image.size() == device && image.devicePixelRatio() == dpr) return;
        EndPainting();
        const QImage old = image;
        image = MakeImage(logical, dpr, back);
        QPainter p(&image);
        p.drawImage(QPointF(0, 0), old);
    }
    // "Comic Sans MS" is drawn in its substitute, whose lines are much lower (1.15 em
    // against 1.39 em) while the italic face keeps the original's. The box keeps the
    // original face's line height and ascent, so that the boxes the layout sizes in
    // lines of it hold the lines they were made for.
    bool OriginalComicLines() const { return fontName == QLatin1String("Comic Sans MS"); }
    double PixelSize() const { return std::max(0.1f, fontSize) * 96.0 / 72.0; }
    double LineHeightPixels() {
        return OriginalComicLines() ? PixelSize() * (2257.0 + 597.0) / 2048.0
                                    : Metrics().lineSpacing();
    }
    double AscentPixels() {
        return OriginalComicLines() ? PixelSize() * 2257.0 / 2048.0 : Metrics().ascent();
    }
    double LineHeight() { return units::ToTwips(LineHeightPixels()); }
    // Width in pixels of a text without carriage returns.
    double Advance(QStringView text) {
        QHash<char16_t, double>& advances = CurrentFace().advances;
        double width = 0;
        for (const QChar c : text) {
            if (c.isSurrogate()) return Metrics().horizontalAdvance(text.toString());
            auto it = advances.constFind(c.unicode());
            if (it == advances.constEnd())
                it = advances.insert(c.unicode(), Metrics().horizontalAdvance(c));
            width += *it;
        }
        return width;
    }
    Face& CurrentFace() {
        if (!face) {
            const QString key =
                QStringLiteral("%1|%2|%3|%4").arg(fontName).arg(fontSize).arg(bold).arg(italic);
            face = &faces[key];
        }
        return *face;
    }
    // One character drawn from its glyph, which skips the text layout that drawText
    // runs; false when the face lacks it.
    bool DrawGlyph(QPainter& p, QChar c, QPointF baseline) {
        Face& f = CurrentFace();
        if (!f.raw) {
            f.raw = QRawFont::fromFont(Font());
            f.raw->setPixelSize(std::max(0.1f, fontSize) * 96.0 / 72.0);
        }
        // Glyph runs place their underline wrongly under a scaled (high-dpi) painter.
        if (underline || !f.raw->isValid() || c.isSurrogate()) return false;
        auto it = f.glyphs.constFind(c.unicode());
        if (it == f.glyphs.constEnd()) {
            const QList<quint32> indexes = f.raw->glyphIndexesForString(QString(c));
            it = f.glyphs.insert(c.unicode(), indexes.size() == 1 ? indexes[0] : 0);
        }
        if (*it == 0) return false;
        QGlyphRun run;
        run.setRawFont(*f.raw);
        run.setGlyphIndexes({*it});
        run.setPositions({QPointF(0, 0)});
        p.drawGlyphRun(baseline, run);
        return true;
    }
};

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), d_(std::make_unique<State>()) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    d_->image = MakeImage(size(), devicePixelRatioF(), d_->back);
}

PictureBox::~PictureBox() = default;

QColor PictureBox::BackColor() const {
    return d_->back;
}

void PictureBox::SetBackColor(const QColor& color) {
    if (color == d_->back) return;
    // A new back colour erases the box, as the picture is painted on it; the pen stays.
    d_->back = color;
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    d_->image.fill(color);
    d_->printed.clear();
    update();
}

const QStringList& PictureBox::Printed() const {
    return d_->printed;
}

const QImage& PictureBox::Image() const {
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    return d_->image;
}

void PictureBox::Cls() {
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    d_->image.fill(d_->back);
    d_->printed.clear();
    d_->x = d_->y = 0;
    update();
}

void PictureBox::Print(const QString& text) {
    if (text.isEmpty()) return;
    d_->printed.push_back(text);
    const double ascent = d_->AscentPixels();
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype cr = text.indexOf(u'\r', from);
        const qsizetype end = cr < 0 ? text.size() : cr;
        if (end > from) {
            const QString piece = text.mid(from, end - from);
            QPainter& p = d_->Painter(*this);
            p.setPen(d_->fore);
            const QPointF baseline(units::ToPixels(d_->x), units::ToPixels(d_->y) + ascent);
            if (piece.size() != 1 || !d_->DrawGlyph(p, piece[0], baseline))
                p.drawText(baseline, piece);
            d_->x += units::ToTwips(d_->Advance(piece));
        }
        if (cr < 0) break;
        d_->x = 0;
        d_->y = static_cast<float>(d_->y + d_->LineHeight());
        from = cr + 1;
    }
    update();
}

void PictureBox::PrintLine() {
    d_->x = 0;
    d_->y = static_cast<float>(d_->y + d_->LineHeight());
}

void PictureBox::Line(float x1, float y1, float x2, float y2, std::optional<QColor> color) {
    QPainter& p = d_->Painter(*this);
    QPen pen(color.value_or(d_->fore), 1.0);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(QPointF(units::ToPixels(x1), units::ToPixels(y1)),
               QPointF(units::ToPixels(x2), units::ToPixels(y2)));
    d_->x = x2;
    d_->y = y2;
    update();
}

float PictureBox::TextWidth(const QString& text) {
    double widest = 0;
    for (const QStringView line : QStringView(text).split(u'\r'))
        widest = std::max(widest, d_->Advance(line));
    return units::ToTwips(widest);
}

float PictureBox::TextHeight(const QString& text) {
    return static_cast<float>(d_->LineHeight() * static_cast<double>(text.count(u'\r') + 1));
}

float PictureBox::ScaleWidth() const {
    return units::ToTwips(width());
}
float PictureBox::ScaleHeight() const {
    return units::ToTwips(height());
}
float PictureBox::CurrentX() const {
    return d_->x;
}
float PictureBox::CurrentY() const {
    return d_->y;
}
void PictureBox::SetCurrentX(float x) {
    d_->x = x;
}
void PictureBox::SetCurrentY(float y) {
    d_->y = y;
}

QString PictureBox::FontName() const {
    return d_->fontName;
}
void PictureBox::SetFontName(const QString& name) {
    if (name == d_->fontName) return;
    d_->fontName = name;
    d_->FontChanged();
}
float PictureBox::FontSize() const {
    return d_->fontSize;
}
void PictureBox::SetFontSize(float points) {
    if (points == d_->fontSize) return;
    d_->fontSize = points;
    d_->FontChanged();
}
bool PictureBox::FontBold() const {
    return d_->bold;
}
void PictureBox::SetFontBold(bool on) {
    if (on == d_->bold) return;
    d_->bold = on;
    d_->FontChanged();
}
bool PictureBox::FontItalic() const {
    return d_->italic;
}
void PictureBox::SetFontItalic(bool on) {
    if (on == d_->italic) return;
    d_->italic = on;
    d_->FontChanged();
}
bool PictureBox::FontUnderline() const {
    return d_->underline;
}
void PictureBox::SetFontUnderline(bool on) {
    if (on == d_->underline) return;
    d_->underline = on;
    d_->FontChanged();
}
QColor PictureBox::ForeColor() const {
    return d_->fore;
}
void PictureBox::SetForeColor(const QColor& color) {
    d_->fore = color;
}
bool PictureBox::AutoRedraw() const {
    return d_->autoRedraw;
}
void PictureBox::SetAutoRedraw(bool on) {
    d_->autoRedraw = on;
}

void PictureBox::paintEvent(QPaintEvent*) {
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    QPainter p(this);
    p.fillRect(rect(), d_->back);
    p.drawImage(QPointF(0, 0), d_->image);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    d_->Fit(size(), devicePixelRatioF());
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    if (onKeyUp) onKeyUp(VirtualKey(*event), ShiftState(event->modifiers()));
    event->accept();
}
