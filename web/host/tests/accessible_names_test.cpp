// What screen readers are told of each activity, on the window without a platform.
#include "web/host/accessible_names.h"

#include <gtest/gtest.h>

#include <memory>

#include "testsupport/headless_window.h"
#include "testsupport/recording_figure.h"

namespace {

using webhost::ActivityName;
using webhost::ActivityState;

TEST(AccessibleNames, AnActivityIsNamedAfterItsTitle) {
    EXPECT_EQ(ActivityName(1), "Activité 1 : Rotations : présentation");
    EXPECT_EQ(ActivityName(4), "Activité 4 : Construction d'un carré");
    EXPECT_EQ(ActivityName(7),
              "Activité 7 : Construction d'un polygone régulier à partir de son centre");
    // The spaces on both sides of the dropped "&" stay, hence two in the result, while those at
    // the ends are trimmed.
    EXPECT_EQ(webhost::PlainMarkup("!$S$B Titre$N$S & suite_^ "), "Titre  suite");
}

// One window is carried through all the steps, so each expectation depends on the clicks and keys
// before it.
TEST(AccessibleNames, AnActivitysStateFollowsThePupil) {
    headless::Window w([](int) { return std::make_unique<RecordingFigure>(); }, {20490, 11520});
    w.Form_Load();
    EXPECT_EQ(ActivityState(w, 1), "terminée");  // the presentation is done once shown
    EXPECT_EQ(ActivityState(w, 4), "");
    // The labels count from 0 and ActivityState from 1, so index 3 is activity 4.
    w.LblNumAct_Click(3);
    w.Label1_Click();  // S.O.S.
    EXPECT_EQ(ActivityState(w, 4), "S.O.S. demandé");
    // Setting the label's colour alone is enough to change the state told, and the S.O.S. is still
    // listed after it.
    w.LblNumAct[3]->SetBackColor(colors::kPending);
    EXPECT_EQ(ActivityState(w, 4), "réponse à revoir, S.O.S. demandé");
    w.PictTab_KeyUp(35, 2);  // Ctrl+End: the solution
    // Once the solution is shown, its wording replaces both earlier parts.
    EXPECT_EQ(ActivityState(w, 4), "terminée, solution demandée");
    // No activity has the number 0, and the answer is an empty text.
    EXPECT_EQ(ActivityState(w, 0), "");
}

}  // namespace
