// The window through Qt, offscreen: start-up, the activity selector, quitting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "app/tests/window_fixture.h"

namespace {

// Drives the main window offscreen and checks what its controls show afterwards: colours, borders,
// captions, focus and the figure in front. Each test builds its own window, so no state passes
// from one to the next. Some steps send real mouse events to a widget, others call the window's
// handlers directly when only their result matters. Selector labels and AssistanceUsed count from
// 0 while activities and figures count from 1, so label index 4 shows "5" and opens activity and
// figure 5.
const QRgb kNeutral = Rgb(240, 240, 240);
const QRgb kCompleted = Rgb(192, 255, 192);
const QRgb kPending = Rgb(255, 192, 192);
// The last three are text colours of a selector label: dark blue with no assistance used, blue for
// 1, red for 2. Red also marks the chosen label while its texts are being written.
const QRgb kDarkBlue = Rgb(0, 0, 64);
const QRgb kBlue = Rgb(0, 0, 255);
const QRgb kRed = Rgb(255, 0, 0);

// Read from the palette at each call, because the system's text colour depends on the platform's
// style and cannot be a constant here.
QRgb SystemWindowText() {
    return QApplication::palette().color(QPalette::Active, QPalette::WindowText).rgb();
}

// Press and release are delivered at once, so the handlers have run when this returns; PostClick
// is the variant that waits.
void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A click that arrives while the program is busy: it waits in the event queue.
void PostClick(QWidget* w) {
    // A mouse event carries its position both in the widget and on the screen, so the same point
    // is given twice.
    const QPointF p = w->rect().center();
    const QPointF g = w->mapToGlobal(p);
    // The event queue takes ownership of posted events and deletes them, so they must come from
    // new and never from the stack.
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, p, g, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    // The last button argument is the state after the event: left still held on the press, nothing
    // held on the release.
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, p, g, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

TEST(StartUp, PresentationCurrentCompletedAndInFront) {
    LoadedWindow w;
    Form1& f = w.form;
    EXPECT_EQ(f.CurrentActivity, 1);
    EXPECT_EQ(f.LoadedActivity, 1);
    EXPECT_EQ(f.ResizeEnabled, 1);

    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[0]->BackColor()), kCompleted);
    EXPECT_EQ(f.Widgets.LblNumAct[0]->BorderStyle(), 1);
    EXPECT_TRUE(f.Widgets.LblNumAct[0]->ToolTipText().empty());
    // Starts at 1 because label 0 belongs to the current activity and has just been checked for
    // the opposite: completed, bordered, without a tooltip.
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[i]->BackColor()), kNeutral);
        EXPECT_EQ(f.Widgets.LblNumAct[i]->BorderStyle(), 0);
        EXPECT_EQ(Q(f.Widgets.LblNumAct[i]->ToolTipText()),
                  QString::fromUtf8(" Pour avoir une solution : essaie `Ctrl+Fin´"));
        EXPECT_EQ(Q(f.Widgets.LblNumAct[i]->Caption()), QString::number(i + 1));
        // Labels "3" and "4" keep the system's text colour until they are first selected.
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[i]->ForeColor()),
                  i == 2 || i == 3 ? SystemWindowText() : kDarkBlue);
    }
    EXPECT_FALSE(f.Widgets.CmdTest->isVisible());
    EXPECT_FALSE(f.Widgets.Label1->isVisible());
    EXPECT_TRUE(f.Widgets.PictHypo->isVisible());
    EXPECT_TRUE(f.Widgets.PictDonc->isVisible());
    EXPECT_FALSE(Shown(f.Widgets.PictHypo).isEmpty());

    // All eight figures stay visible, so the stacking order alone decides which one the pupil
    // sees.
    EXPECT_EQ(FrontFigure(f), 1);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(f.Figure[k]->Visible()) << k;
    EXPECT_EQ(f.focusWidget(), f.Widgets.PictTab);

    // At the top left, the screen's width by its height less 15.
    EXPECT_FLOAT_EQ(f.WinLeft(), 0);
    EXPECT_FLOAT_EQ(f.WinTop(), 0);
    // There are 15 units to a pixel: 15360 / 15 = 1024 and 11505 / 15 = 767, the frame size
    // checked in pixels further down.
    EXPECT_FLOAT_EQ(f.WinWidth(), 15360);
    EXPECT_FLOAT_EQ(f.WinHeight(), 11505);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kalvero (0)"));
    // A title bar and no system control box: no system menu, none of its buttons.
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    // The outer size is the frame's (the platform's, here 2 px all round): the frame
    // takes the screen's width at the top left corner, the controls the client area.
    EXPECT_EQ(f.frameGeometry(), QRect(0, 0, 1024, 767));
    EXPECT_LT(f.width(), 1024);
    EXPECT_FLOAT_EQ(f.ScaleWidth(), static_cast<float>(f.width()) * 15);
    EXPECT_FLOAT_EQ(f.ScaleHeight(), static_cast<float>(f.height()) * 15);
    // QRect::right() is left + width - 1, so width - 2 leaves one free pixel column at the edge.
    // In a client area 1020 wide, the button ends at column 1018 and the last column is 1019.
    EXPECT_EQ(f.Widgets.CommandFin->geometry().right(), f.width() - 2);
}

