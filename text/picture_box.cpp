/*
 * Implements a drawing surface as a widget that keeps its own picture. Print and Line paint into
 * that picture straight away, through a painter that may stay open between calls, and paintEvent
 * only copies the result to the screen. Positions and sizes are in twips for callers and are
 * converted to pixels when painting. The pen, colours and font properties live in State, which
 * derives the font, metrics and glyph face from them when needed. The painter has to be closed
 * before the picture is refilled or read.
 */
#include "picture_box.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>

#include "base/units.h"
#include "text/event_codes.h"
#include "text/fonts.h"
#include "text/glyph_cache.h"
#include "text/key_codes.h"
#include "text/retained_image.h"

struct PictureBox::State {
    RetainedImage picture;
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
    GlyphCache glyphs;
    // Points to a face obtained from `glyphs` and isn't owned here; null means it has to be looked
    // up again.
    GlyphFace* face = nullptr;

    const QFont& Font() {
        if (!font) {
            QFont f(InstalledFamily(fontName));
            // QFont needs a point size above zero, so 0 or less is drawn as 0.1, while FontSize
            // still reports the value that was set. PixelSize applies the same floor.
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
        if (!metrics) metrics.emplace(Font(), &RetainedImage::MeasureDevice());
        return *metrics;
    }
    // The font as the measuring device resolves it (its engine is the metrics' one).
    QFont MeasureFont() { return QFont(Font(), &RetainedImage::MeasureDevice()); }
    // Must follow every change to a font property, or text would go on being measured and drawn
    // with the old face. The caches are emptied first, so that the Font() given to an already open
    // painter is the new one.
    void FontChanged() {
        font.reset();
        metrics.reset();
        face = nullptr;
        if (QPainter* painter = picture.OpenPainter()) painter->setFont(Font());
    }
    QPainter& Painter(const QWidget& widget) {
        return picture.Painter(widget.size(), widget.devicePixelRatioF(), back, Font());
    }
    void EndPainting() { picture.EndPainting(); }
    void Fit(QSize logical, qreal dpr) { picture.Fit(logical, dpr, back); }
    QImage& image() { return picture.Image(); }
    // "Comic Sans MS" is drawn in its substitute, whose lines are much lower (1.15 em
    // against 1.39 em) while the italic face keeps the original's. The box keeps the
    // original face's line height and ascent, so that the boxes the layout sizes in
    // lines of it hold the lines they were made for.
    bool OriginalComicLines() const { return fontName == QLatin1String("Comic Sans MS"); }
    // Points to pixels at 96 per inch: the default 8.25 points make 11 pixels. With the Comic Sans
    // MS figures below, that gives a line of about 15.33 pixels and an ascent of about 12.12.
    double PixelSize() const { return std::max(0.1f, fontSize) * 96.0 / 72.0; }
    double LineHeightPixels() {
        return OriginalComicLines() ? PixelSize() * (2257.0 + 597.0) / 2048.0
                                    : CurrentFace().LineSpacing(Metrics());
    }
    double AscentPixels() {
        return OriginalComicLines() ? PixelSize() * 2257.0 / 2048.0
                                    : CurrentFace().Ascent(Metrics());
    }
    double LineHeight() { return units::ToTwips(LineHeightPixels()); }
    // Width in pixels of a text without carriage returns.
    double Advance(QStringView text) { return CurrentFace().Advance(text, Metrics()); }
    // Looks the face up once and keeps it until FontChanged sets the pointer to null, so measuring
    // and drawing between two font changes share one face.
    GlyphFace& CurrentFace() {
        if (!face)
            face = &glyphs.Face(fontName, fontSize, bold, italic, MeasureFont(),
                                RetainedImage::MeasureDevice().logicalDpiY());
        return *face;
    }
    // A piece of text drawn from its glyphs, one character at the size in points, more,
    // or underlined, at the engine's size as QPainter::drawText draws them; false when
    // it must be drawn as text.
    bool DrawGlyphs(QPainter& p, QStringView piece, QPointF baseline) {
        return piece.size() == 1 && !underline
                   ? CurrentFace().DrawGlyph(p, piece[0], baseline, underline)
                   : CurrentFace().DrawGlyphs(p, piece, baseline, underline);
    }
};

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), d_(std::make_unique<State>()) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then no longer erases the widget before a paint, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    d_->image() = RetainedImage::Make(size(), devicePixelRatioF(), d_->back);
}

// Defined here because the unique_ptr needs the complete State to delete it, and State is only
// defined in this file.
PictureBox::~PictureBox() = default;

QColor PictureBox::BackColor() const {
    return d_->back;
}

void PictureBox::SetBackColor(const QColor& color) {
    if (color == d_->back) return;
    // A new back colour erases the box, as the picture is painted on it; the pen stays.
    d_->back = color;
    // The painter is closed before the picture it paints on is refitted and filled.
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    d_->image().fill(color);
    d_->printed.clear();
    update();
}

const QStringList& PictureBox::Printed() const {
    return d_->printed;
}

const QImage& PictureBox::Image() const {
    // Closing the painter first completes what was drawn. The caller gets a reference to the live
    // picture, not a copy, so later drawing shows in it.
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    return d_->image();
}

