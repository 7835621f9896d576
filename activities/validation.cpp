// Validation of the pupil's construction: each pupil point is compared with the
// hidden prepared point where the right answer lies.
#include <initializer_list>
#include <string>

#include "activities/form_activities.h"
#include "activities/helpers.h"
#include "figure/engine/lines.h"

using namespace activities;

namespace {

// One millionth of the frame's unit.
constexpr double kTolerance = 1;

std::string Equal(const char* pupil, const char* prepared) {
    return kfig::EqualityTest(pupil, prepared, kTolerance);
}
std::string Exists(const char* prepared) {
    return kfig::ExistenceTest(prepared, kTolerance);
}

// Activities 4 to 8 take 53 as holding.
std::int16_t Holding53(std::int16_t r) {
    // Maps 53 to 0 and passes other codes through, so a 53 adds nothing to a sum of results, while
    // a 7 stays 7 and rejects.
    return r == 53 ? 0 : r;
}

// The results are added up in 16 bits, as the figure returns them; the figure's
// failure codes are small and positive, so no sum of failures comes back to 0.
bool AllHold(std::initializer_list<std::int16_t> results) {
    std::int16_t sum = 0;
    // The addition is done in int, so the cast brings it back to 16 bits at each step. Results 0,
    // 0, 53, 0 give 53, which is not accepted.
    for (std::int16_t r : results) sum = static_cast<std::int16_t>(sum + r);
    return sum == 0;
}

}  // namespace

void FormActivities::CmdTest_Click() {
    const int k = CurrentActivity;
    // Keeps both indexings in range: Figure is indexed by k itself, LblNumAct and AssistanceUsed
    // by k - 1.
    if (k < 1 || k > 8) return;
    FigureControl& fig = *Figure[k];

    // Hidden before the tests run; below, only the refusal branch shows it again.
    CmdTest->SetVisible(false);
    PictTab->SetFocus();
    Refresh();
    fig.SetSavedFigureText(fig.FigureText());

    auto test = [&fig](const std::string& line) { return fig.EvaluateTest(line); };
    bool accepted = false;
    switch (k) {
        case 2:
        case 3: {
            // No 53 rule here: 53 rejects.
            const std::int16_t r1 = test(Exists("S"));
            const std::int16_t r2 = test(Exists("T"));
            const std::int16_t r3 = test(Equal("C", "S"));
            const std::int16_t r4 = test(Equal("D", "T"));
            accepted = AllHold({r1, r2, r3, r4});
            break;
        }
        case 4:
        case 6: {
            std::int16_t r1 = Holding53(test(Equal("C", "S")));
            std::int16_t r2;
            // C decides which of the two prepared answers applies, and D is then held to that same
            // answer: C on S with D on V is refused.
            if (r1 == 0) {
                r2 = test(Equal("D", "T"));
                AlternateAnswer = 0;
            } else {
                // Overwrites the failure against S, which would otherwise stay in the sum and
                // refuse the second answer.
                r1 = Holding53(test(Equal("C", "U")));
                r2 = test(Equal("D", "V"));
                AlternateAnswer = -1;
            }
            accepted = AllHold({r1, Holding53(r2)});
            break;
        }
        case 5: {
            std::int16_t r = test(Equal("C", "S"));
            if (r == 0 || r == 53) {
                AlternateAnswer = 0;
            } else {
                r = test(Equal("C", "T"));
                // Set as soon as the first answer fails, before knowing whether the second one
                // holds.
                AlternateAnswer = -1;
            }
            accepted = r == 0 || r == 53;
            break;
        }
        case 7: {
            // One running sum over nine existence tests: a single missing vertex leaves it
            // nonzero.
            std::int16_t sum = 0;
            for (const char* vertex : {"b", "c", "d", "e", "f", "g", "h", "k", "l"})
                sum = static_cast<std::int16_t>(sum + Holding53(test(Exists(vertex))));
            accepted = sum == 0;
            break;
        }
        case 8: {
            // Names differ by case: capitals are the pupil's points, small letters the prepared
            // ones.
            std::int16_t r1 = Holding53(test(Equal("C", "c")));
            std::int16_t r2, r3;
            if (r1 == 0) {
                r2 = test(Equal("D", "d"));
                r3 = test(Equal("E", "e"));
                AlternateAnswer = 0;
            } else {
                r1 = Holding53(test(Equal("C", "f")));
                r2 = test(Equal("D", "g"));
                r3 = test(Equal("E", "h"));
                AlternateAnswer = -1;
            }
            // r1 was already mapped when the branch was chosen; r2 and r3 are mapped here for both
            // answers.
            accepted = AllHold({r1, Holding53(r2), Holding53(r3)});
            break;
        }
        // Activity 1 has no test, so accepted stays false and it takes the refusal branch.
        default:
            break;
    }

    if (accepted) {
        LabelControl* label = LblNumAct[k - 1];
        label->SetBackColor(kCompleted);
        label->SetToolTipText(u"");
        if (AssistanceUsed[k - 1] != 0) label->SetForeColor(kSosAsked);
        CompleteExo();
        ChargeExo();
    } else {
        CmdTest->SetCaption(Q(kValiderANouveau));
        fig.SetTag(kValiderANouveau);
        CmdTest->SetVisible(true);
    }
}
