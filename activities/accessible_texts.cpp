#include "activities/accessible_texts.h"

#include "activities/texts.h"
#include "base/colors.h"
#include "base/utf16.h"
#include "form/form_base.h"
#include "text/markup/plain_text.h"

namespace accessible {

// Turns an activity number and the window's live controls into French phrases to be spoken: the
// name wraps the title, and the sink's description reads the current activity's state, falling
// back to the solution shortcut when that is empty.
std::u16string ActivityTitle(int k) {
    if (k == 1) return u"Rotations : présentation";
    return markup::PlainMarkup(Utf16(activities::TaskTitle(k)));
}

std::u16string ActivityName(int k) {
    return u"Activité " + Utf16(std::to_string(k)) + u" : " + ActivityTitle(k);
}

std::u16string ActivityState(const FormBase& form, int k) {
    if (k < 1 || k > 8) return {};
    std::u16string parts;
    auto add = [&parts](std::u16string_view part) {
        if (!parts.empty()) parts += u", ";
        parts += part;
    };
    const LabelControl* label = form.LblNumAct[k - 1];
    const FigureControl* figure = form.Figure[k].get();
    // The completed colour is tested first, so a completed activity whose Tag still holds
    // "nouveau", as in "Valider à nouveau la réponse", reads as "terminée" and not as an answer to
    // revise.
    if (colors::Same(label->BackColor(), colors::kCompleted))
        add(u"terminée");
    else if (colors::Same(label->BackColor(), colors::kPending) ||
             (figure && figure->Tag().find("nouveau") != std::string::npos))
        add(u"réponse à revoir");
    const std::int16_t used = form.AssistanceUsed[k - 1];
    if (used == 1) add(u"S.O.S. demandé");
    if (used == 2) add(u"solution demandée");
    return parts;
}

std::u16string SinkDescription(const FormBase& form) {
    std::u16string state = ActivityState(form, form.CurrentActivity);
    return state.empty() ? u"Ctrl+Fin : la solution" : state;
}

}  // namespace accessible
