/*
 * Draws shapes and text through a QPainter, and writes simple opaque lines and fills straight into
 * the pixels when the painter's target is a suitable 32-bit image. The constructor settles this
 * once from the painter's state at that moment, so transform and clip must be set before the
 * canvas is made and changed afterwards through the canvas. Direct drawing uses the raster's own
 * clip and leaves the painter behind; before the painter draws, SyncPainter replays the saves and
 * clips it missed. Text is shaped and measured through a cache of faces that several canvases can
 * share. A picture is an image with its own painter and canvas, open between Begin and End, which
 * can later be copied onto another canvas.
 */
#include "figure/view/qt/qt_canvas.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <string>
#include <unordered_map>

namespace kview {

// An empty family stands for the interface font and returns it as it is: the size, bold and italic
// of `font` are then ignored.
QFont ToQtFont(const Font& font, const QFont& interfaceFont) {
    if (font.family.empty()) return interfaceFont;
    QFont f(QString::fromStdString(font.family));
    f.setPixelSize(font.pixel_size);
    if (font.bold) f.setBold(true);
    if (font.italic) f.setItalic(true);
    return f;
}

// --- Measures.

struct QtTextMeasure::Face {
    Face(const Font& f, QFont q) : font(f), qfont(std::move(q)), metrics(qfont) {}
    Font font;
    QFont qfont;
    // Built from qfont in the constructor, so it must stay declared after it: members are
    // initialised in the order of their declaration.
    QFontMetricsF metrics;
    // Advance widths by UTF-8 text, filled by Advance.
    std::unordered_map<std::string, double> widths;
    // A text's glyphs as shaped once, placed from its baseline's left end at (0, 0).
    std::unordered_map<std::string, QList<QGlyphRun>> glyphs;
};

namespace {
// A figure has a few dozen names; a dragged value writes a new text at each step.
constexpr std::size_t kMaxKeptWidths = 4096;
}  // namespace

QtTextMeasure::QtTextMeasure(QFont interfaceFont) : interface_font_(std::move(interfaceFont)) {}
// Defined here because Face is complete only in this file, and destroying the owned faces needs
// the complete type.
QtTextMeasure::~QtTextMeasure() = default;

// Finds the face by a linear search, or adds it. Each face is allocated on its own, so a returned
// reference stays good when the list grows. The const methods write these caches without a lock,
// so two threads must not use one measure at the same time.
const QtTextMeasure::Face& QtTextMeasure::FaceOf(const Font& font) const {
    for (const auto& face : faces_)
        if (face->font == font) return *face;
    faces_.push_back(std::make_unique<Face>(font, ToQtFont(font, interface_font_)));
    return *faces_.back();
}

const QFont& QtTextMeasure::QtFont(const Font& font) const {
    return FaceOf(font).qfont;
}

// Returns the cached runs of a text, shaping it at its first use. The reference lasts until the
// cache is cleared, which a later call with a new text can do, so use it before asking for
// another.
const QList<QGlyphRun>& QtTextMeasure::Glyphs(const Font& font, std::string_view utf8) const {
    // The faces are made as non-const objects, so writing through the cast is allowed; it touches
    // just the cache.
    auto& face = const_cast<Face&>(FaceOf(font));
    const std::string key(utf8);
    if (const auto it = face.glyphs.find(key); it != face.glyphs.end()) return it->second;
    QTextLayout layout(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                       face.qfont);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // The layout measures positions from the top of the line. Taking off the ascent puts the
    // baseline at y = 0: with an ascent of 12, a glyph at y = 12 moves to 0 and can be drawn at
    // the baseline point itself.
    const double ascent = line.isValid() ? line.ascent() : 0.0;
    for (QGlyphRun& run : runs) {
        QList<QPointF> at = run.positions();
        for (QPointF& p : at) p.ry() -= ascent;
        run.setPositions(at);
    }
    // Cleared before the insertion, never after it, so that the entry returned below survives.
    if (face.glyphs.size() >= kMaxKeptWidths) face.glyphs.clear();
    return face.glyphs.emplace(key, std::move(runs)).first->second;
}

FontMetrics QtTextMeasure::Metrics(const Font& font) const {
    const Face& face = FaceOf(font);
    return {face.metrics.ascent(), face.metrics.descent()};
}

// Keeps a width for each text, so repeated layout of the same names does not measure them again.
// The cache is bounded in the same way as the glyphs.
double QtTextMeasure::Advance(const Font& font, std::string_view utf8) const {
    auto& face = const_cast<Face&>(FaceOf(font));
    const std::string key(utf8);
    if (const auto it = face.widths.find(key); it != face.widths.end()) return it->second;
    const double width = face.metrics.horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (face.widths.size() >= kMaxKeptWidths) face.widths.clear();
    face.widths.emplace(key, width);
    return width;
}

const QtTextMeasure& SharedTextMeasure() {
    // Never destroyed: fonts must not be released after the application is gone.
    static const QtTextMeasure* const measure = new QtTextMeasure();
    return *measure;
}

namespace {

// `n` pixels set to `value`, in whole aligned vectors.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void SetPixelsAvx2(std::uint32_t* p, std::size_t n,
                                                   std::uint32_t value) {
    // A vector holds 8 pixels, so a shorter run has no room for the two unaligned stores below,
    // which would write outside it.
    if (n < 8) {
        while (n-- > 0) *p++ = value;
        return;
    }
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    std::uint32_t* const end = p + n;
    // An unaligned vector at each end, aligned ones between.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    // Covers the up to 7 pixels that the aligned loops leave at the end. It may overlap them,
    // which does no harm as the value is the same.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
    // The first 32-byte boundary after p, at most 8 pixels on, so the first unaligned store has
    // covered all before it. With p at address 100, q is 132 rounded down to 128, and that store
    // wrote bytes 100 to 131.
    auto* q = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 32) &
                                               ~std::uintptr_t{31});
    for (; q + 32 <= end; q += 32) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(q + 8), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(q + 16), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(q + 24), v);
    }
    for (; q + 8 <= end; q += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
}

