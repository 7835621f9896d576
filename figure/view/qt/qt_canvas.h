#pragma once
// The figure view's canvas (figure/view/canvas.h) over a QPainter, the text measures
// of Qt's font engine, and the conversions between the view's plain types and Qt's.
// Each call sets the painter's pen, brush and font it needs, so the pixels are those
// of the same QPainter calls made directly; but the figure's own lines (opaque, one
// device pixel, antialiased, solid) are drawn by a LineRaster straight into
// the pixels when the painter paints an image of 32-bit pixels on the raster engine
// under a transform of scale and translation only, its clip known to the pixel. The
// canvas is then the painter's only user while it lives: what it does not set itself
// (transform, opacity, composition) stays as it found it.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "figure/view/canvas.h"
#include "figure/view/line_raster.h"
#include "figure/view/polygon_rows.h"

class QPainter;

namespace kview {

inline QPointF ToQt(Point p) {
    return {p.x, p.y};
}
inline QRectF ToQt(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline QRect ToQt(const IntRect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline QColor ToQt(Color c) {
    return QColor(c.r, c.g, c.b, c.a);
}
inline Point FromQt(QPointF p) {
    return {p.x(), p.y()};
}
inline IntRect FromQt(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
inline std::vector<IntRect> FromQt(const QRegion& region) {
    std::vector<IntRect> rects;
    for (const QRect& r : region) rects.push_back(FromQt(r));
    return rects;
}
inline Size FromQt(QSizeF s) {
    return {s.width(), s.height()};
}
inline Color FromQt(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.alpha())};
}

// The QFont of a Font; the empty family is `interfaceFont`.
QFont ToQtFont(const Font& font, const QFont& interfaceFont = QFont());

// Measures with Qt's font engine at no paint device (pixel-sized faces measure the
// same on every screen). Keeps the faces it was asked for, and the widths of the
// texts it measured, from one call to the next.
class QtTextMeasure : public TextMeasure {
  public:
    explicit QtTextMeasure(QFont interfaceFont = QFont());
    ~QtTextMeasure() override;
    FontMetrics Metrics(const Font& font) const override;
    double Advance(const Font& font, std::string_view utf8) const override;
    const QFont& QtFont(const Font& font) const;
    const QFont& InterfaceFont() const { return interface_font_; }
    const QList<QGlyphRun>& Glyphs(const Font& font, std::string_view utf8) const;

  private:
    struct Face;
    const Face& FaceOf(const Font& font) const;
    QFont interface_font_;
    mutable std::vector<std::unique_ptr<Face>> faces_;
};

// One measure for every figure of the program, made on first use (a QGuiApplication
// must be running) and kept to the end: the names' faces and widths are shared.
const QtTextMeasure& SharedTextMeasure();

class QtCanvas : public Canvas {
  public:
    // Draws with `painter`, whose device has `devicePixelRatio` device pixels a logical
    // pixel; measures with `measure` (one of its own when null). The host's own face
    // (Font{}) is the painter's font as it is now (its widget's).
    QtCanvas(QPainter& painter, double devicePixelRatio, const QtTextMeasure* measure = nullptr);
    ~QtCanvas() override;

    FontMetrics Metrics(const Font& font) const override { return measure_->Metrics(font); }
    double Advance(const Font& font, std::string_view utf8) const override {
        return measure_->Advance(font, utf8);
    }
    double DevicePixelRatio() const override { return dpr_; }
    void Save() override;
    void Restore() override;
    void SetAntialiasing(bool on) override;
    void ClipRect(const Rect& rect) override;
    void FillRect(const IntRect& rect, Color color) override;
    void StrokeLine(Point a, Point b, const Pen& pen) override;
    void StrokePolygon(const Point* points, int count, const Pen& pen) override;
    void FillPolygon(const Point* points, int count, Color color, FillRule rule) override;
    void StrokeEllipse(const Rect& box, const Pen& pen) override;
    void FillEllipse(const Rect& box, Color color) override;
    void StrokeArc(const Rect& box, double startDegrees, double sweepDegrees,
                   const Pen& pen) override;
    void DrawText(Point baseline, std::string_view utf8, const Font& font, Color color) override;
    std::unique_ptr<Picture> NewPicture(Size size, double ratio) const override;
    void DrawPicture(const Picture& picture, const IntRect* area) override;
    bool FillRectAndPolygons(const IntRect& rect, Color color,
                             const std::vector<PolygonFill>& fills) override;

    // Whether the figure's one-device-pixel lines go straight into the device's pixels
    // (for tests).
    bool DrawsLinesDirectly() const { return raster_.has_value(); }

  private:
    struct Saved {
        std::vector<IntRect> clip;  // the line raster's, given back by Restore
        bool antialiasing;
        std::vector<Rect> pending_clip;  // ClipRect's not yet given to the painter
    };
    void SetUpRaster();
    // The painter's state brought up to the canvas's (its saves and clips), before it
    // draws.
    void SyncPainter();
    // The line raster, when it draws what `pen` strokes; `dashes`: a dashed pen too,
    // for a shape whose dashes the raster lays itself.
    const LineRaster* RasterFor(const Pen& pen, bool dashes = false) const;
    Point ToDevice(Point p) const { return {p.x * scale_ + dx_, p.y * scale_ + dy_}; }
    void UsePen(const Pen& pen);
    void UseBrush(Color color);
    const QPolygonF& Polygon(const Point* points, int count);
    // The device pixels between the edges of `rect`, each rounded to the nearest pixel
    // boundary, as the raster engine clips.
    IntRect DeviceClip(const Rect& rect) const;
    // The device pixels of `rect` when the canvas writes them itself: whole device
    // pixels under its transform.
    std::optional<IntRect> DevicePixels(const IntRect& rect) const;
    // `points` in device pixels in device_points_, when they make a convex polygon.
    bool ConvexOnDevice(const Point* points, int count);

    QPainter& painter_;
    double dpr_;
    std::unique_ptr<QtTextMeasure> own_measure_;
    const QtTextMeasure* measure_;
    QPolygonF polygon_;  // kept from call to call: no allocation per polygon
    std::vector<Point> device_points_;
    QFont interface_font_;  // the painter's when the canvas was made (its widget's)
    bool shaped_glyphs_;    // texts drawn from glyphs shaped once (raster devices)
    // Drawing straight into the device's pixels: its transform from logical pixels,
    // the clip in device pixels and the antialiasing switch, followed through Save,
    // Restore and ClipRect.
    std::optional<LineRaster> raster_;
    std::uint32_t* pixels_ = nullptr;  // the device's, while raster_ is set
    std::ptrdiff_t pixels_per_line_ = 0;
    std::vector<RowSpan> rows_;  // a convex fill's pixels, row by row
    struct FillRows {
        int top, bottom;            // the rows it has in the rectangle
        std::vector<RowSpan> rows;  // from top
        IntRect clip;
        std::uint32_t pixel;
    };
    std::vector<FillRows> fill_rows_;
    double scale_ = 1, dx_ = 0, dy_ = 0;
    bool antialiasing_ = false;
    std::vector<Saved> saved_;
    std::size_t painter_saved_ = 0;  // how many of saved_ the painter has saved too
};

// A canvas's picture: a QImage of device pixels.
class QtPicture : public Picture {
  public:
    QtPicture(Size size, double ratio, QFont interfaceFont,
              QImage::Format format = QImage::Format_ARGB32_Premultiplied);
    ~QtPicture() override;
    Canvas& Begin(Color background) override;
    void End() override;
    Size LogicalSize() const override { return size_; }
    double DevicePixelRatio() const override { return dpr_; }
    const QImage& Image() const { return image_; }

  private:
    Size size_;
    double dpr_;
    QtTextMeasure measure_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace kview
