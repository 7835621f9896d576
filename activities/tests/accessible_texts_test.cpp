// What screen readers are told of each activity, on the window without a platform.
#include "activities/accessible_texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "testsupport/headless_window.h"
#include "testsupport/recording_figure.h"

namespace {

using accessible::ActivityName;
using accessible::ActivityState;

TEST(AccessibleTexts, AnActivityIsNamedAfterItsTitle) {
    EXPECT_EQ(ActivityName(1), u"Activité 1 : Rotations : présentation");
    EXPECT_EQ(ActivityName(4), u"Activité 4 : Construction d'un carré");
    EXPECT_EQ(ActivityName(7),
              u"Activité 7 : Construction d'un polygone régulier à partir de son centre");
}

TEST(AccessibleTexts, AnActivitysStateFollowsThePupil) {
    headless::Window w([](int) { return std::make_unique<RecordingFigure>(); }, {20490, 11520});
    w.Form_Load();
    EXPECT_EQ(ActivityState(w, 1), u"terminée");  // the presentation is done once shown
    EXPECT_EQ(ActivityState(w, 4), u"");
    // The sink tells the current activity's state, else what it offers.
    EXPECT_EQ(accessible::SinkDescription(w), u"terminée");
    w.LblNumAct_Click(1);
    EXPECT_EQ(accessible::SinkDescription(w), u"Ctrl+Fin : la solution");
    w.LblNumAct_Click(3);
    w.Label1_Click();  // S.O.S.
    EXPECT_EQ(ActivityState(w, 4), u"S.O.S. demandé");
    w.LblNumAct[3]->SetBackColor(colors::kPending);
    EXPECT_EQ(ActivityState(w, 4), u"réponse à revoir, S.O.S. demandé");
    w.PictTab_KeyUp(35, 2);  // Ctrl+End: the solution
    EXPECT_EQ(ActivityState(w, 4), u"terminée, solution demandée");
    EXPECT_EQ(ActivityState(w, 0), u"");
}

}  // namespace
