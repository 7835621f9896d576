#pragma once
// The two markup renderers: the instruction box's and the summary box's. Plain C++:
// the texts are UTF-16, as the window holds them (text/renderers.h takes QStrings).
#include <cstdint>
#include <string>

#include "text/markup/surface.h"

// Draws `hypo` into the instruction box. Reprise 0: a new text in a cleared box;
// any other value: a continuation at the pen. A leading "!" or "&" it acts on is
// taken out of `hypo`.
void EcritConsigne(PictureSurface& PictHypo, std::u16string& hypo, std::int16_t Reprise);

// Draws `conclusion` into the summary box, whose style carries over between calls.
void EcritRésumé(PictureSurface& PictDonc, std::u16string& conclusion, std::int16_t Reprise);