// Writes single pixels until p is on a 16-byte boundary, as the aligned stores demand; pixels are
// 4 bytes, so this takes at most 3 steps. The last 0 to 3 pixels are again written singly.
void SetPixelsSse2(std::uint32_t* p, std::size_t n, std::uint32_t value) {
    while (n > 0 && (reinterpret_cast<std::uintptr_t>(p) & 15) != 0) {
        *p++ = value;
        --n;
    }
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; n >= 16; n -= 16, p += 16) {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
    for (; n >= 4; n -= 4, p += 4) _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
    while (n-- > 0) *p++ = value;
}

void SetPixels(std::uint32_t* p, std::size_t n, std::uint32_t value) {
    // Asked of the processor once. The AVX2 version may run only after this test, while SSE2 is
    // part of every x86-64 processor.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        SetPixelsAvx2(p, n, value);
    else
        SetPixelsSse2(p, n, value);
}
#else
void SetPixels(std::uint32_t* p, std::size_t n, std::uint32_t value) {
    std::fill_n(p, n, value);
}
#endif

// The most fills painted with a background in one pass.
constexpr std::size_t kFillsAtOnce = 8;

// An opaque colour's pixel, the same in RGB32 and in premultiplied ARGB32.
std::uint32_t OpaquePixel(Color c) {
    // The colour's own alpha is ignored, so callers check for 255 first. Red 255, green 128, blue
    // 0 gives 0xFFFF8000.
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           std::uint32_t{c.b};
}

}  // namespace

// --- The canvas.

QtCanvas::QtCanvas(QPainter& painter, double devicePixelRatio, const QtTextMeasure* measure)
    : painter_(painter),
      dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      measure_(measure),
      interface_font_(painter.font()),
      // Glyphs drawn as shaped before make the same pixels; a picture file keeps texts.
      shaped_glyphs_(painter.paintEngine() &&
                     painter.paintEngine()->type() == QPaintEngine::Raster) {
    // A measure passed in is not owned and must outlive the canvas. Without one, the canvas makes
    // its own from the painter's font.
    if (!measure_) {
        own_measure_ = std::make_unique<QtTextMeasure>(painter.font());
        measure_ = own_measure_.get();
    }
    SetUpRaster();
}

QtCanvas::~QtCanvas() = default;

