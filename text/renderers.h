#pragma once
// The two markup renderers: the instruction box's and the summary box's.
#include <QString>
#include <cstdint>

#include "surface.h"

// Draws `hypo` into the instruction box. Reprise 0: a new text in a cleared box;
// any other value: a continuation at the pen.
void EcritConsigne(PictureSurface& PictHypo, QString& hypo, std::int16_t Reprise);

// Draws `conclusion` into the summary box, whose style carries over between calls.
void EcritRésumé(PictureSurface& PictDonc, QString& conclusion, std::int16_t Reprise);
