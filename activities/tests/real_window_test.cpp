// Pupil sessions in the program's own window with its real figures, driven by real
// clicks and keys: the selector label, the figure's menu and tools, the validation
// button, S.O.S. and Ctrl+End.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "figure/view/qt/qt_canvas.h"
#include "figure/view/tool_host.h"
#include "window_fixture.h"

using namespace activities_test;

namespace {

// Drives a Form1 and its figures with simulated clicks and keys, then checks label colours,
// captions, focus and what is left in the engine. The tests build a RealWindow, choose an activity
// with ClickLabel, wake its figure with Activate, and work the tools through Menu, ClickPoint and
// Type before ClickValidate. That order matters: a tool takes its clicks and typed answers in a
// fixed sequence, and the figure must be activated again once a tool has ended. The helpers act on
// the one form held by RealWindow, so a fresh object gives a fresh session.
constexpr RgbColor kCompleted{192, 255, 192};
// Colour of an activity's label once the pupil leaves it after a failed validation, as when
// activity 4 fails and label 2 is clicked.
constexpr RgbColor kPending{255, 192, 192};

bool Same(RgbColor a, RgbColor b) {
    return a == b;
}

// Compares the text as the pupil reads it: the '&' marks and whatever follows a tab are dropped,
// so "&Point\tCtrl+P" would match "Point". The edits are made on a copy, the action keeps its
// text. The first match wins, and null means no match.
QAction* ActionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text().remove('&').split('\t').first() == text) return a;
    }
    return nullptr;
}

class RealWindow {
  public:
    // EndProgram is replaced before Form_Load so that a request to quit does nothing during a
    // test. The wait gives the window time to become active before keys are sent; its result is
    // dropped, so a window that stays inactive does not fail here.
    RealWindow() : form({}, ScreenSize{19200, 15360}) {
        form.EndProgram = [] {};
        form.Form_Load();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
    }

    // View and Host are two casts of the same figure object, one for Qt events and one for the
    // engine. Figures are indexed by the activity number itself, while the labels start at 0.
    QWidget* View(int k) { return dynamic_cast<QWidget*>(form.Figure[k].get()); }
    ToolHost* Host(int k) { return dynamic_cast<ToolHost*>(form.Figure[k].get()); }
    // Asks whether the widget would show with the form on screen, so the answer does not depend on
    // the form's own visibility.
    bool Shows(QWidget* w) const { return w->isVisibleTo(&form); }

    void ClickLabel(int k) { QTest::mouseClick(form.Widgets.LblNumAct[k - 1], Qt::LeftButton); }
    void ClickValidate() { QTest::mouseClick(form.Widgets.CmdTest, Qt::LeftButton); }

    // A click on an empty place of the figure activates it: its menu strip shows.
    bool Activate(int k) {
        QWidget* view = View(k);
        // Four pixels in from the bottom right corner, a place meant to hold no point, so that the
        // click selects nothing.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 4, view->height() - 4));
        auto* strip = view->findChild<QMenuBar*>();
        return strip && strip->isVisible();
    }

    // The figure's menu, walked from its strip down to the tool, which is then chosen.
    bool Menu(int k, const QStringList& path) {
        // A missing strip, an unknown entry, a disabled entry or an empty path gives false. The
        // callers assert the result, because later clicks would otherwise go to no tool.
        auto* strip = View(k)->findChild<QMenuBar*>();
        if (!strip) return false;
        QList<QAction*> actions = strip->actions();
        for (int i = 0; i < path.size(); ++i) {
            QAction* a = ActionNamed(actions, path[i]);
            if (!a || !a->isEnabled()) return false;
            // Entries before the last are only opened through their submenu; the last one is
            // triggered.
            if (i + 1 == path.size()) {
                a->trigger();
                return true;
            }
            if (!a->menu()) return false;
            actions = a->menu()->actions();
        }
        return false;
    }

    // Clicks where the point is drawn now: engine position, then widget position, then the nearest
    // whole pixel. The named point must already exist, since the result of PointOf is dereferenced
    // unchecked.
    void ClickPoint(int k, const char* name) {
        ToolHost* host = Host(k);
        QTest::mouseClick(View(k), Qt::LeftButton, {},
                          kview::ToQt(host->ToWidget(*host->Engine().PointOf(name))).toPoint());
    }

    void Type(int k, const QString& text) {
        QApplication::processEvents();  // the tool's panel follows the menu's choice
        QLineEdit* input = nullptr;
        // Hidden input fields are skipped; if several are visible, the last one found is used.
        for (QLineEdit* e : View(k)->findChildren<QLineEdit*>())
            if (e->isVisible()) input = e;
        // A failed assertion leaves Type but not the test that called it, which goes on with its
        // next step.
        ASSERT_NE(input, nullptr);
        // Emptied first, so that a proposed value does not mix with the typed one.
        input->clear();
        QTest::keyClicks(input, text);
        QTest::keyClick(input, Qt::Key_Return);
    }

