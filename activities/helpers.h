#pragma once
// Small pieces shared by the activities' procedures: the label colours that carry
// each activity's progress, the texts' conversion to the controls' UTF-16, and the
// calls to the two renderers, which may change the text they are given and so get a
// fresh copy each time.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/colors.h"
#include "base/utf16.h"
#include "form/control.h"
#include "text/markup/renderers.h"

namespace activities {

using colors::kCompleted;
using colors::kHover;
using colors::kNeutral;
using colors::kNoAssistance;
using colors::kPending;
using colors::kSolutionAsked;
using colors::kSosAsked;
inline constexpr RgbColor kLabel1Hover{149, 157, 255};

inline bool SameColor(RgbColor a, RgbColor b) {
    return colors::Same(a, b);
}

// The completed background is the only record that an activity is completed.
inline bool IsCompleted(const LabelControl* label) {
    return SameColor(label->BackColor(), kCompleted);
}

// A text of the sources (UTF-8) as the controls show it, and back.
inline std::u16string Q(std::string_view utf8) {
    return Utf16(utf8);
}
inline std::string U(std::u16string_view text) {
    return Utf8(text);
}

inline constexpr char16_t kCR = u'\r';

inline void Consigne(PictureControl* box, std::u16string text, std::int16_t reprise) {
    EcritConsigne(*box, text, reprise);
}
inline void Résumé(PictureControl* box, std::u16string text, std::int16_t reprise) {
    EcritRésumé(*box, text, reprise);
}

// The validation caption kept in a figure's Tag.
inline constexpr const char* kValider = "Valider la réponse";
inline constexpr const char* kValiderANouveau = "Valider à nouveau la réponse";

}  // namespace activities