void PictureBox::Cls() {
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    d_->image().fill(d_->back);
    d_->printed.clear();
    d_->x = d_->y = 0;
    update();
}

void PictureBox::Print(std::u16string_view text) {
    if (!text.empty()) Print(ToQStringView(text).toString());
}

// Draws each stretch between carriage returns and moves the pen along. "ab\rc" draws "ab" at the
// pen, then "c" at x 0 one line lower; a text ending in a carriage return leaves the pen at the
// start of the next line. The text is recorded whole, with its carriage returns.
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
            // The pen marks the top of the line while Qt draws from the baseline, hence the added
            // ascent.
            const QPointF baseline(units::ToPixels(d_->x), units::ToPixels(d_->y) + ascent);
            if (!d_->DrawGlyphs(p, piece, baseline)) p.drawText(baseline, piece);
            // The pen moves by the same Advance that TextWidth uses, even when drawText did the
            // drawing, so measured and printed positions agree.
            d_->x += units::ToTwips(d_->Advance(piece));
        }
        if (cr < 0) break;
        d_->x = 0;
        d_->y = static_cast<float>(d_->y + d_->LineHeight());
        from = cr + 1;
    }
    update();
}

// Only moves the pen: nothing is painted or added to the printed texts, so no update is needed.
void PictureBox::PrintLine() {
    d_->x = 0;
    d_->y = static_cast<float>(d_->y + d_->LineHeight());
}

void PictureBox::Line(float x1, float y1, float x2, float y2, std::optional<SurfaceColor> color) {
    Line(x1, y1, x2, y2, color ? ToQColor(*color) : d_->fore);
}

void PictureBox::Line(float x1, float y1, float x2, float y2, const QColor& color) {
    QPainter& p = d_->Painter(*this);
    QPen pen(color, 1.0);
    // A cosmetic pen keeps its width whatever the painter's scale.
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(QPointF(units::ToPixels(x1), units::ToPixels(y1)),
               QPointF(units::ToPixels(x2), units::ToPixels(y2)));
    // The pen stays at the stroke's end, so a caller that goes on with text has to set its
    // position again.
    d_->x = x2;
    d_->y = y2;
    update();
}

// Gives the width of the widest line: for "ab\rcde", the wider of "ab" and "cde". A trailing
// carriage return adds an empty last line, which can't widen the result.
float PictureBox::TextWidth(std::u16string_view text) {
    const QStringView all = ToQStringView(text);
    double widest = 0;
    for (qsizetype from = 0;;) {
        const qsizetype cr = all.indexOf(u'\r', from);
        widest = std::max(widest, d_->Advance(all.sliced(from, (cr < 0 ? all.size() : cr) - from)));
        if (cr < 0) break;
        from = cr + 1;
    }
    return units::ToTwips(widest);
}

float PictureBox::TextWidth(const QString& text) {
    return TextWidth(ToU16View(text));
}

float PictureBox::TextHeight(std::u16string_view text) {
    // An empty text still counts as one line, and "a\rb" as two.
    const auto lines = std::count(text.begin(), text.end(), u'\r') + 1;
    return static_cast<float>(d_->LineHeight() * static_cast<double>(lines));
}

float PictureBox::TextHeight(const QString& text) {
    return TextHeight(ToU16View(text));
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

std::u16string PictureBox::FontName() const {
    return d_->fontName.toStdU16String();
}
void PictureBox::SetFontName(std::u16string_view name) {
    if (ToQStringView(name) != d_->fontName) SetFontName(ToQStringView(name).toString());
}
void PictureBox::SetFontName(const QString& name) {
    if (name == d_->fontName) return;
    // Keeps the name as asked for. Font() looks up the installed family separately, so FontName
    // returns what was set even when a substitute is drawn.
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
SurfaceColor PictureBox::ForeColor() const {
    return ToSurfaceColor(d_->fore);
}
void PictureBox::SetForeColor(SurfaceColor color) {
    d_->fore = ToQColor(color);
}
void PictureBox::SetForeColor(const QColor& color) {
    // No cache depends on the colour, as Print sets it on the painter for each piece; what is
    // already drawn keeps its own.
    d_->fore = color;
}
bool PictureBox::AutoRedraw() const {
    return d_->autoRedraw;
}
void PictureBox::SetAutoRedraw(bool on) {
    // Only the flag changes: Print and Line paint into the kept picture whatever its value.
    d_->autoRedraw = on;
}

void PictureBox::paintEvent(QPaintEvent*) {
    // The painter has to be finished before its picture is read below.
    d_->EndPainting();
    d_->Fit(size(), devicePixelRatioF());
    QPainter p(this);
    p.fillRect(rect(), d_->back);
    p.drawImage(QPointF(0, 0), d_->image());
}

void PictureBox::resizeEvent(QResizeEvent*) {
    d_->Fit(size(), devicePixelRatioF());
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
    // A held key sends repeated releases; they are swallowed so that the handler runs only for the
    // real one.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    if (onKeyUp) onKeyUp(VirtualKey(*event), ShiftCode(event->modifiers()));
    // Accepted even without a handler, so the release doesn't go on to the parent widget.
    event->accept();
}