// Decides whether the canvas may write pixels itself. Each early return leaves raster_ empty, and
// then all drawing goes through the painter. The scale, offset, clip and pixel address are read
// once here and not refreshed.
void QtCanvas::SetUpRaster() {
    antialiasing_ = painter_.testRenderHint(QPainter::Antialiasing);
    QPaintEngine* engine = painter_.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return;
    QPaintDevice* device = engine->paintDevice();
    // The device must be known to be an image before the cast below.
    if (!device || device->devType() != QInternal::Image) return;
    auto* image = static_cast<QImage*>(device);
    // Both formats hold one 32-bit word a pixel and agree on opaque colours, which lets the fills
    // store one ready-made value.
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    // Shared pixels would be copied by bits(), away from the painter's.
    if (!image->isDetached()) return;
    // Direct writes replace pixels, which matches the painter only when it draws at full opacity
    // in the normal mode.
    if (painter_.opacity() != 1.0 ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    const QTransform t = painter_.deviceTransform();
    // Accepts a shift and one positive scale for both axes, so rectangles stay upright, circles
    // stay circles and a single factor converts lengths. The negated comparison also turns away a
    // NaN.
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || !(t.m11() > 0)) return;
    // What is repainted: the engine's system clip, in device pixels (none: the whole
    // device), and the clip the painter came with, if any.
    QRegion region = engine->systemClip();
    if (region.isEmpty()) region = QRegion(0, 0, image->width(), image->height());
    if (painter_.hasClipping()) {
        // Known to the pixel only when whole pixels map to whole device pixels.
        const auto whole = [](double v) { return v == std::floor(v); };
        if (!whole(t.m11()) || !whole(t.dx()) || !whole(t.dy())) return;
        region &= t.map(painter_.clipRegion());
    }
    scale_ = t.m11();
    dx_ = t.dx();
    dy_ = t.dy();
    pixels_ = reinterpret_cast<std::uint32_t*>(image->bits());
    // The step from one row to the next, in pixels. It comes from the image's line size and need
    // not equal its width.
    pixels_per_line_ = image->bytesPerLine() / 4;
    raster_.emplace(pixels_, image->bytesPerLine(), image->width(), image->height());
    raster_->SetClip(FromQt(region));
}

// Returns the raster if it can draw this pen, else null: an opaque, flat-capped line one device
// pixel wide, with antialiasing on. A dashed pen passes only if the caller says through `dashes`
// that it handles the pattern itself, as StrokeArc does.
const LineRaster* QtCanvas::RasterFor(const Pen& pen, bool dashes) const {
    if (!raster_ || !antialiasing_ || !pen.device_width || pen.width != 1.0 ||
        (pen.dash > 0 && !dashes) || pen.color.a != 255 || pen.cap != LineCap::Flat)
        return nullptr;
    return &*raster_;
}

// While the canvas draws lines itself, the painter's own state follows only when the
// painter draws: a Save, its clip and its Restore around lines alone cost the painter
// nothing.
void QtCanvas::Save() {
    // painter_saved_ counts the levels the painter has saved too, and never exceeds saved_.size().
    // With a raster the new level stays unknown to the painter until SyncPainter.
    saved_.push_back({raster_ ? raster_->Clip() : std::vector<IntRect>{}, antialiasing_, {}});
    if (!raster_) {
        // Without a raster the painter does all the drawing, so it is saved at once and no clip is
        // ever left pending.
        painter_.save();
        painter_saved_ = saved_.size();
    }
}

void QtCanvas::Restore() {
    // No level of this canvas is open, so the call goes to the painter's own stack.
    if (saved_.empty()) {
        painter_.restore();
        return;
    }
    // The painter is restored only if it had saved this level; otherwise it would lose an outer
    // one. Clips still pending simply go with the level.
    if (painter_saved_ == saved_.size()) {
        painter_.restore();
        --painter_saved_;
    }
    const Saved& was = saved_.back();
    if (raster_) raster_->SetClip(was.clip);
    // SetAntialiasing reaches the painter at once, even when its save is still delayed, so its
    // restore may bring back the wrong hint. Saved while on, turned off, synced, then turned on
    // again: the painter goes back to off although antialiasing_ already agrees, and only the
    // second test sees it.
    if (was.antialiasing != antialiasing_ ||
        painter_.testRenderHint(QPainter::Antialiasing) != was.antialiasing)
        SetAntialiasing(was.antialiasing);
    saved_.pop_back();
}

