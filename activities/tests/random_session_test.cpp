// Long pupil sessions of random actions on the shown window, from fixed seeds:
// label clicks, validations, S.O.S., keys with random modifiers, window buttons,
// resizes and pointer moves; over recording figures that answer at random, and over
// the real figures with drags, the figure's keys and its tools fed random inputs.
// After every action the progress rules must hold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <iostream>
#include <random>
#include <sstream>

#include "activities/texts.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/tool_host.h"
#include "testsupport/random_sessions.h"
#include "window_fixture.h"

using namespace activities_test;

namespace {

// The four backgrounds a selector label may show between two actions; Rules::Broken() reports any
// other. kCompleted is also the one sign by which Rules knows that an activity is done.
constexpr RgbColor kNeutral{240, 240, 240};
constexpr RgbColor kHover{200, 204, 255};
constexpr RgbColor kPending{255, 192, 192};
constexpr RgbColor kCompleted{192, 255, 192};

bool Same(RgbColor a, RgbColor b) {
    return a == b;
}

// Definition lines for the recording figures, drawn without regard to the current activity, so
// that right, wrong, unfitting and empty constructions all come up. The draw uses size(), so
// entries can be added freely.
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

// Typed into a tool's input field and followed by Return. The draw is a literal Pick(12), which
// must follow the length of this array. The empty entry sends Return alone.
const char* const kInputs[] = {"A", "B", "C", "O", "A1", "75", "-135", "90", "OA", "X1", "", "Z$"};

// Key_End stands twice, so it comes up in 2 draws of 8; with Ctrl it is the key that completes the
// current activity. The draw is a literal Pick(8), to be kept equal to the length.
const Qt::Key kKeys[] = {Qt::Key_End, Qt::Key_End, Qt::Key_Home, Qt::Key_A,
                         Qt::Key_D,   Qt::Key_I,   Qt::Key_R,    Qt::Key_Escape};

// The rules of the pupil's progress, checked between actions.
class Rules {
  public:
    // Takes the starting state as the baseline, so it must be built after the form is loaded and
    // before the first action. The arrays here count activities from 1, the form's LblNumAct and
    // AssistanceUsed from 0, hence the k - 1.
    explicit Rules(Form1& form) : form_(form) {
        for (int k = 1; k <= 8; ++k) {
            initialFore_[k] = form.Widgets.LblNumAct[k - 1]->ForeColor();
            completed[k] = Same(form.Widgets.LblNumAct[k - 1]->BackColor(), kCompleted);
        }
        assistance_ = form.AssistanceUsed;
    }

    // Empty when they hold.
    std::string Broken() {
        // Each call compares with the previous one and then moves the baseline on, so it has to
        // run after every action. All broken rules are gathered in one string, which lets a single
        // failure show everything that went wrong together.
        std::ostringstream out;
        for (int k = 1; k <= 8; ++k) {
            const VbLabel& label = *form_.Widgets.LblNumAct[k - 1];
            const bool done = Same(label.BackColor(), kCompleted);
            // A completed label must keep its colour even under the pointer: the hover colour on
            // it would count as a lost completion. The flag below latches, so a label that went
            // back to neutral is reported again on each later call.
            if (completed[k] && !done) out << "activity " << k << " lost its completion; ";
            completed[k] = completed[k] || done;
            if (form_.AssistanceUsed[k - 1] < assistance_[k - 1])
                out << "assistance of " << k << " went down; ";
            const RgbColor back = label.BackColor();
            if (!Same(back, kNeutral) && !Same(back, kHover) && !Same(back, kPending) && !done)
                out << "label " << k << " background " << ToQColor(back).name().toStdString()
                    << "; ";
            // Three text colours are common to the labels; the fourth permitted one is the label's
            // own colour at the start, which may differ from label to label.
            const RgbColor fore = label.ForeColor();
            if (!Same(fore, RgbColor{0, 0, 64}) && !Same(fore, RgbColor{0, 0, 255}) &&
                !Same(fore, RgbColor{255, 0, 0}) && !Same(fore, initialFore_[k]))
                out << "label " << k << " text colour " << ToQColor(fore).name().toStdString()
                    << "; ";
        }
        // Stored after the loop, so that a level going 0, 1, 2 passes and 2, 1 is reported once,
        // at the step where it fell.
        assistance_ = form_.AssistanceUsed;

        const int k = form_.CurrentActivity;
        const bool done = completed[k];
        // isVisibleTo asks whether the button would show if the form did, so the answer doesn't
        // depend on the window itself being hidden at that moment.
        const bool button = form_.Widgets.CmdTest->isVisibleTo(&form_);
        if (done && button) out << "validation button on a completed activity; ";
        if (!done && !button) out << "no validation button on an open activity; ";
        QString title;
        // The instructions must open with the title that fits the state. Activity 7 has a second
        // title while it is open at assistance level 1; at level 0 or 2, or once completed, it is
        // held to TaskTitle(7) like the others.
        if (k == 1)
            title = QString::fromUtf8("$S$BRotations$S : présentation$N");
        else if (!done && k == 7 && form_.AssistanceUsed[6] == 1)
            title = QString::fromUtf8(
                "!$S$BConstruction d'un décagone régulier à partir de son centre$N$S");
        else
            title = QString::fromUtf8(activities::TaskTitle(k));
        const QString hypo = Joined(form_.Widgets.PictHypo);
        if (!hypo.startsWith(Drawn(title, true)))
            out << "instructions of another view: " << hypo.left(60).toStdString() << "; ";
        // The summary must have text exactly when the current activity is done: empty and done
        // fails, and so does filled and not done.
        if (Joined(form_.Widgets.PictDonc).isEmpty() == done)
            out << "summary box does not match the view; ";
        return out.str();
    }