    // The rotation tool: the point, the centre (both clicked), the angle, the name.
    void Rotate(int k, const char* point, const char* centre, const char* angle, const char* name) {
        // As in Type, a failure here ends Rotate alone. The caller finds out when it looks for the
        // construction in the figure's text.
        ASSERT_TRUE(Menu(k, {"Créer", "Point", "Image d'un point par…", "… une rotation"}));
        ClickPoint(k, point);
        ClickPoint(k, centre);
        Type(k, angle);
        Type(k, name);
    }

    Form1 form;
};

// One pupil's solution and a fragment of the conclusion that must follow from it. The rotations
// are applied in order, so a later one may use a point named by an earlier one as its centre.
struct Built {
    int activity;
    std::vector<std::array<const char*, 4>> rotations;  // point, centre, angle, name
    const char* summary;
};

}  // namespace

TEST(RealWindow, ConstructionsWithTheRotationToolAreAcceptedAndConcluded) {
    // Both directions of turn are covered. In activity 6, A turned by -110° around B gives C, then
    // B turned by -70° around C gives D; 110+70=180 makes the opposite sides parallel.
    const Built cases[] = {
        {4,
         {{{"A", "B", "90", "C"}}, {{"B", "C", "90", "D"}}},
         "puis l'image D du point B par la rotation de centre C et de 90° dans le même sens."},
        {5, {{{"B", "A", "-60", "C"}}}, "B par l'une des deux rotations de 60° autour du point A"},
        {5, {{{"A", "B", "60", "C"}}}, "A par l'une des deux rotations de 60° autour du point B"},
        {6,
         {{{"A", "B", "-110", "C"}}, {{"B", "C", "-70", "D"}}},
         "par la rotation de centre C de 180-110=70° dans le même sens."},
        {8,
         {{{"A", "B", "108", "C"}}, {{"B", "C", "108", "D"}}, {{"C", "D", "108", "E"}}},
         "trois rotations de 108°"},
    };
    for (const Built& c : cases) {
        SCOPED_TRACE(c.activity);
        RealWindow w;
        const int k = c.activity;
        w.ClickLabel(k);
        ASSERT_EQ(w.form.CurrentActivity, k);
        ASSERT_TRUE(w.Activate(k));
        for (const auto& r : c.rotations) w.Rotate(k, r[0], r[1], r[2], r[3]);
        // Checked before validating, so that a tool that did not finish is told apart from a
        // construction that was refused.
        for (const auto& r : c.rotations)
            ASSERT_NE(w.form.Figure[k]->FigureText().find(std::string(r[3]) + " image de " + r[0]),
                      std::string::npos)
                << r[3];
        w.ClickValidate();
        ASSERT_TRUE(Same(w.form.Widgets.LblNumAct[k - 1]->BackColor(), kCompleted));
        EXPECT_FALSE(w.Shows(w.form.Widgets.CmdTest));
        EXPECT_TRUE(w.form.Widgets.PictTab->hasFocus());
        // The pupil's objects are removed on completion, except that the triangle of activity 5
        // may keep one.
        EXPECT_TRUE(w.Host(k)->Engine().PupilObjects().size() <= (k == 5 ? 1u : 0u));
        const QString summary = Joined(w.form.Widgets.PictDonc);
        EXPECT_TRUE(summary.contains(Drawn(QString::fromUtf8(c.summary)))) << summary.toStdString();
    }
}

TEST(RealWindow, DecagonWithARotationAndItsChainOfImages) {
    RealWindow w;
    w.ClickLabel(7);
    ASSERT_TRUE(w.Activate(7));
    ASSERT_TRUE(w.Menu(7, {"Créer", "Transformation", "… rotation"}));
    w.ClickPoint(7, "O");
    // 360/10=36, the turn from one vertex of the decagon to the next.
    w.Type(7, "36");
    w.Type(7, "r");
    // The keyboard leaves the figure when a tool ends: the pupil clicks into it again.
    ASSERT_TRUE(w.Activate(7));
    ASSERT_TRUE(
        w.Menu(7, {"Créer", "Point", "Image d'un point par…", "… une transformation déjà créée"}));
    w.Type(7, "r");
    w.ClickPoint(7, "A1");

    // The tool goes on after each name, taking the new point as the next one to turn. Nine names,
    // A2 to A10, complete the ten vertices.
    for (int i = 2; i <= 10; ++i) w.Type(7, QStringLiteral("A%1").arg(i));
    // Looking at the last link proves the chain: A10 must come from A9, not from A1.
    ASSERT_NE(w.form.Figure[7]->FigureText().find("A10 image de A9 par la transformation r"),
              std::string::npos);
    w.ClickValidate();
    EXPECT_TRUE(Same(w.form.Widgets.LblNumAct[6]->BackColor(), kCompleted));
    EXPECT_TRUE(w.Host(7)->Engine().PupilObjects().empty());
}

