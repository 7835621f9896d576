#include "text/retained_image.h"

#include <algorithm>

#include "text/prefaulted_memory.h"

namespace {

// 96 dots per inch, whatever the screen: the texts are laid out in those metrics.
constexpr int kDotsPerMeter96 = 3780;

// Images from this size on come from the memory prepared ahead, while it lasts (the
// C library maps memory of its own for them too: smaller ones come from its heap).
constexpr qsizetype kPreparedFrom = 128 * 1024;

// An image of `device` pixels, in the memory prepared ahead when it has room for it.
QImage NewImage(QSize device) {
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    const qsizetype bytesPerLine = qsizetype{device.width()} * 4;  // as QImage aligns it
    const qsizetype bytes = bytesPerLine * device.height();
    if (bytes >= kPreparedFrom) {
        if (unsigned char* piece = prefaulted::Take(static_cast<std::size_t>(bytes)))
            return QImage(
                piece, device.width(), device.height(), bytesPerLine, kFormat,
                [](void* data) { prefaulted::GiveBack(static_cast<unsigned char*>(data)); }, piece);
    }
    return QImage(device, kFormat);
}

}  // namespace

QImage RetainedImage::Make(QSize logical, qreal dpr, const QColor& fill) {
    const QSize device(std::max(1, qRound(logical.width() * dpr)),
                       std::max(1, qRound(logical.height() * dpr)));
    QImage image = NewImage(device);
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