    // Indexed by activity number, 1 to 8; element 0 belongs to no activity. Public because Tally
    // reads it at the end of a session.
    std::array<bool, 9> completed{};

  private:
    Form1& form_;
    std::array<RgbColor, 9> initialFore_;
    // Levels seen at the last check, indexed like AssistanceUsed: activity k is at k - 1.
    std::array<std::int16_t, 8> assistance_{};
};

// The actions any pupil can take on the window itself.
class Walker {
  public:
    Walker(Form1& form, unsigned seed) : rng(seed), form_(form) {}

    // Gives 0 to n - 1. n must be at least 1, since the distribution has no valid range otherwise;
    // callers guard lists and sizes that can be empty. Each draw advances the shared generator, so
    // adding or removing one changes everything that a seed does afterwards.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // One random action on the window's own controls; returns what it did.
    std::string WindowAction() {
        // Seven equally likely actions. The text names what was attempted: "validate 3" is
        // returned even when the button was hidden and no click was sent.
        std::ostringstream what;
        switch (Pick(7)) {
            case 0: {
                const int label = Pick(8);
                what << "click label " << label + 1;
                QTest::mouseClick(form_.Widgets.LblNumAct[label], Qt::LeftButton);
                break;
            }
            case 1:
                what << "validate " << form_.CurrentActivity;
                if (form_.Widgets.CmdTest->isVisible())
                    QTest::mouseClick(form_.Widgets.CmdTest, Qt::LeftButton);
                break;
            case 2:
                what << "S.O.S. " << form_.CurrentActivity;
                if (form_.Widgets.Label1->isVisible())
                    QTest::mouseClick(form_.Widgets.Label1, Qt::LeftButton);
                break;
            case 3: {
                const Qt::Key key = kKeys[Pick(8)];
                Qt::KeyboardModifiers mods;
                // Ctrl comes in half of the draws, the other modifiers in a quarter each and
                // independently, so plain Ctrl+End and its mixtures with Shift, Alt and the keypad
                // flag all occur. The key goes straight to PictTab, wherever the focus is.
                if (Pick(2)) mods |= Qt::ControlModifier;
                if (Pick(4) == 0) mods |= Qt::ShiftModifier;
                if (Pick(4) == 0) mods |= Qt::AltModifier;
                if (Pick(4) == 0) mods |= Qt::KeypadModifier;
                what << "key " << key << " modifiers " << mods.toInt();
                QTest::keyClick(form_.Widgets.PictTab, key, mods);
                break;
            }
            case 4: {
                // Widths run from 6000 to 19199 and heights from 5000 to 14999, which stays below
                // the 19200 x 15360 screen given to the form in the test with real figures.
                const float width = 6000.0f + static_cast<float>(Pick(13200));
                const float height = 5000.0f + static_cast<float>(Pick(10000));
                what << "resize " << width << " x " << height;
                form_.SetWinWidth(width);
                form_.SetWinHeight(height);
                break;
            }
            case 5:
                if (Pick(2)) {
                    what << "enlarge or restore";
                    QTest::mouseClick(form_.Widgets.CommandAgrandir, Qt::LeftButton);
                } else {
                    what << "reduce, then back";
                    QTest::mouseClick(form_.Widgets.CommandRéduire, Qt::LeftButton);
                    // Restored at once, so that the check and the following actions don't meet a
                    // reduced window.
                    form_.SetWindowState(Form1::vbNormal);
                }
                break;
            default: {
                // The label is drawn while the array is built, so this case always uses two draws,
                // even when the target turns out to be another widget.
                QWidget* targets[] = {form_.Widgets.LblNumAct[Pick(8)], form_.Widgets.Label1,
                                      form_.Widgets.CmdTest,
                                      static_cast<QWidget*>(form_.Widgets.Frame1), &form_};
                QWidget* target = targets[Pick(5)];
                what << "pointer over " << target->metaObject()->className();
                if (target->isVisible()) QTest::mouseMove(target);
                break;
            }
        }
        return what.str();
    }