TEST(StartUp, HeightLaysNothingOutAndWidthRunsOnePass) {
    // The fixture's false leaves Form_Load to the test, so the state before loading can be seen:
    // no layout pass yet and an empty text box.
    LoadedWindow w(kScreen1024, false);
    EXPECT_EQ(w.form.Trace().passes, 0);
    EXPECT_TRUE(Shown(w.form.Widgets.PictHypo).isEmpty());
    w.form.Form_Load();
    // The frame reaches the window through events, so the second layout pass is counted only once
    // they have been processed.
    QApplication::processEvents();
    // One pass when the width was set, one when the shown window got its frame and its
    // client area shrank inside it.
    EXPECT_EQ(w.form.Trace().passes, 2);
    // Figures 2..8 were shown after the layout, behind figure 1.
    EXPECT_EQ(FrontFigure(w.form), 1);
    const FigureControl& first = *w.form.Figure[1];
    for (int k = 2; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(w.form.Figure[k]->Left(), first.Left());
        EXPECT_FLOAT_EQ(w.form.Figure[k]->Top(), first.Top());
        EXPECT_FLOAT_EQ(w.form.Figure[k]->Width(), first.Width());
        EXPECT_FLOAT_EQ(w.form.Figure[k]->Height(), first.Height());
    }
}

// Uses the window's own figures instead of the fixture's recording ones, so the front figure has
// to be found from the widgets themselves.
TEST(StartUp, WithTheRealFiguresEveryActivityOpensAndTheProgramQuits) {
    Form1 f({}, kScreen1024);
    int ended = 0;
    // Replaced by a counter, so quitting can be observed and the figures still examined after it.
    f.EndProgram = [&ended] { ++ended; };
    f.Form_Load();
    QApplication::processEvents();
    auto widget = [&f](int k) { return dynamic_cast<QWidget*>(f.Figure[k].get()); };
    // Qt keeps sibling widgets in stacking order in children(), the topmost last, so the last
    // figure met in the walk is the one in front. The result is null if no figure is a child of
    // the window.
    auto front = [&] {
        QWidget* last = nullptr;
        for (QObject* child : f.children())
            for (int k = 1; k <= 8; ++k)
                if (child == widget(k)) last = widget(k);
        return last;
    };
    // The cast gives null for a figure that is not a widget; stopping here avoids dereferencing it
    // in the geometry checks below.
    ASSERT_NE(widget(1), nullptr);
    EXPECT_EQ(front(), widget(1));
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(f.Figure[k]->Visible()) << k;
        EXPECT_EQ(widget(k)->geometry(), widget(1)->geometry()) << k;
    }
    // Activity 1 is already current and a click on the current label does nothing, so label 0
    // comes last: each of the eight clicks is then a real change.
    for (const std::int16_t i : std::initializer_list<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 0}) {
        Click(f.Widgets.LblNumAct[i]);
        EXPECT_EQ(f.CurrentActivity, i + 1);
        EXPECT_EQ(front(), widget(i + 1));
        EXPECT_FALSE(Shown(f.Widgets.PictHypo).isEmpty());
    }
    Click(f.Widgets.CommandFin);
    EXPECT_EQ(ended, 1);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(f.Figure[k]->Visible()) << k;
}

