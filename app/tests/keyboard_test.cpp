// The window from the keyboard alone, offscreen, with recording figures: the Tab
// chain, the arrows in the selector, Enter and Space as clicks, Escape out of the
// figure, key releases reaching the sink's handler, the focus frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/tests/window_fixture.h"

namespace {

const QRgb kCompleted = Rgb(192, 255, 192);

// A key pressed on the focused control and released on the control focused then,
// as a keyboard does.
void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), mods);
    QTest::keyRelease(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), mods);
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

QWidget* FigureWidget(Form1& f, int k) {
    return &Fig(f, k);
}

// The stops Tab reaches from the sink, until it comes back to the first.
std::vector<QWidget*> TabStops(Form1& f, Qt::Key key) {
    std::vector<QWidget*> stops;
    f.Widgets.PictTab->setFocus();
    for (int i = 0; i < 20; ++i) {
        Key(key);
        if (!stops.empty() && Focused() == stops.front()) break;
        stops.push_back(Focused());
    }
    return stops;
}

TEST(Keyboard, TabGoesThroughTheControlsInReadingOrder) {
    LoadedWindow w;
    Form1& f = w.form;
    // Activity 1: no S.O.S. label, no validation button.
    std::vector<QWidget*> expected(f.Widgets.LblNumAct.begin(), f.Widgets.LblNumAct.end());
    expected.push_back(FigureWidget(f, 1));
    EXPECT_EQ(TabStops(f, Qt::Key_Tab), expected);

    f.LblNumAct_Click(1);  // activity 2: the task view
    expected = {f.Widgets.LblNumAct.begin(), f.Widgets.LblNumAct.end()};
    expected.insert(expected.end(), {f.Widgets.Label1, FigureWidget(f, 2), f.Widgets.CmdTest});
    f.Widgets.PictTab->setFocus();
    // From the sink, the chain goes on after the control last used; none here yet
    // since the handler was called directly, so Tab starts at the top.
    std::vector<QWidget*> forward = TabStops(f, Qt::Key_Tab);
    ASSERT_EQ(forward.size(), expected.size());
    std::rotate(forward.begin(), std::find(forward.begin(), forward.end(), f.Widgets.LblNumAct[0]),
                forward.end());
    EXPECT_EQ(forward, expected);
    // Shift+Tab: the same stops backwards.
    f.Widgets.LblNumAct[0]->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> backward;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Key(Qt::Key_Backtab);
        backward.push_back(Focused());
    }
    std::reverse(backward.begin(), backward.end());
    std::rotate(backward.begin(),
                std::find(backward.begin(), backward.end(), f.Widgets.LblNumAct[0]),
                backward.end());
    EXPECT_EQ(backward, expected);
    // Tab into the figure is what a click does: it has the keys.
    f.Widgets.CmdTest->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), FigureWidget(f, 2));
}

TEST(Keyboard, ArrowsMoveWithinTheSelector) {
    LoadedWindow w;
    Form1& f = w.form;
    struct Case {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {{0, Qt::Key_Right, 1}, {0, Qt::Key_Left, 7}, {7, Qt::Key_Right, 0},
                 {1, Qt::Key_Down, 5},  {5, Qt::Key_Up, 1},   {1, Qt::Key_Up, 1},
                 {6, Qt::Key_Down, 6},  {3, Qt::Key_Home, 0}, {2, Qt::Key_End, 7}};
    for (const Case& c : cases) {
        f.Widgets.LblNumAct[c.from]->setFocus(Qt::TabFocusReason);
        Key(c.key);
        EXPECT_EQ(Focused(), f.Widgets.LblNumAct[c.to]) << c.from << " " << c.key;
    }
    EXPECT_EQ(f.CurrentActivity, 1);  // moving is not choosing
}

TEST(Keyboard, EnterOrSpaceDoesWhatAClickDoesAndTheChainGoesOnFromThere) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        LoadedWindow w;
        Form1& f = w.form;
        f.Widgets.LblNumAct[2]->setFocus(Qt::TabFocusReason);
        Key(key);
        EXPECT_EQ(f.CurrentActivity, 3) << key;
        EXPECT_EQ(f.Widgets.LblNumAct[2]->BorderStyle(), 1);
        EXPECT_EQ(Focused(), f.Widgets.PictTab);  // the handler's own move
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focused(), f.Widgets.LblNumAct[3]);
        f.Widgets.LblNumAct[2]->setFocus(Qt::TabFocusReason);
        Key(key);  // the current activity again: only the focus moves
        Key(Qt::Key_Backtab);
        EXPECT_EQ(Focused(), f.Widgets.LblNumAct[1]);

        // S.O.S. and the validation button.
        f.Widgets.Label1->setFocus(Qt::TabFocusReason);
        Key(key);
        EXPECT_EQ(f.AssistanceUsed[2], 1);
        EXPECT_EQ(Focused(), f.Widgets.PictTab);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focused(), FigureWidget(f, 3));
        f.Widgets.CmdTest->setFocus(Qt::TabFocusReason);
        Key(key);
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[2]->BackColor()), kCompleted)
            << key;  // the figures answer 0
        EXPECT_FALSE(f.Widgets.CmdTest->isVisible());
        // The button is gone: the chain goes on from its place, back to the top.
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focused(), f.Widgets.LblNumAct[0]);
    }
}

