#pragma once
// The picture a picture box retains: an image at the widget's device pixel ratio and
// 96 dots per inch, which follows the widget's size at once (also while the widget is
// hidden, which gets its resize event only when shown), keeping what fits, and the
// painter kept open on it between drawing calls, since opening one per character
// costs more than the drawing itself.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <optional>

class RetainedImage {
  public:
    // A new image of `logical` pixels at `dpr`, filled with `fill`.
    static QImage Make(QSize logical, qreal dpr, const QColor& fill);
    // The device fonts are measured on: a tiny image at 96 dots per inch.
    static const QImage& MeasureDevice();

    // Resizes to the widget's size, new parts in `back`.
    void Fit(QSize logical, qreal dpr, const QColor& back);
    // The open painter, opened with `font` when it was closed.
    QPainter& Painter(QSize logical, qreal dpr, const QColor& back, const QFont& font);
    bool Painting() const { return painter_.has_value(); }
    QPainter* OpenPainter() { return painter_ ? &*painter_ : nullptr; }
    // Closes the painter: before the image is shown, filled or replaced.
    void EndPainting() { painter_.reset(); }

    QImage& Image() { return image_; }

  private:
    QImage image_;
    std::optional<QPainter> painter_;
};