// Must run before the painter draws. It replays the missing levels from the outermost inwards,
// each a save followed by its clips, so that later restores undo them in step. With two Saves and
// only lines drawn so far, it loops twice; a second call then does nothing.
void QtCanvas::SyncPainter() {
    while (painter_saved_ < saved_.size()) {
        Saved& level = saved_[painter_saved_];
        painter_.save();
        for (const Rect& r : level.pending_clip) painter_.setClipRect(ToQt(r), Qt::IntersectClip);
        level.pending_clip.clear();
        ++painter_saved_;
    }
}

// Sets the painter's hints and the copy that the direct paths test, so antialiasing must be
// changed here and not on the painter.
void QtCanvas::SetAntialiasing(bool on) {
    painter_.setRenderHint(QPainter::Antialiasing, on);
    painter_.setRenderHint(QPainter::TextAntialiasing, on);
    antialiasing_ = on;
}

void QtCanvas::ClipRect(const Rect& rect) {
    // While the painter lacks the current level, the clip waits in it. Setting it on the painter
    // now would put it in an outer level, where it would outlive the Restore.
    if (painter_saved_ < saved_.size())
        saved_.back().pending_clip.push_back(rect);
    else
        painter_.setClipRect(ToQt(rect), Qt::IntersectClip);
    if (!raster_) return;
    // The raster engine clips to the device pixels between the rectangle's edges, each
    // rounded to the nearest pixel boundary.
    const Rect r = rect.Normalized();
    // Halves round up, and the clamp keeps the value within int, as converting a larger double is
    // undefined. At scale 1.5 with no offset, edges 2.3 and 5 become 3.45 and 7.5, so 3 and 8:
    // pixels 3 to 7 remain.
    const auto edge = [](double v) {
        return static_cast<int>(std::clamp(std::floor(v + 0.5), -1e9, 1e9));
    };
    const int x0 = edge(r.left() * scale_ + dx_), x1 = edge(r.right() * scale_ + dx_);
    const int y0 = edge(r.top() * scale_ + dy_), y1 = edge(r.bottom() * scale_ + dy_);
    std::vector<IntRect> clip;
    for (const IntRect& c : raster_->Clip()) {
        const int l = std::max(c.x, x0), t = std::max(c.y, y0);
        const int rt = std::min(c.x + c.width, x1), b = std::min(c.y + c.height, y1);
        // Parts that the new rectangle misses are dropped, so a clip outside them all leaves an
        // empty list.
        if (rt > l && b > t) clip.push_back({l, t, rt - l, b - t});
    }
    raster_->SetClip(clip);
}

void QtCanvas::FillRect(const IntRect& rect, Color color) {
    SyncPainter();
    painter_.fillRect(ToQt(rect), ToQt(color));
}

void QtCanvas::UsePen(const Pen& pen) {
    SyncPainter();
    QPen q(ToQt(pen.color));
    q.setWidthF(pen.width);
    // A cosmetic pen keeps its width in device pixels whatever the painter's scale.
    if (pen.device_width) q.setCosmetic(true);
    switch (pen.cap) {
        case LineCap::Flat:
            q.setCapStyle(Qt::FlatCap);
            break;
        case LineCap::Square:
            q.setCapStyle(Qt::SquareCap);
            break;
        case LineCap::Round:
            q.setCapStyle(Qt::RoundCap);
            break;
    }
    switch (pen.join) {
        case LineJoin::Miter:
            q.setJoinStyle(Qt::MiterJoin);
            break;
        case LineJoin::Bevel:
            q.setJoinStyle(Qt::BevelJoin);
            break;
        case LineJoin::Round:
            q.setJoinStyle(Qt::RoundJoin);
            break;
    }
    // The width test avoids a division by zero; a zero-width pen is drawn solid. A device pen of
    // width 1 with dash 4 and gap 2 at ratio 2 gets {8, 4}, while an ordinary pen of width 2 gets
    // {2, 1}.
    if (pen.dash > 0 && pen.width > 0) {
        // Qt counts a dash pattern in pen widths, a cosmetic pen's width in device pixels.
        const double k = pen.device_width ? dpr_ : 1.0;
        q.setDashPattern({pen.dash * k / pen.width, pen.gap * k / pen.width});
    }
    painter_.setPen(q);
}