TEST(RealWindow, FailureLeftAndTakenUpThenSosAndSolution) {
    RealWindow w;
    w.ClickLabel(4);
    ASSERT_TRUE(w.Activate(4));
    // The square's steps with 60° in place of 90°, so validation has to refuse them.
    w.Rotate(4, "A", "B", "60", "C");
    w.Rotate(4, "B", "C", "60", "D");
    w.ClickValidate();
    EXPECT_EQ(Q(w.form.Widgets.CmdTest->Caption()),
              QString::fromUtf8("Valider à nouveau la réponse"));
    EXPECT_TRUE(w.Shows(w.form.Widgets.CmdTest));

    w.ClickLabel(2);
    // The label takes the pending colour when the activity is left; coming back must still offer
    // the retry caption.
    EXPECT_TRUE(Same(w.form.Widgets.LblNumAct[3]->BackColor(), kPending));
    w.ClickLabel(4);
    EXPECT_EQ(Q(w.form.Widgets.CmdTest->Caption()),
              QString::fromUtf8("Valider à nouveau la réponse"));

    QTest::mouseClick(w.form.Widgets.Label1, Qt::LeftButton);
    EXPECT_TRUE(Same(w.form.Widgets.LblNumAct[3]->ForeColor(), RgbColor{0, 0, 255}));
    EXPECT_EQ(Q(w.form.Widgets.Label1->Caption()), T(" S.O.S.|demandé"));
    // Ctrl+End with Shift, or End alone, does nothing.
    QTest::keyClick(w.form.Widgets.PictTab, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.form.Widgets.PictTab, Qt::Key_End);
    EXPECT_TRUE(Same(w.form.Widgets.LblNumAct[3]->BackColor(), kPending));
    QTest::keyClick(w.form.Widgets.PictTab, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Same(w.form.Widgets.LblNumAct[3]->BackColor(), kCompleted));
    EXPECT_TRUE(Same(w.form.Widgets.LblNumAct[3]->ForeColor(), RgbColor{255, 0, 0}));
    EXPECT_EQ(Q(w.form.Widgets.Label1->Caption()), T(" Solution|demandée"));
    // Stored at activity number minus one; 2 stands for the solution, 1 for S.O.S. alone.
    EXPECT_EQ(w.form.AssistanceUsed[3], 2);
    // The solution replaced the pupil's wrong points.
    EXPECT_TRUE(w.Host(4)->Engine().PupilObjects().empty());
    // Method 1 is C around B, then D around C, the order in which the texts describe it.
    EXPECT_EQ(w.form.SquareMethod, 1);
}

// Builds each image without the rotation tool. The macro gives A' with angle AOA' equal to the
// typed measure, then C is put on half-line [OA') at distance OA, so OC=OA and the angle is right.
// B, B' and D follow the same way.
TEST(RealWindow, ImagesOfTwoPointsWithTheAngleMacroAndTheHalfLinePoint) {
    struct Case {
        int activity;
        const char* angle;
        const char* summary;
    };
    // The sign gives the direction of turn, so -135 is clockwise while the summary says 135°. The
    // non-breaking space belongs to the expected wording.
    const Case cases[] = {{2, "75", "A^OC=75° et\u00A0on passe de A à C en tournant de 75°"},
                          {3, "-135", "A^OC=135° et\u00A0on passe de A à C en tournant de 135°"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        RealWindow w;
        const int k = c.activity;
        w.ClickLabel(k);
        for (const auto& [point, turned, image] : {std::array<const char*, 3>{"A", "A'", "C"},
                                                   std::array<const char*, 3>{"B", "B'", "D"}}) {
            ASSERT_TRUE(w.Activate(k));
            ASSERT_TRUE(w.Menu(k, {"Créer", "Macros", "Angle de mesure donnée (3e point)"}));
            w.Type(k, c.angle);
            w.ClickPoint(k, point);
            w.ClickPoint(k, "O");
            w.Type(k, turned);
            ASSERT_TRUE(w.Activate(k));
            ASSERT_TRUE(w.Menu(k, {"Créer", "Point", "Point sur une ligne",
                                   "… sur une demi-droite, à une distance donnée de son origine"}));
            // The tool asks for the origin, a second point of the half-line, the distance and the
            // new name. The distance is typed as a length such as OA, not as a number.
            w.ClickPoint(k, "O");
            w.Type(k, turned);
            w.Type(k, QStringLiteral("O%1").arg(point));
            w.Type(k, image);
        }
        const std::string text = w.form.Figure[k]->FigureText();
        ASSERT_NE(text.find("D sur demi-droite [OB'), distance à l'origine OB"), std::string::npos);
        w.ClickValidate();
        ASSERT_TRUE(Same(w.form.Widgets.LblNumAct[k - 1]->BackColor(), kCompleted));
        EXPECT_TRUE(w.Host(k)->Engine().PupilObjects().empty());
        const QString summary = Joined(w.form.Widgets.PictDonc);
        EXPECT_TRUE(summary.contains(Drawn(QString::fromUtf8(c.summary)))) << summary.toStdString();
    }
}