TEST(Selector, ClickSelectsBringsFigureToFrontAndRewrites) {
    LoadedWindow w;
    Form1& f = w.form;
    const QString presentation = Shown(f.Widgets.PictHypo);
    Click(f.Widgets.LblNumAct[1]);
    EXPECT_EQ(f.CurrentActivity, 2);
    EXPECT_EQ(f.LoadedActivity, 2);
    EXPECT_EQ(FrontFigure(f), 2);
    // Counts the calls that bring the figure to the front: one selection must make exactly one.
    EXPECT_EQ(Fig(f, 2).zorders, 1);
    EXPECT_NE(Shown(f.Widgets.PictHypo), presentation);
    // The label left: no border, its colour from the assistance used; still completed.
    EXPECT_EQ(f.Widgets.LblNumAct[0]->BorderStyle(), 0);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[0]->ForeColor()), kDarkBlue);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[0]->BackColor()), kCompleted);
    // The label chosen: a border; its red lasted only while the texts were written.
    EXPECT_EQ(f.Widgets.LblNumAct[1]->BorderStyle(), 1);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->ForeColor()), kDarkBlue);
    EXPECT_TRUE(f.Widgets.CmdTest->isVisible());
    EXPECT_EQ(f.focusWidget(), f.Widgets.PictTab);
}

// The queued lambda cannot run before something processes events, which happens inside
// LblNumAct_Click while the texts are written. It therefore samples the label in the middle of the
// selection.
TEST(Selector, ChosenLabelIsRedWhileTextsAreWritten) {
    LoadedWindow w;
    Form1& f = w.form;
    // Stays 0 if the lambda never runs, so the comparison with red also proves that the sample was
    // taken.
    QRgb during = 0;
    int current = 0;
    // Runs when the texts' writing lets pending events run.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            during = Rgb(f.Widgets.LblNumAct[4]->ForeColor());
            current = f.CurrentActivity;
        },
        Qt::QueuedConnection);
    f.LblNumAct_Click(4);
    EXPECT_EQ(during, kRed);
    EXPECT_EQ(current, 5);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[4]->ForeColor()), kDarkBlue);
}

TEST(Selector, ClickingTheCurrentLabelChangesNothing) {
    LoadedWindow w;
    Form1& f = w.form;
    // The mark would be lost if the text box were rewritten, so finding it afterwards shows that
    // the texts were left alone.
    Mark(f.Widgets.PictHypo);
    const int passes = f.Trace().passes;
    Click(f.Widgets.LblNumAct[0]);
    EXPECT_TRUE(Marked(f.Widgets.PictHypo));
    EXPECT_EQ(f.Trace().passes, passes);
    EXPECT_EQ(f.Widgets.LblNumAct[0]->BorderStyle(), 1);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[0]->ForeColor()), kDarkBlue);
    EXPECT_EQ(Fig(f, 1).zorders, 0);
    EXPECT_EQ(f.focusWidget(), f.Widgets.PictTab);
}

TEST(Selector, LabelsThreeAndFourTakeTheirColourWhenFirstLeft) {
    LoadedWindow w;
    Form1& f = w.form;
    // Selects label "3" and then leaves it, which gives it its dark blue. Label "4" is never
    // chosen, so it must keep the system colour.
    f.LblNumAct_Click(2);
    f.LblNumAct_Click(0);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[2]->ForeColor()), kDarkBlue);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[3]->ForeColor()), SystemWindowText());
}

// The pending colour is decided at the moment of leaving, from the validation button as it then
// stands: it must be visible and carry the failure caption, compared with case respected.
TEST(Selector, PendingColourOnlyWhenLeftWithAFailureShowing) {
    const QString again = QString::fromUtf8("Valider à nouveau la réponse");
    struct Case {
        const char* name;
        QString caption;  // empty: the caption the activity gave the button
        bool shown;
        QRgb expected;
    } cases[] = {
        {"before any validation", {}, true, kNeutral},
        {"right after a failed validation", again, true, kPending},
        {"failure caption but button hidden", again, false, kNeutral},
        {"caption with another case", QStringLiteral("Valider à NOUVEAU"), true, kNeutral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, since a label once pending stays pending and would spoil the
        // next case.
        LoadedWindow w;
        Form1& f = w.form;
        f.LblNumAct_Click(1);
        if (!c.caption.isEmpty()) f.Widgets.CmdTest->SetCaption(c.caption.toStdU16String());
        f.Widgets.CmdTest->setVisible(c.shown);
        f.LblNumAct_Click(2);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), c.expected);
    }
}