void QtCanvas::UseBrush(Color color) {
    SyncPainter();
    painter_.setBrush(ToQt(color));
}

// Fills one buffer that is reused to save allocations, so the result holds until the next call.
const QPolygonF& QtCanvas::Polygon(const Point* points, int count) {
    polygon_.resize(count);
    for (int i = 0; i < count; ++i) polygon_[i] = ToQt(points[i]);
    return polygon_;
}

// The direct path needs no SyncPainter, as the raster has its own clip; the other one syncs inside
// UsePen.
void QtCanvas::StrokeLine(Point a, Point b, const Pen& pen) {
    if (const LineRaster* raster = RasterFor(pen))
        return raster->StrokeSegment(ToDevice(a), ToDevice(b), pen.color);
    UsePen(pen);
    painter_.drawLine(ToQt(a), ToQt(b));
}

void QtCanvas::StrokePolygon(const Point* points, int count, const Pen& pen) {
    if (const LineRaster* raster = RasterFor(pen)) {
        // A negative count would turn into a huge size.
        device_points_.resize(static_cast<std::size_t>(std::max(0, count)));
        for (int i = 0; i < count; ++i) device_points_[i] = ToDevice(points[i]);
        return raster->StrokePolygon(device_points_.data(), count, pen.color);
    }
    UsePen(pen);
    // A brush left from an earlier fill would otherwise colour the inside.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolygon(Polygon(points, count));
}

// The same rounding as in ClipRect matters: with another, a fill clipped here would end a pixel
// away from one clipped by the canvas. Edges that meet give a zero size, not a negative one.
IntRect QtCanvas::DeviceClip(const Rect& rect) const {
    // As ClipRect rounds.
    const Rect r = rect.Normalized();
    const auto edge = [](double v) {
        return static_cast<int>(std::clamp(std::floor(v + 0.5), -1e9, 1e9));
    };
    const int x0 = edge(r.left() * scale_ + dx_), x1 = edge(r.right() * scale_ + dx_);
    const int y0 = edge(r.top() * scale_ + dy_), y1 = edge(r.bottom() * scale_ + dy_);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Besides its answer it leaves the converted points in device_points_, which FillPolygon and
// FillRectAndPolygons read right after it. With fewer than 3 points the buffer is left as it was.
bool QtCanvas::ConvexOnDevice(const Point* points, int count) {
    if (count < 3) return false;
    device_points_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) device_points_[i] = ToDevice(points[i]);
    return IsConvexPolygon(device_points_.data(), count);
}