    std::mt19937 rng;

  private:
    Form1& form_;
};

// End states summed over sessions. An activity counts in sos or in solutions by its final level,
// not in both, while done counts completions however they were reached.
struct Tally {
    int done = 0, sos = 0, solutions = 0;
    void Add(const Form1& form, const Rules& rules) {
        // Activity 1 is the presentation and is left out, which is why the totals are printed out
        // of 7 per seed.
        for (int k = 2; k <= 8; ++k) {
            done += rules.completed[k];
            sos += form.AssistanceUsed[k - 1] == 1;
            solutions += form.AssistanceUsed[k - 1] == 2;
        }
    }
};

// Every enabled tool of a figure's menu strip.
void Leaves(const QList<QAction*>& actions, std::vector<QAction*>& out) {
    // Goes down into submenus and adds to `out` without clearing it. A disabled submenu is skipped
    // with everything below it.
    for (QAction* a : actions) {
        if (!a->isEnabled() || a->isSeparator()) continue;
        if (a->menu())
            Leaves(a->menu()->actions(), out);
        else
            out.push_back(a);
    }
}

}  // namespace

TEST(RandomSession, ProgressRulesHoldOverRecordingFigures) {
    // Ten sessions of 300 actions each: completion only moves forward, so shorter
    // sessions spend more of their time among open activities.
    Tally tally;
    const auto seeds = static_cast<unsigned>(ktest::RandomSeeds(10));
    const int steps = ktest::RandomSteps(300);
    for (unsigned seed = 20261231u; seed < 20261231u + seeds; ++seed) {
        // A failure shows the seed here and the step in the assertion's message, which together
        // locate the action to replay.
        SCOPED_TRACE(seed);
        Window w;
        w.form->activateWindow();
        (void)QTest::qWaitForWindowExposed(w.form.get());
        for (int k = 1; k <= 8; ++k) w.F(k).reflect = true;
        Rules rules(*w.form);
        Walker walk(*w.form, seed);
        // Checked before the first step, so that a later failure is due to an action and not to
        // the starting state.
        ASSERT_EQ(rules.Broken(), "");
        for (int step = 0; step < steps; ++step) {
            // Fetched anew at each step, because the window action of the step before may have
            // changed the activity.
            RecordingFigure& f = w.Current();
            std::string what;
            switch (walk.Pick(3)) {
                case 0: {
                    const std::int16_t answers[] = {0, 1, 1, 53, 2, -1};
                    f.defaultAnswer = answers[walk.Pick(6)];
                    what = "figure answers " + std::to_string(f.defaultAnswer);
                    break;
                }
                case 1: {
                    const std::string& line = kLines[walk.Pick(static_cast<int>(kLines.size()))];
                    what = "construct '" + line + "'";
                    f.ApplyFigureLines(line);
                    break;
                }
                default: {
                    const auto index = static_cast<std::int16_t>(walk.Pick(8));
                    what = "pointer handler over label " + std::to_string(index + 1);
                    // The handler is called directly with a 0-based index, without a pointer
                    // event, so it runs whatever the label's visibility or place.
                    w.form->LblNumAct_MouseMove(index, 0, 0, 0, 0);
                    break;
                }
            }
            // Each step pairs one of the three acts above with a window action, and the rules are
            // checked once after both.
            what += "; " + walk.WindowAction();
            ASSERT_EQ(rules.Broken(), "") << "after step " << step << ": " << what;
        }
        tally.Add(*w.form, rules);
    }
    // The walk went through the roads that matter: validations, S.O.S. and solutions.
    std::cerr << tally.done << " completed, " << tally.sos << " S.O.S., " << tally.solutions
              << " solutions of " << 7 * seeds << "\n";
    if (seeds >= 10 && steps >= 300) {  // shorter runs (by the environment) may not
        // Completions without the shown solution: 20 done with 8 solutions leaves 12, which
        // passes.
        EXPECT_GT(tally.done - tally.solutions, 5);
        EXPECT_GT(tally.sos, 5);
        EXPECT_GT(tally.solutions, 5);
    }
}

