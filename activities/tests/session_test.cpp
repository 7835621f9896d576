// Pupil sessions through the shown window, with real clicks and key presses
// (Qt Test); the figures are recording stand-ins that answer the tests as told,
// and the pupil's construction is given as the definition lines it leaves.
#include <gtest/gtest.h>

#include <QTest>

#include "window_fixture.h"

using namespace activities_test;

namespace {

constexpr RgbColor kCompleted{192, 255, 192};
constexpr RgbColor kPending{255, 192, 192};
constexpr RgbColor kBlue{0, 0, 255};
constexpr RgbColor kRed{255, 0, 0};

bool Same(RgbColor a, RgbColor b) {
    return a == b;
}

class Session : public Window {
  public:
    Session() {
        form->activateWindow();
        (void)QTest::qWaitForWindowExposed(form.get());
    }
    void ClickLabel(int k) { QTest::mouseClick(form->Widgets.LblNumAct[k - 1], Qt::LeftButton); }
    void ClickValidate() { QTest::mouseClick(form->Widgets.CmdTest, Qt::LeftButton); }
    void ClickSos() { QTest::mouseClick(form->Widgets.Label1, Qt::LeftButton); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods) {
        QTest::keyClick(form->Widgets.PictTab, key, mods);
    }
    bool Shows(QWidget* w) const { return w->isVisibleTo(form.get()); }
};

// A right construction of each activity, as the figure lists the pupil's points.
std::vector<std::string> Construction(int k) {
    switch (k) {
        case 2:
            return {"C image de A par la rotation de centre O et d'angle 75 (degré)",
                    "D image de B par la rotation de centre O et d'angle 75 (degré)"};
        case 3:
            return {"C image de A par la rotation de centre O et d'angle -135 (degré)",
                    "D image de B par la rotation de centre O et d'angle -135 (degré)"};
        case 4:
            return {"D image de B par la rotation de centre A et d'angle -90 (degré)",
                    "C image de A par la rotation de centre D et d'angle -90 (degré)"};
        case 5:
            return {"C image de B par la rotation de centre A et d'angle -60 (degré)"};
        case 6:
            return {"C image de A par la rotation de centre B et d'angle 110 (degré)",
                    "D image de B par la rotation de centre A et d'angle -70 (degré)"};
        case 7:
            return {"r rotation de centre O et d'angle 36 (degré)",
                    "A2 image de A1 par la transformation r"};
        case 8:
            return {"E image de B par la rotation de centre A et d'angle -108 (degré)",
                    "D image de A par la rotation de centre E et d'angle -108 (degré)",
                    "C image de E par la rotation de centre D et d'angle -108 (degré)"};
        default:
            return {};
    }
}

// A piece of each conclusion's summary that names the method of that construction.
const char* const kMethodNamed[] = {
    nullptr,
    nullptr,
    "tournant de 75° dans le sens inverse",
    "tournant de 135° dans le sens des aiguilles",
    "B par l'une des deux rotations de 90° autour du point A pour obtenir le point D",
    "B par l'une des deux rotations de 60° autour du point A",
    "A par l'une des deux rotations de 110° autour du point B pour obtenir le point C, puis "
    "l'image D du point B "
    "par la rotation de centre A",
    "rotation de\u00A0(360/n)° autour du point O",
    "trois rotations de 108°",
};

}  // namespace

TEST(Session, EachActivityFromItsLabelToItsConclusion) {
    for (int k = 2; k <= 8; ++k) {
        SCOPED_TRACE(k);
        Session s;
        s.ClickLabel(k);
        ASSERT_EQ(s.form->CurrentActivity, k);
        EXPECT_TRUE(s.form->Widgets.PictTab->hasFocus());
        EXPECT_TRUE(s.Shows(s.form->Widgets.CmdTest));
        EXPECT_EQ(Q(s.form->Widgets.CmdTest->Caption()), QString::fromUtf8("Valider la réponse"));

        // A first try that fails: the button comes back with its new caption.
        RecordingFigure& f = s.F(k);
        f.defaultAnswer = 1;
        s.ClickValidate();
        EXPECT_TRUE(s.Shows(s.form->Widgets.CmdTest));
        EXPECT_EQ(Q(s.form->Widgets.CmdTest->Caption()),
                  QString::fromUtf8("Valider à nouveau la réponse"));

        // Left while the failure is pending, then taken up again.
        s.ClickLabel(k == 2 ? 3 : 2);
        EXPECT_TRUE(Same(s.Label(k).BackColor(), kPending));
        s.ClickLabel(k);
        EXPECT_EQ(Q(s.form->Widgets.CmdTest->Caption()),
                  QString::fromUtf8("Valider à nouveau la réponse"));

        // The right construction.
        f.reflect = true;
        for (const std::string& line : Construction(k)) f.ApplyFigureLines(line);
        f.defaultAnswer = 0;
        s.ClickValidate();
        EXPECT_TRUE(Same(s.Label(k).BackColor(), kCompleted));
        EXPECT_FALSE(s.Shows(s.form->Widgets.CmdTest));
        EXPECT_FALSE(s.Shows(s.form->Widgets.Label1));
        EXPECT_TRUE(s.form->Widgets.PictTab->hasFocus());
        const QString summary = Joined(s.form->Widgets.PictDonc);
        EXPECT_TRUE(summary.contains(Drawn(QString::fromUtf8(kMethodNamed[k]))))
            << summary.toStdString();
        // The pupil's lines are gone (the triangle's C comes back as its record line).
        if (k != 5) {
            for (const std::string& line : Construction(k))
                EXPECT_EQ(f.text.find(line), std::string::npos) << line;
        }

        // Coming back shows the conclusion again, and no button.
        s.ClickLabel(1);
        s.ClickLabel(k);
        EXPECT_FALSE(s.Shows(s.form->Widgets.CmdTest));
        EXPECT_EQ(Joined(s.form->Widgets.PictDonc), summary);
    }
}

TEST(Session, SosThenSolution) {
    Session s;
    s.ClickLabel(7);
    s.ClickSos();
    EXPECT_TRUE(Same(s.Label(7).ForeColor(), kBlue));
    EXPECT_EQ(Q(s.form->Widgets.Label1->Caption()), T(" S.O.S.|demandé"));
    EXPECT_TRUE(s.form->Widgets.PictTab->hasFocus());
    s.Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Same(s.Label(7).ForeColor(), kRed));
    EXPECT_TRUE(Same(s.Label(7).BackColor(), kCompleted));
    EXPECT_EQ(Q(s.form->Widgets.Label1->Caption()), T(" Solution|demandée"));
    EXPECT_TRUE(s.Shows(s.form->Widgets.Label1));
    EXPECT_EQ(s.form->AssistanceUsed[6], 2);
}

TEST(Session, OnlyCtrlEndAsksForTheSolution) {
    Session s;
    s.ClickLabel(5);
    s.Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    s.Key(Qt::Key_End, Qt::NoModifier);
    s.Key(Qt::Key_End, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(Same(s.Label(5).BackColor(), kCompleted));
    EXPECT_EQ(s.form->AssistanceUsed[4], 0);
    // The keypad's End counts too.
    s.Key(Qt::Key_End, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(Same(s.Label(5).BackColor(), kCompleted));
    EXPECT_EQ(s.form->AssistanceUsed[4], 2);
}
