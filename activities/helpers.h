#pragma once
// Small pieces shared by the activities' procedures: the label colours that carry
// each activity's progress, and the calls to the two renderers, which may change
// the text they are given and so get a fresh copy each time.
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

#include "app/controls.h"
#include "text/picture_box.h"
#include "text/renderers.h"

namespace activities {

inline const QColor kNeutral{240, 240, 240};
inline const QColor kHover{200, 204, 255};
inline const QColor kPending{255, 192, 192};
inline const QColor kCompleted{192, 255, 192};
inline const QColor kNoAssistance{0, 0, 64};
inline const QColor kSosAsked{0, 0, 255};
inline const QColor kSolutionAsked{255, 0, 0};
inline const QColor kLabel1Hover{149, 157, 255};

// Colours compare by their RGB value alone, whatever the colour's spec.
inline bool SameColor(const QColor& a, const QColor& b) {
    return a.rgb() == b.rgb();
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