// The direct path can ignore `rule`, since a convex outline has the same inside under both.
// Translucent, antialiased or non-convex fills go to the painter.
void QtCanvas::FillPolygon(const Point* points, int count, Color color, FillRule rule) {
    // An aliased opaque convex fill: the pixels whose centres it holds, written here.
    if (raster_ && !antialiasing_ && color.a == 255 && ConvexOnDevice(points, count)) {
        double top = device_points_[0].y, bottom = top;
        for (const Point& p : device_points_) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const std::uint32_t pixel = OpaquePixel(color);
        for (const IntRect& c : raster_->Clip()) {
            const double c0 = c.y, c1 = c.y + c.height;
            // The rows that may hold a part of the polygon, cut to the clip while still doubles so
            // that far-off points cannot overflow. From top 3.4 and bottom 7.2 come rows 3 to 8,
            // the end being 9; a row with an empty span is skipped below.
            const int t = static_cast<int>(std::clamp(std::floor(top), c0, c1));
            const int b = static_cast<int>(std::clamp(std::ceil(bottom) + 1, c0, c1));
            if (b <= t) continue;
            ConvexPolygonRows(device_points_.data(), count, t, b, &rows_);
            for (int row = t; row < b; ++row) {
                const RowSpan s = rows_[static_cast<std::size_t>(row - t)];
                const int l = std::max(s.x0, c.x), r = std::min(s.x1, c.x + c.width);
                // The length is passed unsigned, so an empty or reversed span must not get
                // through.
                if (r > l)
                    SetPixels(pixels_ + row * pixels_per_line_ + l, static_cast<std::size_t>(r - l),
                              pixel);
            }
        }
        return;
    }
    SyncPainter();
    painter_.setPen(Qt::NoPen);
    UseBrush(color);
    painter_.drawPolygon(Polygon(points, count),
                         rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtCanvas::StrokeEllipse(const Rect& box, const Pen& pen) {
    // The raster draws circles, so width and height must be equal. A negative size still gives the
    // right centre, and fabs its radius: a width of 20 at scale 2 gives 10 * 2 = 20 device pixels.
    if (const LineRaster* raster = RasterFor(pen); raster && box.width == box.height)
        return raster->StrokeCircle(ToDevice({box.x + box.width / 2, box.y + box.height / 2}),
                                    std::fabs(box.width) / 2 * scale_, pen.color);
    UsePen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(ToQt(box));
}

void QtCanvas::FillEllipse(const Rect& box, Color color) {
    SyncPainter();
    painter_.setPen(Qt::NoPen);
    UseBrush(color);
    painter_.drawEllipse(ToQt(box));
}

void QtCanvas::StrokeArc(const Rect& box, double startDegrees, double sweepDegrees,
                         const Pen& pen) {
    // Passing true lets dashed pens through, which are told apart below.
    if (const LineRaster* raster = RasterFor(pen, true); raster && box.width == box.height) {
        const Point centre = ToDevice({box.x + box.width / 2, box.y + box.height / 2});
        const double radius = std::fabs(box.width) / 2 * scale_;
        if (!(pen.dash > 0))
            return raster->StrokeArc(centre, radius, startDegrees, sweepDegrees, pen.color);
        // The pattern as the painter lays a one-device-pixel pen's (see UsePen), in
        // device pixels.
        return raster->StrokeDashedArc(centre, radius, startDegrees, sweepDegrees, pen.dash * dpr_,
                                       pen.gap * dpr_, pen.color);
    }
    QPainterPath path;
    // Moves to the arc's start first; otherwise arcTo would join it by a straight line from the
    // path's origin.
    path.arcMoveTo(ToQt(box), startDegrees);
    path.arcTo(ToQt(box), startDegrees, sweepDegrees);
    UsePen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void QtCanvas::DrawText(Point baseline, std::string_view utf8, const Font& font, Color color) {
    SyncPainter();
    painter_.setPen(ToQt(color));
    // The interface font and engines other than the raster one go through drawText. The font is
    // set each time because an earlier text may have left another on the painter.
    if (font.family.empty() || !shaped_glyphs_) {
        painter_.setFont(font.family.empty() ? interface_font_ : measure_->QtFont(font));
        painter_.drawText(ToQt(baseline),
                          QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        return;
    }
    // Shaped once: the glyphs and their places are the same at every paint.
    for (const QGlyphRun& run : measure_->Glyphs(font, utf8))
        painter_.drawGlyphRun(ToQt(baseline), run);
}

std::unique_ptr<Picture> QtCanvas::NewPicture(Size size, double ratio) const {
    // In the format of the pixels it is copied onto (a widget's backing store is often
    // RGB32): the copy is then a plain one, not a conversion of every pixel. The
    // picture is opaque, so both formats hold the same pixels.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (const QPaintEngine* engine = painter_.paintEngine()) {
        const QPaintDevice* device = engine->paintDevice();
        if (device && device->devType() == QInternal::Image &&
            static_cast<const QImage*>(device)->format() == QImage::Format_RGB32)
            format = QImage::Format_RGB32;
    }
    // The picture's measure gets the same interface font, so such texts are measured alike on
    // both.
    return std::make_unique<QtPicture>(size, ratio, measure_->InterfaceFont(), format);
}

// The picture must be a QtPicture, as NewPicture makes; the cast does not check. `area` is in
// logical units, and null draws the whole picture.
void QtCanvas::DrawPicture(const Picture& picture, const IntRect* area) {
    SyncPainter();
    const auto& pic = static_cast<const QtPicture&>(picture);
    painter_.save();
    // Copies the pixels instead of blending them. The save and restore around it matter because
    // later drawing counts on the normal mode.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    if (area) {
        // The source rectangle is in image pixels: at ratio 2, an area at x = 10 of width 20 is
        // read from x = 20, width 40.
        const double d = pic.DevicePixelRatio();
        painter_.drawImage(QRectF(ToQt(*area)), pic.Image(),
                           QRectF(area->x * d, area->y * d, area->width * d, area->height * d));
    } else {
        painter_.drawImage(QPointF(0, 0), pic.Image());
    }
    painter_.restore();
}

// Gives the exact device rectangle, or nothing when a scale or offset is not whole and its edges
// could fall inside pixels. At scale 2 and offset 5, x = 3 and width 4 become 11 and 8.
std::optional<IntRect> QtCanvas::DevicePixels(const IntRect& rect) const {
    const auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < 1e6; };
    if (!raster_ || !whole(scale_) || !whole(dx_) || !whole(dy_)) return std::nullopt;
    const auto s = static_cast<long long>(scale_);
    const long long x = rect.x * s + static_cast<long long>(dx_);
    const long long y = rect.y * s + static_cast<long long>(dy_);
    const long long w = static_cast<long long>(rect.width) * s;
    const long long h = static_cast<long long>(rect.height) * s;
    // Keeps position plus size well inside int, so callers can add them freely.
    constexpr long long limit = 1 << 28;
    if (std::llabs(x) > limit || std::llabs(y) > limit || w > limit || h > limit)
        return std::nullopt;
    return IntRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                   static_cast<int>(h)};
}

