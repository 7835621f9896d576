#pragma once
// What a screen reader reads of the window, the same for every host: the name of each
// activity ("Activité 4 : Construction d'un carré"), its state as its selector label
// shows it by colour ("terminée, S.O.S. demandé"), the keyboard sink's description, and
// the names of the boxes that only show something. Plain C++.
#include <string>
#include <string_view>

class FormBase;

namespace accessible {

inline constexpr std::u16string_view kInstructionName = u"Consigne";  // PictHypo
inline constexpr std::u16string_view kSummaryName = u"Résumé";        // PictDonc
inline constexpr std::u16string_view kLogoName = u"Logo kv 2005";     // PictLogo

// The title of activity k (1..8), without its markup.
std::u16string ActivityTitle(int k);
// "Activité N : <title>".
std::u16string ActivityName(int k);
// The state of activity k: "terminée", "réponse à revoir", "S.O.S. demandé", "solution
// demandée", joined by ", "; empty when none holds, or for no activity.
std::u16string ActivityState(const FormBase& form, int k);
// The keyboard sink's description: the current activity's state, else what the sink
// offers.
std::u16string SinkDescription(const FormBase& form);

}  // namespace accessible