TEST(RandomSession, ProgressRulesHoldOverTheRealFigures) {
    Tally tally;
    const auto seeds = static_cast<unsigned>(ktest::RandomSeeds(8));
    const int steps = ktest::RandomSteps(300);
    for (unsigned seed = 7u; seed < 7u + seeds; ++seed) {
        SCOPED_TRACE(seed);
        Form1 form({}, ScreenSize{19200, 15360});
        // Replaced by an empty function before loading, so that a call to it has no effect on the
        // test process.
        form.EndProgram = [] {};
        form.Form_Load();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        Rules rules(form);
        Walker walk(form, seed);
        ASSERT_EQ(rules.Broken(), "");
        for (int step = 0; step < steps; ++step) {
            const int k = form.CurrentActivity;
            // The same figure seen in two ways: as a widget that receives the events and as a
            // ToolHost that gives the engine and the coordinates.
            auto* view = dynamic_cast<QWidget*>(form.Figure[k].get());
            auto* host = dynamic_cast<ToolHost*>(form.Figure[k].get());
            ASSERT_TRUE(view && host);
            // Half of the time aims at an existing named point, so that drags and tools really hit
            // objects. With no names, or a name without a position, it falls back to a random
            // pixel; max(1, ...) keeps Pick valid for a view of zero size.
            auto somewhere = [&] {
                if (walk.Pick(2)) {
                    const auto names = host->Engine().UsableNames();
                    if (!names.empty()) {
                        const auto at = host->Engine().PointOf(
                            names[walk.Pick(static_cast<int>(names.size()))]);
                        if (at) return kview::ToQt(host->ToWidget(*at)).toPoint();
                    }
                }
                return QPoint(walk.Pick(std::max(1, view->width())),
                              walk.Pick(std::max(1, view->height())));
            };
            std::ostringstream what;
            switch (walk.Pick(4)) {
                case 0: {
                    const QPoint from = somewhere(), to = somewhere();
                    what << "drag in figure " << k;
                    QTest::mousePress(view, Qt::LeftButton, {}, from);
                    // Passes through the midpoint, so that the view sees a movement on the way:
                    // from (10, 20) to (50, 40) it goes by (30, 30).
                    QTest::mouseMove(view, (from + to) / 2);
                    QTest::mouseMove(view, to);
                    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
                    break;
                }
                case 1: {
                    const Qt::Key keys[] = {Qt::Key_A, Qt::Key_D, Qt::Key_I, Qt::Key_R, Qt::Key_Z};
                    const Qt::Key key = keys[walk.Pick(5)];
                    what << "figure key " << key;
                    QTest::mouseClick(view, Qt::LeftButton, {}, somewhere());
                    // Pick(4) is non-zero three times in four, so the plain key is the common case
                    // and Ctrl the rare one.
                    QTest::keyClick(view, key, walk.Pick(4) ? Qt::NoModifier : Qt::ControlModifier);
                    break;
                }
                case 2: {
                    // A tool of the figure's menu, fed a few random clicks and texts.
                    QTest::mouseClick(view, Qt::LeftButton, {},
                                      QPoint(view->width() - 4, view->height() - 4));
                    std::vector<QAction*> tools;
                    if (auto* strip = view->findChild<QMenuBar*>()) Leaves(strip->actions(), tools);
                    // Leaves the switch, not the step: the rules are still checked, with an empty
                    // description.
                    if (tools.empty()) break;
                    QAction* tool = tools[walk.Pick(static_cast<int>(tools.size()))];
                    what << "tool '" << tool->text().toStdString() << "' in " << k;
                    // Starts the tool without opening the menu; the events are then processed
                    // before an input field is looked for.
                    tool->trigger();
                    QApplication::processEvents();
                    for (int i = walk.Pick(6); i > 0; --i) {
                        // Looked up again at each turn, since the previous text or click may have
                        // closed the field or shown another. If several are visible, the last one
                        // found is used.
                        QLineEdit* input = nullptr;
                        for (QLineEdit* e : view->findChildren<QLineEdit*>())
                            if (e->isVisible()) input = e;
                        if (input && walk.Pick(2)) {
                            input->clear();
                            QTest::keyClicks(input, QString::fromUtf8(kInputs[walk.Pick(12)]));
                            QTest::keyClick(input, Qt::Key_Return);
                        } else {
                            QTest::mouseClick(view, Qt::LeftButton, {}, somewhere());
                        }
                    }
                    // In two cases of three the tool is left as the inputs left it, so later
                    // actions also run over a tool in mid-use.
                    if (walk.Pick(3) == 0) QTest::keyClick(view, Qt::Key_Escape);
                    break;
                }
                default:
                    what << walk.WindowAction();
                    break;
            }
            ASSERT_EQ(rules.Broken(), "") << "after step " << step << ": " << what.str();
        }
        tally.Add(form, rules);
    }
    std::cerr << tally.done << " completed, " << tally.sos << " S.O.S., " << tally.solutions
              << " solutions of " << 7 * seeds << "\n";
    // Asks for less than the test above: one S.O.S. or solution in all the sessions is enough, and
    // completions by random construction are not required.
    if (seeds >= 8 && steps >= 300) {
        EXPECT_GT(tally.sos + tally.solutions, 0);
    }
}