// Paints the background and the polygons in one pass and returns true. On false just the
// background is painted, and the caller must still draw the polygons. The direct pass does not
// smooth their edges, whatever the antialiasing setting.
bool QtCanvas::FillRectAndPolygons(const IntRect& rect, Color color,
                                   const std::vector<PolygonFill>& fills) {
    const std::optional<IntRect> device = DevicePixels(rect);
    // The fixed arrays for a row's parts have kFillsAtOnce places, so more fills cannot take this
    // path.
    bool direct = device.has_value() && color.a == 255 && fills.size() <= kFillsAtOnce;
    const int top = device ? device->y : 0, bottom = device ? device->y + device->height : 0;
    if (direct) {
        fill_rows_.resize(fills.size());
        for (std::size_t i = 0; i < fills.size() && direct; ++i) {
            const PolygonFill& f = fills[i];
            const int count = static_cast<int>(f.polygon.size());
            // One unsuitable polygon gives up the direct pass for all of them. No pixel has been
            // written by then, so the plain fill below starts from an untouched target.
            direct = f.color.a == 255 && ConvexOnDevice(f.polygon.data(), count);
            if (!direct) break;
            FillRows& rows = fill_rows_[i];
            // Its own rows of the rectangle's, inside its clip.
            rows.clip = f.clip ? DeviceClip(*f.clip) : *device;
            double y0 = device_points_[0].y, y1 = y0;
            for (const Point& p : device_points_) {
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            const double t = std::max(top, rows.clip.y),
                         b = std::min(bottom, rows.clip.y + rows.clip.height);
            // The upper bound is max(t, b) because clamp needs its bounds in order. With the
            // rectangle's rows 0 to 100 and a clip of 120 to 150, t is 120 and b is 100: both ends
            // become 120 and the fill has no rows.
            rows.top = static_cast<int>(std::clamp(std::floor(y0), t, std::max(t, b)));
            rows.bottom = static_cast<int>(std::clamp(std::ceil(y1) + 1, t, std::max(t, b)));
            // Worked out now, since the next polygon overwrites device_points_.
            ConvexPolygonRows(device_points_.data(), count, rows.top, rows.bottom, &rows.rows);
            rows.pixel = OpaquePixel(f.color);
        }
    }
    if (!direct) {
        FillRect(rect, color);
        return false;
    }
    // Row by row, each pixel written once where the fills' parts of the row do not
    // overlap: the background between them. Where they do, the background and then
    // each part over it, while the row is at hand.
    struct Part {
        int x0, x1;
        std::uint32_t pixel;
    };
    const std::uint32_t background = OpaquePixel(color);
    const std::size_t n = fill_rows_.size();
    for (const IntRect& c : raster_->Clip()) {
        const int l = std::max(c.x, device->x),
                  r = std::min(c.x + c.width, device->x + device->width);
        const int t = std::max(c.y, top), b = std::min(c.y + c.height, bottom);
        if (r <= l || b <= t) continue;
        for (int row = t; row < b; ++row) {
            std::uint32_t* line = pixels_ + row * pixels_per_line_;
            Part parts[kFillsAtOnce];  // in the fills' order
            int m = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const FillRows& f = fill_rows_[k];
                if (row < f.top || row >= f.bottom) continue;
                const RowSpan s = f.rows[static_cast<std::size_t>(row - f.top)];
                // A part must lie in the polygon's span, in the repainted stretch of the row and
                // in the fill's own clip.
                const int x0 = std::max(std::max(s.x0, l), f.clip.x);
                const int x1 = std::min(std::min(s.x1, r), f.clip.x + f.clip.width);
                if (x1 > x0) parts[m++] = {x0, x1, f.pixel};
            }
            // The usual row: background, part, background. In a row from 0 to 100 with a part from
            // 30 to 50, these are 0-30, 30-50 and 50-100. With no part both ends are r, so the
            // first call fills the whole row.
            if (m <= 1) {
                const int x0 = m == 1 ? parts[0].x0 : r, x1 = m == 1 ? parts[0].x1 : r;
                if (x0 > l) SetPixels(line + l, static_cast<std::size_t>(x0 - l), background);
                if (m == 1) SetPixels(line + x0, static_cast<std::size_t>(x1 - x0), parts[0].pixel);
                if (r > x1) SetPixels(line + x1, static_cast<std::size_t>(r - x1), background);
                continue;
            }
            // Left to right, when they do not overlap.
            Part order[kFillsAtOnce];
            bool apart = true;
            // An insertion sort by left edge, enough for at most 8 parts. It fills a separate
            // array because the overlapping case needs `parts` in the fills' order.
            for (int i = 0; i < m; ++i) {
                int j = i;
                for (; j > 0 && order[j - 1].x0 > parts[i].x0; --j) order[j] = order[j - 1];
                order[j] = parts[i];
            }
            // Parts that merely touch count as apart: 10-20 and 20-30 share no pixel, as the right
            // end is exclusive.
            for (int i = 1; i < m; ++i) apart = apart && order[i - 1].x1 <= order[i].x0;
            if (!apart) {
                SetPixels(line + l, static_cast<std::size_t>(r - l), background);
                // In the fills' order, so a later fill covers an earlier one, as if they had been
                // drawn one by one.
                for (int i = 0; i < m; ++i)
                    SetPixels(line + parts[i].x0,
                              static_cast<std::size_t>(parts[i].x1 - parts[i].x0), parts[i].pixel);
                continue;
            }
            // x is the first pixel not yet written; background goes into the gaps between parts
            // and after the last.
            int x = l;
            for (int i = 0; i < m; ++i) {
                if (order[i].x0 > x)
                    SetPixels(line + x, static_cast<std::size_t>(order[i].x0 - x), background);
                SetPixels(line + order[i].x0, static_cast<std::size_t>(order[i].x1 - order[i].x0),
                          order[i].pixel);
                x = order[i].x1;
            }
            if (r > x) SetPixels(line + x, static_cast<std::size_t>(r - x), background);
        }
    }
    return true;
}

