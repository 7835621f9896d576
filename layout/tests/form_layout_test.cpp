// The layout through the real window, offscreen: passes and nesting with the window's
// frame, what the controls get on common and odd screens, window buttons and hover.
// What needs no real widget runs on the headless window (form_headless_test.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>

#include "app/tests/window_fixture.h"

namespace {

// Units to a pixel. Window and figure sizes are in units, while the geometry of the Qt widgets is
// in pixels, so many expectations divide by this and round.
constexpr float kPx = 15;

const QRgb kHover = Rgb(200, 204, 255);
const QRgb kNeutral = Rgb(240, 240, 240);
const QRgb kCompleted = Rgb(192, 255, 192);
const QRgb kPending = Rgb(255, 192, 192);
const QRgb kWhite = Rgb(255, 255, 255);

// Everything a pass sets, to compare two passes.
std::string Snapshot(Form1& f) {
    std::string s;
    auto add = [&s](const char* name, const QWidget* w) {
        // Whole pixels, relative to the parent widget: the number labels are measured from their
        // frame, not from the window.
        const QRect g = w->geometry();
        s += std::string(name) + " " + std::to_string(g.x()) + "," + std::to_string(g.y()) + "," +
             std::to_string(g.width()) + "x" + std::to_string(g.height()) + " " +
             std::to_string(w->font().pointSizeF()) + "\n";
    };
    add("Frame1", f.Widgets.Frame1);
    add("Label1", f.Widgets.Label1);
    add("CommandFin", f.Widgets.CommandFin);
    add("CommandAgrandir", f.Widgets.CommandAgrandir);
    add("CommandReduire", f.Widgets.CommandRéduire);
    add("PictHypo", f.Widgets.PictHypo);
    add("PictDonc", f.Widgets.PictDonc);
    add("CmdTest", f.Widgets.CmdTest);
    add("PictTab", f.Widgets.PictTab);
    add("PictLogo", f.Widgets.PictLogo);
    for (VbLabel* l : f.Widgets.LblNumAct) add("LblNumAct", l);
    for (int k = 1; k <= 8; ++k) {
        const FigureControl& fig = *f.Figure[k];
        s += "Figure " + std::to_string(fig.Left()) + "," + std::to_string(fig.Top()) + "," +
             std::to_string(fig.Width()) + "x" + std::to_string(fig.Height()) + "\n";
    }
    // The sizes the two boxes report themselves, kept beside the widget fonts above, so that a
    // change in either one shows.
    s += "text " + std::to_string(f.Widgets.PictHypo->FontSize()) + " " +
         std::to_string(f.Widgets.PictDonc->FontSize()) + "\n";
    s += "window " + std::to_string(f.WinWidth()) + "x" + std::to_string(f.WinHeight()) + "\n";
    return s;
}

// Hands the move straight to the target, whatever widget really lies at that point, and returns
// once its handlers have run. The position is in the target's own coordinates; no button is held.
void MoveOver(QWidget* target, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

TEST(FormResize, TextSizeIsTheFirstThatFitsWithTheRealFaces) {
    LoadedWindow w;
    Form1& f = w.form;
    // The scale factor at 1024 x 768: (11505 + 15) / 7200.
    const float k = 1.6f;
    const float t = f.Widgets.PictHypo->FontSize();
    EXPECT_FLOAT_EQ(f.Widgets.PictDonc->FontSize(), t);
    // The search goes down from 13.5 in steps of 0.75, so the distance from there must be a whole
    // number of steps: 12 is two steps down.
    const double steps = (13.5 - t) / 0.75;
    EXPECT_GE(t, 0.75f);
    EXPECT_LE(t, 13.5f);
    EXPECT_DOUBLE_EQ(steps, std::round(steps));
    // The two conditions a size must meet: 84 "A" beside the left column, and 32.05 lines in the
    // page height. Trying a size sets it on the box and leaves it there, so the size found by the
    // layout has to be read before the first call.
    auto fits = [&](float size) {
        f.Widgets.PictHypo->SetFontSize(size);
        return k * 1710 + f.Widgets.PictHypo->TextWidth(QString(84, u'A')) < f.ScaleWidth() &&
               k * 180 + 32.05f * f.Widgets.PictHypo->TextHeight(QStringLiteral("A")) <
                   f.ScaleHeight();
    };
    EXPECT_TRUE(fits(t));
    // At 13.5 there is no larger size to refuse, since the search tries that one first.
    if (t < 13.5f) {
        EXPECT_FALSE(fits(t + 0.75f));
    }
}

TEST(FormResize, ControlsFollowTheScaleFactor) {
    LoadedWindow w;
    Form1& f = w.form;
    const float k = 1.6f;
    const QRect hypo = f.Widgets.PictHypo->geometry(), donc = f.Widgets.PictDonc->geometry();
    EXPECT_EQ(donc.x(), hypo.x());
    EXPECT_EQ(donc.width(), hypo.width());
    // 135 x 1.6 / 15 = 14.4, so pixel 14.
    EXPECT_EQ(hypo.y(), std::lround(135 * k / kPx));
    // Placed in the client area, inside the frame the platform puts around the window.
    EXPECT_EQ(donc.y() + donc.height(), f.height() - std::lround(30 * k / kPx));
    const FigureControl& fig = *f.Figure[1];
    EXPECT_FLOAT_EQ(fig.Width(), 1.5f * fig.Height());
    // The window buttons in the top right corner.
    EXPECT_EQ(f.Widgets.CommandFin->geometry(), QRect(f.width() - 15 - 1, 0, 15, 14));
    // QRect::right() is the last pixel inside the rectangle, so the next control starts at right()
    // + 1 when the two touch.
    EXPECT_EQ(f.Widgets.CommandRéduire->geometry().right() + 1,
              f.Widgets.CommandAgrandir->geometry().left());
    // Left 96 / 15 = 6.4 and right 1968 / 15 = 131.2 round to 6 and 131, hence 125 wide. Top 3.2
    // and bottom 92.8 round to 3 and 93, hence 90 high.
    EXPECT_EQ(f.Widgets.Frame1->geometry(), QRect(6, 3, 125, 90));
    // Index 5 is row 5 / 4 = 1, column 5 % 4 = 1. Its left is 1.6 x (60 + 270) / 15 = 35.2 and its
    // top 1.6 x (300 + 258) / 15 = 59.52, within the frame.
    EXPECT_EQ(f.Widgets.LblNumAct[5]->geometry(),
              QRect(35, 60, 24, 22));  // second row, second column
    EXPECT_EQ(f.Widgets.Label1->geometry().top(), 3 + 90 + 3);
    EXPECT_GT(f.Widgets.Label1->height(), f.Widgets.Label1->fontMetrics().height());  // two lines
    EXPECT_EQ(f.Widgets.PictTab->geometry().left(), std::lround((96 + 30 * k) / kPx));
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
    // The logo: drawn, with its text.
    EXPECT_EQ(f.Widgets.PictLogo->PrintedText(), QStringList{QStringLiteral(" kv 2005")});
}

TEST(FormResize, CommonAndOddScreensNeverCrashNorSetZeroFontSizes) {
    struct Case {
        const char* name;
        ScreenSize screen;
        // Heights leave 15 units of the screen free. 1280x1024 is shortened to 0.75 x 19200 - 15 =
        // 14385 for 4:3; 1366x768 is narrowed from 20490 to 11520 x 16 / 9 = 20480 for 16:9. A
        // screen below the minimum still gets the minimum window, larger than the screen.
        float width, height;  // expected window, 0: not checked
    } cases[] = {
        {"1024x768", {1024 * kPx, 768 * kPx}, 15360, 11505},
        {"1280x1024", {1280 * kPx, 1024 * kPx}, 19200, 14385},
        {"2560x1080", {2560 * kPx, 1080 * kPx}, 28800, 16185},
        {"1366x768", {1366 * kPx, 768 * kPx}, 20480, 11505},
        {"tiny", {80 * kPx, 60 * kPx}, 5600, 3785},
        {"no height", {1024 * kPx, 0}, 3800.0f * 16 / 9, 3785},
        {"huge", {7680 * kPx, 4320 * kPx}, 7680 * kPx, 4320 * kPx - 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedWindow w(c.screen);
        Form1& f = w.form;
        EXPECT_FLOAT_EQ(f.WinWidth(), c.width);
        EXPECT_FLOAT_EQ(f.WinHeight(), c.height);
        // Sizes must stay above zero even on the tiny and flat screens, where the scale factor is
        // smallest: Qt refuses a point size of zero or less.
        EXPECT_GT(f.Widgets.PictHypo->FontSize(), 0);
        EXPECT_GT(f.Widgets.PictDonc->FontSize(), 0);
        EXPECT_GT(f.Widgets.PictLogo->FontSize(), 0);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 f.Widgets.Frame1, f.Widgets.Label1, f.Widgets.CommandFin, f.Widgets.CmdTest,
                 f.Widgets.LblNumAct[0]})
            EXPECT_GT(control->font().pointSizeF(), 0);
        EXPECT_FALSE(Shown(f.Widgets.PictHypo).isEmpty());
    }
}

TEST(FormResize, MinimiseButtonTouchesTheEnlargeButtonAt1280x1024) {
    LoadedWindow w(ScreenSize{1280 * kPx, 1024 * kPx});
    const QRect réduire = w.form.Widgets.CommandRéduire->geometry(),
                agrandir = w.form.Widgets.CommandAgrandir->geometry();
    EXPECT_EQ(réduire.right() + 1, agrandir.left());
    // right() + 1 is the first pixel past the button, so + 2 leaves exactly one pixel between
    // them.
    EXPECT_EQ(agrandir.right() + 2,
              w.form.Widgets.CommandFin->geometry().left());  // 15 units apart
}

TEST(FormResize, ResizingInsideThePassRunsANestedPassWithTheSameResult) {
    // 1280x1024: the width set at start-up makes the window too tall for 4:3, and the
    // pass that shortens it lays out once more inside; the shown window's frame, one
    // pass more.
    LoadedWindow w({1280 * kPx, 1024 * kPx});
    Form1& f = w.form;
    EXPECT_EQ(f.Trace().deepest, 2);
    EXPECT_EQ(f.Trace().passes, 3);
    const std::string after = Snapshot(f);
    // Called directly on a window that already fits, so it adds one pass and nests none: 3 becomes
    // 4.
    f.Form_Resize();  // a pass on the limits met
    EXPECT_EQ(Snapshot(f), after);
    EXPECT_EQ(f.Trace().passes, 4);
}

TEST(FormResize, ResizeRewritesTheTexts) {
    LoadedWindow w;
    Form1& f = w.form;
    Mark(f.Widgets.PictHypo);
    // A copy, so it keeps the old place once the box is moved.
    const QRect before = f.Widgets.PictHypo->geometry();
    f.SetWinWidth(12000);  // still within the shape limits
    EXPECT_FALSE(Marked(f.Widgets.PictHypo));
    EXPECT_FALSE(Shown(f.Widgets.PictHypo).isEmpty());
    EXPECT_NE(f.Widgets.PictHypo->geometry(), before);
    EXPECT_FLOAT_EQ(f.WinWidth(), 12000);
    // The old height of 11505 exceeds what 4:3 allows at this width, so it falls to 8985.
    EXPECT_FLOAT_EQ(f.WinHeight(), 0.75f * 12000 - 15);  // too tall for the new width
}

TEST(WindowButtons, MinimiseThenRestoreLaysOutAgain) {
    LoadedWindow w;
    Form1& f = w.form;
    QTest::mouseClick(f.Widgets.CommandRéduire, Qt::LeftButton);
    EXPECT_EQ(f.WindowState(), Form1::vbMinimized);
    EXPECT_EQ(f.focusWidget(), f.Widgets.PictTab);
    // Marked only once minimised, so that the marker's removal can come from the restore alone and
    // not from the click.
    Mark(f.Widgets.PictHypo);
    f.SetWindowState(Form1::vbNormal);
    // The pass after a change of state waits for the event loop; without this the marker would
    // still be there.
    QApplication::processEvents();
    EXPECT_FALSE(Marked(f.Widgets.PictHypo));
}

TEST(WindowButtons, EnlargeAndRestoreCaptionsAndTooltips) {
    LoadedWindow w;
    Form1& f = w.form;
    QTest::mouseClick(f.Widgets.CommandAgrandir, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.WindowState(), Form1::vbMaximized);
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->Caption()), QStringLiteral("2"));
    // The click changes the caption but not the tooltip, which follows at the next move over the
    // background. The blanks matter: the text from start-up has none, while those set by a move
    // have one on each side.
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->ToolTipText()),
              QStringLiteral("Agrandir"));  // until a move over the background
    EXPECT_EQ(f.focusWidget(), f.Widgets.PictTab);
    // Laid out for the maximised size, with no limits.
    EXPECT_EQ(f.Widgets.CommandFin->geometry().right(), f.width() - 2);

    // A move over the background brings a normal window back on the screen. A maximised one must
    // keep its geometry, which is compared after the move.
    const QRect maximised = f.geometry();
    f.Form_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->ToolTipText()), QStringLiteral(" Restaurer "));
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->Caption()), QStringLiteral("2"));
    EXPECT_EQ(f.geometry(), maximised);

    QTest::mouseClick(f.Widgets.CommandAgrandir, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.WindowState(), Form1::vbNormal);
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->Caption()), QStringLiteral("1"));
    // Still the text for the maximised state, as no move has come since the click.
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->ToolTipText()), QStringLiteral(" Restaurer "));
    f.Form_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->ToolTipText()), QStringLiteral(" Agrandir "));
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->Caption()), QStringLiteral("1"));
}

