// A long pupil session of random actions on the shown window, from a fixed seed:
// label clicks, validations with random answers, S.O.S., keys with random
// modifiers, window buttons, resizes, pointer moves and random construction lines.
// After every action the progress rules must hold.
#include <gtest/gtest.h>

#include <QTest>
#include <iostream>
#include <random>
#include <sstream>

#include "activities/texts.h"
#include "window_fixture.h"

using namespace activities_test;

namespace {

const QColor kNeutral{240, 240, 240};
const QColor kHover{200, 204, 255};
const QColor kPending{255, 192, 192};
const QColor kCompleted{192, 255, 192};

bool Same(const QColor& a, const QColor& b) {
    return a.rgb() == b.rgb();
}

const std::vector<std::string> kLines{
    "C image de A par la rotation de centre B et d'angle 90 (degré)",
    "D image de B par la rotation de centre C et d'angle 90 (degré)",
    "D image de B par la rotation de centre A et d'angle -90 (degré)",
    "C image de A par la rotation de centre D et d'angle 60 (degré)",
    "C image de B par la rotation de centre A et d'angle 60 (degré)",
    "E image de C par la rotation de centre D et d'angle 108 (degré)",
    "E image de B par la rotation de centre A et d'angle 108 (degré)",
    "C image de A par la rotation de centre O et d'angle 75 (degré)",
    "M point libre",
    "Segment [AB]",
    "",
};

const Qt::Key kKeys[] = {Qt::Key_End, Qt::Key_End, Qt::Key_Home, Qt::Key_A,
                         Qt::Key_D,   Qt::Key_I,   Qt::Key_R,    Qt::Key_Escape};

class RandomSession : public Window {
  public:
    explicit RandomSession(unsigned seed) : rng(seed) {
        form->activateWindow();
        (void)QTest::qWaitForWindowExposed(form.get());
        for (int k = 1; k <= 8; ++k) {
            F(k).reflect = true;
            initialFore[k] = Label(k).ForeColor();
            completed[k] = Same(Label(k).BackColor(), kCompleted);
        }
        assistance = form->AssistanceUsed;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // One random action; returns what it did, for the failure message.
    std::string Act() {
        std::ostringstream what;
        const int k = form->CurrentActivity;
        switch (Pick(9)) {
            case 0: {
                const int label = Pick(8);
                what << "click label " << label + 1;
                QTest::mouseClick(form->LblNumAct[label], Qt::LeftButton);
                break;
            }
            case 1: {
                const std::int16_t answers[] = {0, 1, 1, 53, 2, -1};
                F(k).defaultAnswer = answers[Pick(6)];
                what << "validate " << k << " answering " << F(k).defaultAnswer;
                if (form->CmdTest->isVisible()) QTest::mouseClick(form->CmdTest, Qt::LeftButton);
                break;
            }
            case 2:
                what << "S.O.S. " << k;
                if (form->Label1->isVisible()) QTest::mouseClick(form->Label1, Qt::LeftButton);
                break;
            case 3: {
                const Qt::Key key = kKeys[Pick(8)];
                Qt::KeyboardModifiers mods;
                if (Pick(2)) mods |= Qt::ControlModifier;
                if (Pick(4) == 0) mods |= Qt::ShiftModifier;
                if (Pick(4) == 0) mods |= Qt::AltModifier;
                if (Pick(4) == 0) mods |= Qt::KeypadModifier;
                what << "key " << key << " modifiers " << mods.toInt();
                QTest::keyClick(form->PictTab, key, mods);
                break;
            }
            case 4: {
                const float width = 6000.0f + static_cast<float>(Pick(13200));
                const float height = 5000.0f + static_cast<float>(Pick(10000));
                what << "resize " << width << " x " << height;
                form->SetWinWidth(width);
                form->SetWinHeight(height);
                break;
            }
            case 5:
                if (Pick(2)) {
                    what << "enlarge or restore";
                    QTest::mouseClick(form->CommandAgrandir, Qt::LeftButton);
                } else {
                    what << "reduce, then back";
                    QTest::mouseClick(form->CommandRéduire, Qt::LeftButton);
                    form->SetWindowState(Form1::vbNormal);
                }
                break;
            case 6: {
                QWidget* targets[] = {form->LblNumAct[Pick(8)], form->Label1, form->CmdTest,
                                      static_cast<QWidget*>(form->Frame1), form.get()};
                QWidget* target = targets[Pick(5)];
                what << "pointer over " << target->metaObject()->className();
                if (target->isVisible()) QTest::mouseMove(target);
                break;
            }
            case 7: {
                const std::string& line = kLines[Pick(static_cast<int>(kLines.size()))];
                what << "construct '" << line << "' in " << k;
                F(k).ApplyFigureLines(line);
                break;
            }
            default: {
                const std::int16_t index = static_cast<std::int16_t>(Pick(8));
                what << "pointer handler over label " << index + 1;
                form->LblNumAct_MouseMove(index, 0, 0, 0, 0);
                break;
            }
        }
        return what.str();
    }

    // The progress rules; empty when they hold.
    std::string Broken() {
        std::ostringstream out;
        for (int k = 1; k <= 8; ++k) {
            const VbLabel& label = Label(k);
            const bool done = Same(label.BackColor(), kCompleted);
            if (completed[k] && !done) out << "activity " << k << " lost its completion; ";
            completed[k] = completed[k] || done;
            if (form->AssistanceUsed[k - 1] < assistance[k - 1])
                out << "assistance of " << k << " went down; ";
            const QColor back = label.BackColor();
            if (!Same(back, kNeutral) && !Same(back, kHover) && !Same(back, kPending) && !done)
                out << "label " << k << " background " << back.name().toStdString() << "; ";
            const QColor fore = label.ForeColor();
            if (!Same(fore, QColor(0, 0, 64)) && !Same(fore, QColor(0, 0, 255)) &&
                !Same(fore, QColor(255, 0, 0)) && !Same(fore, initialFore[k]))
                out << "label " << k << " text colour " << fore.name().toStdString() << "; ";
        }
        assistance = form->AssistanceUsed;

        const int k = form->CurrentActivity;
        const bool done = completed[k];
        if (done && form->CmdTest->isVisibleTo(form.get()))
            out << "validation button on a completed activity; ";
        if (!done && !form->CmdTest->isVisibleTo(form.get()))
            out << "no validation button on an open activity; ";
        const QString hypo = Joined(form->PictHypo);
        QString title;
        if (k == 1)
            title = QString::fromUtf8("$S$BRotations$S : présentation$N");
        else if (!done && k == 7 && form->AssistanceUsed[6] == 1)
            title = QString::fromUtf8(
                "!$S$BConstruction d'un décagone régulier à partir de son centre$N$S");
        else
            title = QString::fromUtf8(activities::TaskTitle(k));
        if (!hypo.startsWith(Drawn(title, true)))
            out << "instructions of another view: " << hypo.left(60).toStdString();
        if (Joined(form->PictDonc).isEmpty() == done)
            out << "summary box does not match the view; ";
        return out.str();
    }

    std::mt19937 rng;
    std::array<QColor, 9> initialFore;
    std::array<bool, 9> completed{};
    std::array<std::int16_t, 8> assistance{};
};

}  // namespace

TEST(RandomSession, ProgressRulesHoldAfterEveryAction) {
    // Ten sessions of 300 actions each: completion only moves forward, so shorter
    // sessions spend more of their time among open activities.
    int done = 0, sos = 0, solutions = 0;
    for (unsigned seed = 20261231u; seed < 20261241u; ++seed) {
        SCOPED_TRACE(seed);
        RandomSession s(seed);
        ASSERT_EQ(s.Broken(), "");
        for (int step = 0; step < 300; ++step) {
            const std::string what = s.Act();
            const std::string broken = s.Broken();
            ASSERT_EQ(broken, "") << "after step " << step << ": " << what;
        }
        for (int k = 2; k <= 8; ++k) {
            done += s.completed[k];
            sos += s.form->AssistanceUsed[k - 1] == 1;
            solutions += s.form->AssistanceUsed[k - 1] == 2;
        }
    }
    // The walk went through the roads that matter: validations, S.O.S. and solutions.
    std::cerr << done << " completed, " << sos << " S.O.S., " << solutions << " solutions of 70\n";
    EXPECT_GT(done - solutions, 5);
    EXPECT_GT(sos, 5);
    EXPECT_GT(solutions, 5);
}
