#pragma once
// The picture-box operations the markup renderers draw through (text/markup, plain
// C++) and their conversions at the Qt edge: a UTF-16 text is a QString's own code
// units, so a view converts both ways without copying; a colour goes as its RGB.
#include <QColor>
#include <QString>
#include <QStringView>
#include <string_view>

#include "text/markup/surface.h"

inline QStringView ToQStringView(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string_view ToU16View(QStringView text) {
    return std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size()));
}
inline QColor ToQColor(SurfaceColor c) {
    return QColor(c.r, c.g, c.b);
}
inline SurfaceColor ToSurfaceColor(const QColor& c) {
    const QRgb rgb = c.rgb();
    return {static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
            static_cast<std::uint8_t>(qBlue(rgb))};
}