TEST(Selector, FailedValidationThroughTheButtonLeavesThePendingColour) {
    LoadedWindow w;
    Form1& f = w.form;
    Click(f.Widgets.LblNumAct[1]);
    // The recording figures answer 0 by default, which counts as a success; any activity validated
    // that way would be completed and its button hidden.
    Fig(f, 2).defaultAnswer = 1;  // the pupil's points are not where they should be
    Click(f.Widgets.CmdTest);
    ASSERT_TRUE(f.Widgets.CmdTest->isVisible());
    Click(f.Widgets.LblNumAct[2]);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), kPending);
    // Coming back shows the failure caption again, from the figure's Tag.
    Click(f.Widgets.LblNumAct[1]);
    EXPECT_EQ(Q(f.Widgets.CmdTest->Caption()), QString::fromUtf8("Valider à nouveau la réponse"));
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), kPending);
}

TEST(Selector, PendingStaysAndCompletedIsNeverTouched) {
    LoadedWindow w;
    Form1& f = w.form;
    f.LblNumAct_Click(1);
    f.Widgets.CmdTest->SetCaption(u"Valider à nouveau la réponse");
    f.LblNumAct_Click(2);
    ASSERT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), kPending);
    // Back to it and away again with no failure showing: still pending.
    f.LblNumAct_Click(1);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), kPending);
    // With the button hidden nothing shows a failure any more, yet leaving must not turn a pending
    // label back to neutral.
    f.Widgets.CmdTest->setVisible(false);
    f.LblNumAct_Click(3);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[1]->BackColor()), kPending);
    // A completed activity shows no validation button, so leaving it never marks it pending.
    f.Widgets.LblNumAct[3]->SetBackColor(RgbColor{192, 255, 192});
    // Loads the current activity, number 4, again. The label's completed colour set just above is
    // enough for the validation button to go.
    f.ChargeExo();
    EXPECT_FALSE(f.Widgets.CmdTest->isVisible());
    f.LblNumAct_Click(0);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[3]->BackColor()), kCompleted);
}

TEST(Selector, ReturningShowsTheAssistanceUsed) {
    struct Case {
        std::int16_t used;
        QRgb expected;
    } cases[] = {{0, kDarkBlue}, {1, kBlue}, {2, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        LoadedWindow w;
        Form1& f = w.form;
        f.LblNumAct_Click(5);
        // Set while activity 6 is current, without touching its label: the colour follows when the
        // activity is left, and must still be there on coming back.
        f.AssistanceUsed[5] = c.used;
        f.LblNumAct_Click(6);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[5]->ForeColor()), c.expected) << "left";
        f.LblNumAct_Click(5);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[5]->ForeColor()), c.expected) << "back";
    }
}

// The selection of "5" runs whole inside that of "3", which then resumes and must not put its own
// activity, border or figure back. Figure 3 is raised once, before its texts let the click in;
// raised later, it would cover figure 5.
TEST(Selector, ClickArrivingWhileTextsAreWrittenIsHandledInside) {
    LoadedWindow w;
    Form1& f = w.form;
    PostClick(f.Widgets.LblNumAct[4]);
    f.LblNumAct_Click(2);  // its texts let the waiting click on "5" run
    EXPECT_EQ(f.CurrentActivity, 5);
    EXPECT_EQ(f.LoadedActivity, 5);
    EXPECT_EQ(FrontFigure(f), 5);
    EXPECT_EQ(Fig(f, 3).zorders, 1);
    EXPECT_EQ(Fig(f, 5).zorders, 1);
    EXPECT_TRUE(Shown(f.Widgets.PictHypo).contains(QStringLiteral("triangle")));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.Widgets.LblNumAct[i]->BorderStyle(), i == 4 ? 1 : 0) << i;
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[2]->ForeColor()), kDarkBlue);
    EXPECT_EQ(Rgb(f.Widgets.LblNumAct[4]->ForeColor()), kDarkBlue);
}

