#pragma once
// The window's controls as designed: their captions, colours, tips, borders, fonts of
// the picture boxes, places and sizes, and which start hidden; and the binding of every
// control event to the handler of the same name. A host builds its own controls (in
// the order that stacks them), sets the base's pointers to them, then applies these,
// then adds what only its platform has (a face for the window buttons' symbols, the
// focus policy, the names a screen reader reads). Plain C++.
#include <string_view>

#include "base/rgb.h"

class FigureControl;
class FormBase;
class FormLayout;

namespace form_design {

struct Rect {
    float left, top, width, height;
};

// The window's own design place and size, in 1/1440 inch.
inline constexpr Rect kWindow{1200, 1965, 8280, 5895};

// The tip of the selector labels 2 to 8.
inline constexpr std::u16string_view kSolutionTip =
    u" Pour avoir une solution : essaie `Ctrl+Fin\u00B4";

// Figure k (1..8): every figure at the same place, the first one shown.
void PlaceFigure(FigureControl& figure, int k);

// Gives the controls of the window's base their design values. `windowText` is the
// host's colour of window text (the desktop's is the system's).
void Apply(FormBase& form, RgbColor windowText);

// Binds each control's events to the window's handlers of the same names.
void BindEvents(FormLayout& form);

}  // namespace form_design
