#pragma once
// Small pieces shared by the activities' procedures: the label colours that carry
// each activity's progress, and the calls to the two renderers, which may change
// the text they are given and so get a fresh copy each time.
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

#include "base/colors.h"
#include "form/controls.h"
#include "text/picture_box.h"
#include "text/renderers.h"

namespace activities {

using colors::kCompleted;
using colors::kHover;
using colors::kNeutral;
using colors::kNoAssistance;
using colors::kPending;
using colors::kSolutionAsked;
using colors::kSosAsked;
inline const QColor kLabel1Hover{149, 157, 255};

inline bool SameColor(const QColor& a, const QColor& b) {
    return colors::Same(a, b);
}

// The completed background is the only record that an activity is completed.
inline bool IsCompleted(const VbLabel* label) {
    return SameColor(label->BackColor(), kCompleted);
}

inline QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline std::string U(const QString& text) {
    return text.toStdString();
}

inline constexpr char16_t kCR = u'\r';

inline void Consigne(PictureBox* box, QString text, std::int16_t reprise) {
    EcritConsigne(*box, text, reprise);
}
inline void Résumé(PictureBox* box, QString text, std::int16_t reprise) {
    EcritRésumé(*box, text, reprise);
}

// The validation caption kept in a figure's Tag.
inline constexpr const char* kValider = "Valider la réponse";
inline constexpr const char* kValiderANouveau = "Valider à nouveau la réponse";

}  // namespace activities