// --- The picture.

QtPicture::QtPicture(Size size, double ratio, QFont interfaceFont, QImage::Format format)
    : size_(size),
      dpr_(ratio > 0 ? ratio : 1.0),
      measure_(std::move(interfaceFont)),
      image_(QSize(static_cast<int>(std::lround(size.width * dpr_)),
                   static_cast<int>(std::lround(size.height * dpr_))),
             format) {
    // Lets a painter on the image work in logical units, while the image itself has size times
    // ratio pixels, rounded: 100.4 at ratio 1.5 makes 151.
    image_.setDevicePixelRatio(dpr_);
}

QtPicture::~QtPicture() {
    // The painter must let go of the image before the image is destroyed.
    End();
}

// Starts the picture afresh; an earlier drawing is ended and painted over. The returned canvas
// belongs to the picture and lasts until End or the next Begin.
Canvas& QtPicture::Begin(Color background) {
    End();
    image_.fill(ToQt(background));
    painter_ = std::make_unique<QPainter>(&image_);
    canvas_ = std::make_unique<QtCanvas>(*painter_, dpr_, &measure_);
    // Goes through the canvas, since a new painter starts without antialiasing and the canvas has
    // already copied that state.
    canvas_->SetAntialiasing(true);
    return *canvas_;
}

// The canvas goes first, as it refers to the painter. Calling it again with nothing open does
// nothing.
void QtPicture::End() {
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
}

}  // namespace kview