// Maximise and restore change the size: the pass waits for it, so the texts are
// written once, for the size the window takes. Minimise and restore at the same size
// lay out once too.
TEST(WindowButtons, EachChangeOfTheWindowStateIsOnePass) {
    // On the real screen, whose size every state fits, so that no limit of the
    // window's resizes it again inside the pass.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The fixture takes the screen in units, Qt gives it in pixels, hence the factor 15.
    LoadedWindow w(ScreenSize{static_cast<float>(screen.width() * 15),
                              static_cast<float>(screen.height() * 15)});
    Form1& f = w.form;
    // Lets the passes left over from start-up run, so that they are not counted against the first
    // change and the size noted next is settled.
    QApplication::processEvents();
    const QSize normal = f.size();
    struct Change {
        const char* what;
        std::function<void()> act;
        int passes;
    };
    // The order matters, as each change starts from the state the one before it left: the second
    // click restores because the first maximised. Minimising counts 0 because a minimised window
    // is not laid out; the single pass comes when it returns.
    const Change changes[] = {
        {"maximise", [&] { QTest::mouseClick(f.Widgets.CommandAgrandir, Qt::LeftButton); }, 1},
        {"restore", [&] { QTest::mouseClick(f.Widgets.CommandAgrandir, Qt::LeftButton); }, 1},
        {"minimise", [&] { QTest::mouseClick(f.Widgets.CommandRéduire, Qt::LeftButton); }, 0},
        {"back from the task bar", [&] { f.SetWindowState(Form1::vbNormal); }, 1},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const int before = f.Trace().passes;
        c.act();
        // Run before counting, since the pass is put off until the window has its new size; a
        // second pass waiting in the queue would be counted here too.
        QApplication::processEvents();
        EXPECT_EQ(f.Trace().passes - before, c.passes);
    }
    EXPECT_EQ(f.size(), normal);
    EXPECT_EQ(f.Widgets.CommandFin->geometry().right(), f.width() - 2)
        << "laid out for the size it has";
}

