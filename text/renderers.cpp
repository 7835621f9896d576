/*
 * Lends the renderers a UTF-16 copy of the caller's text and writes back what they leave.
 */
#include "renderers.h"

#include <string>

namespace {

template <class Render>
void WithU16(QString& text, Render render) {
    std::u16string t(ToU16View(text));
    render(t);
    // A text the renderer left whole is not assigned again.
    if (ToQStringView(t) != text) text = QString::fromStdU16String(t);
}

}  // namespace

void EcritConsigne(PictureSurface& PictHypo, QString& hypo, std::int16_t Reprise) {
    WithU16(hypo, [&](std::u16string& t) { EcritConsigne(PictHypo, t, Reprise); });
}

void EcritRésumé(PictureSurface& PictDonc, QString& conclusion, std::int16_t Reprise) {
    WithU16(conclusion, [&](std::u16string& t) { EcritRésumé(PictDonc, t, Reprise); });
}
