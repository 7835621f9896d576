/*
 * Builds the French texts that describe an activity to a screen reader: its name, from the task
 * title stripped of markup codes, and its state, read from the form's label colour, figure tag and
 * assistance record.
 */
#include "accessible_names.h"

#include "activities/texts.h"
#include "base/colors.h"
#include "form/form_base.h"

namespace webhost {

// A $ drops itself and the character after it, while &, _ and ^ drop only themselves; a ! is a
// code only as the very first character. So "!x_1 &y" gives "x1 y".
std::string PlainMarkup(std::string_view markup) {
    std::string out;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        if (c == '$') {
            ++i;
            continue;
        }
        if ((c == '!' && i == 0) || c == '&' || c == '_' || c == '^') continue;
        out += c;
    }
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(" \t\r\n");
    return out.substr(first, last - first + 1);
}

std::string ActivityName(int k) {
    const std::string title =
        k == 1 ? std::string("Rotations : présentation") : PlainMarkup(activities::TaskTitle(k));
    return "Activité " + std::to_string(k) + " : " + title;
}

std::string ActivityState(const FormBase& form, int k) {
    if (k < 1 || k > 8) return {};
    std::string parts;
    auto add = [&](const char* part) {
        if (!parts.empty()) parts += ", ";
        parts += part;
    };
    // Activities count from 1: the label and assistance arrays start at 0, but Figure is indexed
    // by k itself.
    const LabelControl* label = form.LblNumAct[k - 1];
    const FigureControl* figure = form.Figure[k].get();
    if (label->BackColor() == colors::kCompleted)
        add("terminée");
    else if (label->BackColor() == colors::kPending ||
             (figure && figure->Tag().find("nouveau") != std::string::npos))
        add("réponse à revoir");
    const std::int16_t used = form.AssistanceUsed[k - 1];
    if (used == 1) add("S.O.S. demandé");
    if (used == 2) add("solution demandée");
    return parts;
}

}  // namespace webhost