TEST(Keyboard, EscapeLeavesTheFigureAndTheChainGoesOnAfterIt) {
    LoadedWindow w;
    Form1& f = w.form;
    f.LblNumAct_Click(3);
    f.Widgets.Label1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), FigureWidget(f, 4));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Focused(), f.Widgets.PictTab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), f.Widgets.CmdTest);
}

TEST(Keyboard, CtrlEndFromAnyControlButTheFigureAsksForTheSolution) {
    // From a selector label, the S.O.S. label, the validation button; not from the figure.
    for (int from = 0; from < 4; ++from) {
        LoadedWindow w;
        Form1& f = w.form;
        f.LblNumAct_Click(4);  // activity 5
        QWidget* control[] = {f.Widgets.LblNumAct[6], f.Widgets.Label1, f.Widgets.CmdTest,
                              FigureWidget(f, 5)};
        control[from]->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focused(), control[from]);
        Key(Qt::Key_End, Qt::ControlModifier);
        const bool figure = from == 3;
        EXPECT_EQ(Rgb(f.Widgets.LblNumAct[4]->BackColor()) == kCompleted, !figure) << from;
        EXPECT_EQ(f.AssistanceUsed[4], figure ? 0 : 2) << from;
        // Other keys change nothing.
        f.LblNumAct_Click(5);
        f.Widgets.LblNumAct[0]->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.AssistanceUsed[5], 0);
    }
}

TEST(Keyboard, AClickOnATextBoxLeavesTheFocusWithTheSink) {
    LoadedWindow w;
    Form1& f = w.form;
    f.LblNumAct_Click(1);  // activity 2, its instruction box shown
    for (QWidget* box :
         {static_cast<QWidget*>(f.Widgets.PictHypo), static_cast<QWidget*>(f.Widgets.PictLogo)}) {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        EXPECT_EQ(Focused(), f.Widgets.PictTab);
    }
    f.LblNumAct_Click(0);  // the presentation shows its summary
    QTest::mouseClick(f.Widgets.PictDonc, Qt::LeftButton, {}, f.Widgets.PictDonc->rect().center());
    EXPECT_EQ(Focused(), f.Widgets.PictTab);
    f.LblNumAct_Click(1);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.AssistanceUsed[1], 2);
}

TEST(Keyboard, TheFocusFrameShowsOnlyInKeyboardUse) {
    LoadedWindow w;
    Form1& f = w.form;
    auto framed = [&f] {
        std::vector<QWidget*> out;
        for (VbLabel* l : f.Widgets.LblNumAct)
            if (l->FocusFrame()) out.push_back(l);
        if (f.Widgets.Label1->FocusFrame()) out.push_back(f.Widgets.Label1);
        if (f.Widgets.CmdTest->FocusFrame()) out.push_back(f.Widgets.CmdTest);
        return out;
    };
    EXPECT_TRUE(framed().empty());  // at start
    Key(Qt::Key_Tab);
    EXPECT_EQ(framed(), std::vector<QWidget*>{f.Widgets.LblNumAct[0]});
    Key(Qt::Key_Right);
    EXPECT_EQ(framed(), std::vector<QWidget*>{f.Widgets.LblNumAct[1]});
    Key(Qt::Key_Return);  // the sink has the focus; the frame stays where the chain goes on
    EXPECT_EQ(framed(), std::vector<QWidget*>{f.Widgets.LblNumAct[1]});
    // A mouse pupil sees no frame.
    QTest::mouseClick(f.Widgets.LblNumAct[3], Qt::LeftButton);
    EXPECT_EQ(f.CurrentActivity, 4);
    EXPECT_TRUE(framed().empty());
    QTest::mouseClick(f.Widgets.Label1, Qt::LeftButton);
    EXPECT_TRUE(framed().empty());
    EXPECT_EQ(Focused(), f.Widgets.PictTab);
    // The chain goes on from the control clicked last.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), FigureWidget(f, 4));
    // The frame is drawn: the label's picture differs with it.
    f.Widgets.LblNumAct[5]->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Left);
    const QImage with = f.Widgets.LblNumAct[4]->grab().toImage();
    f.Widgets.LblNumAct[4]->SetFocusFrame(false);
    EXPECT_NE(with, f.Widgets.LblNumAct[4]->grab().toImage());
}

}  // namespace
