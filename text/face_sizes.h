#pragma once
// One font engine per face for the texts the window draws as glyphs. Qt loads an
// engine for every size of a QFont, and each costs a match in the font configuration
// (its rendering options: hinting, antialiasing), the dearest step of a font's first
// use; the texts the boxes and the activity labels draw come instead from one engine
// per face (family, weight, slant), loaded for the first size asked, and every other
// size is a copy of it at that size with the same rendering options, as QRawFont makes
// it. The font configuration's options are the same at every size of a scalable face.
#include <QChar>
#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <optional>

// The face of `font` at `pixelSize` (fractional sizes too). The face's first size loads
// its engine through `font`; the sizes are kept for the life of the program. Invalid
// below a pixel, and when `font` is below a pixel and its face has no engine yet.
QRawFont FaceAtSize(const QFont& font, qreal pixelSize);

// The font engine's pixel size for `font` on a device of `dpi`: its pixel size when it
// has one, else its point size as the engine rounds it.
int FacePixelSize(const QFont& font, int dpi);

// A position as Qt's text layout keeps it: in 1/64 pixel, cut towards zero.
qreal LayoutPosition(qreal v);

// Whether the face itself measures and draws `c`: not a mark, control, surrogate or
// character of another script, which may come from another face or measure otherwise.
bool FaceOwnCharacter(QChar c);

// The glyph of `c` in `face`, or nothing when the face lacks it or the character is
// not drawn alone as its own glyph (marks, controls, surrogates, other scripts): such
// a character goes through Qt's text layout.
std::optional<quint32> OwnGlyph(const QRawFont& face, QChar c);

// One character as QPainter::drawText(rect, flags, text) draws it on one line in `font`
// (on a device of `dpi`), for the alignments centred and left-and-middle: false, having
// drawn nothing, when the text layout must draw it (another alignment, a decorated or
// spaced font, a character that is not its own glyph).
bool DrawAlignedGlyph(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, QChar c,
                      const QFont& font, int dpi);
