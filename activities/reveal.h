#pragma once
// Finishing a validated figure, the steps every completion shares: a prepared object
// shown with its words, the pupil's own objects cut out of the figure text, further
// construction forbidden. The completion (completion.cpp) and the completions that
// depend on the pupil's method (methods.cpp) both go through these.
#include <string>

class FigureControl;

namespace activities {

// The filled look of a revealed polygon or circle.
inline constexpr const char* kFilled = "couleur RVB(255,255,160), rempli avec la couleur du bord";

// The prepared object `name` shown with the attribute words `words`.
void RevealObject(FigureControl& fig, const std::string& name, const std::string& words);

// Cuts out what lies between the line that ends with `startMarker` and the first
// `endMarker` (the pupil's objects); without both, in their order, keeps it whole.
void TrimFigure(FigureControl& fig, const std::string& startMarker, const std::string& endMarker);

// Nothing more to build; the figure text as it now stands is saved.
void CloseCompletion(FigureControl& fig);

}  // namespace activities
