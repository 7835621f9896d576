#include "text/retained_image.h"

#include <algorithm>

namespace {

// 96 dots per inch, whatever the screen: the texts are laid out in those metrics.
constexpr int kDotsPerMeter96 = 3780;

}  // namespace

QImage RetainedImage::Make(QSize logical, qreal dpr, const QColor& fill) {
    const QSize device(std::max(1, qRound(logical.width() * dpr)),
                       std::max(1, qRound(logical.height() * dpr)));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(fill);
    return image;
}

const QImage& RetainedImage::MeasureDevice() {
    static const QImage device = Make(QSize(1, 1), 1.0, Qt::white);
    return device;
}

void RetainedImage::Fit(QSize logical, qreal dpr, const QColor& back) {
    const QSize device(std::max(1, qRound(logical.width() * dpr)),
                       std::max(1, qRound(logical.height() * dpr)));
    if (image_.size() == device && image_.devicePixelRatio() == dpr) return;
    EndPainting();
    const QImage old = image_;
    image_ = Make(logical, dpr, back);
    QPainter p(&image_);
    p.drawImage(QPointF(0, 0), old);
}

QPainter& RetainedImage::Painter(QSize logical, qreal dpr, const QColor& back, const QFont& font) {
    Fit(logical, dpr, back);
    if (!painter_) {
        painter_.emplace(&image_);
        painter_->setFont(font);
    }
    return *painter_;
}