TEST(Hover, ValidationButtonLightsUntilTheBackgroundIsCrossed) {
    LoadedWindow w;
    Form1& f = w.form;
    f.LblNumAct_Click(1);
    // The click on the label must have shown the button; the hover checks below make sense only
    // then.
    ASSERT_TRUE(f.Widgets.CmdTest->isVisible());
    MoveOver(f.Widgets.CmdTest, f.Widgets.CmdTest->rect().center());
    EXPECT_EQ(Rgb(f.Widgets.CmdTest->BackColor()), kHover);
    MoveOver(f.Widgets.LblNumAct[3],
             f.Widgets.LblNumAct[3]->rect().center());  // straight onto another control
    // Going onto another control does not put the button out: both stay lit until a move over the
    // background resets them together.
    EXPECT_EQ(Rgb(f.Widgets.CmdTest->BackColor()), kHover);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[3]->BackColor()), kHover);  // the label's own handler ran
    MoveOver(f.Widgets.Label1, f.Widgets.Label1->rect().center());
    EXPECT_NE(Rgb(f.Widgets.Label1->ForeColor()), Rgb(128, 128, 128));
    // The event goes to the window itself, but its position lies inside PictHypo. The window must
    // therefore judge by the position and not by having received the event.
    MoveOver(&f, f.Widgets.PictHypo->geometry().center());  // over a box: not the background
    EXPECT_EQ(Rgb(f.Widgets.CmdTest->BackColor()), kHover);
    // The middle of the second pixel row. The check that no child lies there guards against a
    // change of layout that would make this point a box.
    const QPoint background(f.width() / 2, 1);
    ASSERT_EQ(f.childAt(background), nullptr);
    MoveOver(&f, background);
    EXPECT_EQ(Rgb(f.Widgets.CmdTest->BackColor()), kWhite);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[3]->BackColor()), kNeutral);
    EXPECT_EQ(Rgb(f.Widgets.Label1->ForeColor()), Rgb(128, 128, 128));
}

