#pragma once
// The two markup renderers (text/markup/renderers.h), taking the window's QStrings:
// the text is handed over as UTF-16 and what the renderer takes out of it is taken
// out of the caller's text too.
#include <QString>
#include <cstdint>

#include "surface.h"
#include "text/markup/renderers.h"

// Draws `hypo` into the instruction box. Reprise 0: a new text in a cleared box;
// any other value: a continuation at the pen.
void EcritConsigne(PictureSurface& PictHypo, QString& hypo, std::int16_t Reprise);

// Draws `conclusion` into the summary box, whose style carries over between calls.
void EcritRésumé(PictureSurface& PictDonc, QString& conclusion, std::int16_t Reprise);