TEST(Quitting, FinHidesEveryFigureInOrderThenEnds) {
    LoadedWindow w;
    // Drops whatever was recorded while the window was starting, so that the list holds only the
    // figures hidden by quitting.
    w.hidden.clear();
    Click(w.form.Widgets.CommandFin);
    EXPECT_EQ(w.hidden, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(w.ended, 1);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(w.form.Figure[k]->Visible());
    w.form.close();  // the close that follows the end quits nothing twice
    EXPECT_EQ(w.ended, 1);
}

TEST(Quitting, CloseRequestFromElsewhereQuitsTheSameWay) {
    LoadedWindow w;
    w.hidden.clear();
    // close() returns true only if the window accepted the request, so quitting from outside is
    // not refused.
    EXPECT_TRUE(w.form.close());
    EXPECT_EQ(w.hidden, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(w.ended, 1);
}

// CaptionText gives back the caption as stored, with its carriage return, while the text handed to
// the label for display has a line feed in its place.
TEST(Controls, CaptionsKeepCarriageReturnsAndShowLineBreaks) {
    LoadedWindow w;
    const QString caption = w.form.Widgets.Label1->CaptionText();
    EXPECT_EQ(caption, QStringLiteral(" S.O.S.\r(en dernier recours)"));
    EXPECT_EQ(w.form.Widgets.Label1->text(), QStringLiteral(" S.O.S.\n(en dernier recours)"));
}

TEST(Controls, LabelClickNeedsPressAndReleaseOverIt) {
    LoadedWindow w;
    VbLabel* label = w.form.Widgets.LblNumAct[3];
    // The outside point lies 20 pixels past the right edge at mid-height, so the release still
    // goes to this label but falls off its area.
    const QPoint inside = label->rect().center(), outside(label->width() + 20, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, outside);  // dragged off: no click
    EXPECT_EQ(w.form.CurrentActivity, 1);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier,
                        inside);  // a release alone: no click
    EXPECT_EQ(w.form.CurrentActivity, 1);
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(w.form.CurrentActivity, 1);
    // The same label does answer a full left click, which shows that the three attempts above
    // failed for the reason tested and not because it was inert.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(w.form.CurrentActivity, 4);
}

// The captions here are codes for symbols: the button draws a picture for "0", "1", "2" or "r" and
// not the character as such.
TEST(Controls, WindowButtonsDrawTheirSymbols) {
    LoadedWindow w;
    Form1& f = w.form;
    EXPECT_EQ(Q(f.Widgets.CommandFin->Caption()), QStringLiteral("r"));
    EXPECT_EQ(Q(f.Widgets.CommandFin->ToolTipText()), QStringLiteral(" Quitter "));
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->Caption()), QStringLiteral("1"));
    EXPECT_EQ(Q(f.Widgets.CommandAgrandir->ToolTipText()), QStringLiteral("Agrandir"));
    EXPECT_EQ(Q(f.Widgets.CommandRéduire->Caption()), QStringLiteral("0"));
    EXPECT_EQ(Q(f.Widgets.CommandRéduire->ToolTipText()), QString::fromUtf8(" Réduire "));
    // Each state draws its own symbol, and something other than a blank face.
    VbButton* b = f.Widgets.CommandAgrandir;
    QImage images[5];
    const char* captions[] = {"0", "1", "2", "r", " "};
    // One button takes each caption in turn, so size and face stay the same and only the symbol
    // can differ. The last caption, a space, gives the blank face for comparison.
    for (int i = 0; i < 5; ++i) {
        b->SetCaption(QString::fromLatin1(captions[i]).toStdU16String());
        images[i] = b->grab().toImage();
    }
    // Compares every pair once, 4 + 3 + 2 + 1 = 10 in all; the pairs with index 4 are those
    // against the blank face.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_NE(images[i], images[j]) << captions[i] << " " << captions[j];
}

}  // namespace