TEST(Hover, OnlyHighlightedLabelsComeBackToNeutral) {
    for (bool overFrame : {true, false}) {
        SCOPED_TRACE(overFrame ? "frame" : "background");
        LoadedWindow w;
        Form1& f = w.form;
        // Labels 1 and 6 get the hover colour, label 2 the pending one. Only the first two may be
        // reset; resetting by position or resetting all would wipe out the state that label 2
        // shows.
        f.Widgets.LblNumAct[1]->SetBackColor(RgbColor{200, 204, 255});
        f.Widgets.LblNumAct[2]->SetBackColor(RgbColor{255, 192, 192});
        f.Widgets.LblNumAct[6]->SetBackColor(RgbColor{200, 204, 255});
        f.Widgets.Label1->SetForeColor(RgbColor{149, 157, 255});
        if (overFrame)
            MoveOver(f.Widgets.Frame1, QPoint(2, f.Widgets.Frame1->height() - 3));
        else
            f.Form_MouseMove(0, 0, 0, 0);
        // Not set by this test: label 0 has this colour from start-up and must keep it.
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[0]->BackColor()), kCompleted);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), kNeutral);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[2]->BackColor()), kPending);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[6]->BackColor()), kNeutral);
        // A move over the frame resets the number labels only. Label1 lies outside the frame and
        // gets its grey back from a move over the background.
        EXPECT_EQ(Rgb(f.Widgets.Label1->ForeColor()),
                  overFrame ? Rgb(149, 157, 255) : Rgb(128, 128, 128));
    }
}

}  // namespace
