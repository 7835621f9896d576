// Whole sessions in the program's window with its real figures, by key events only:
// no mouse event reaches the window from start to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "app/form1.h"
#include "base/colors.h"
#include "figure/view/tool_host.h"
#include "form/qt/controls.h"
#include "text/picture_box.h"

namespace {

// Counts the mouse events that reach any widget.
struct MouseWatch : QObject {
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                ++events;
                break;
            default:
                break;
        }
        return false;
    }
};

class KeyboardPupil {
  public:
    KeyboardPupil() : form({}, ScreenSize{19200, 15360}) {
        qApp->installEventFilter(&mice);
        form.EndProgram = [] {};
        form.Form_Load();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
    }
    ~KeyboardPupil() { qApp->removeEventFilter(&mice); }

    QWidget* Focused() const { return QApplication::focusWidget(); }
    QWidget* View(int k) { return dynamic_cast<QWidget*>(form.Figure[k].get()); }

    // A key pressed where the focus is, or in the menu that is open.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, mods);
        QApplication::processEvents();
    }
    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClicks(Focused(), QString(c));
        Key(Qt::Key_Return);
    }
    // Tab until `target` has the focus; false when the chain never reaches it.
    bool TabTo(QWidget* target) {
        for (int i = 0; i < 14 && Focused() != target; ++i) Key(Qt::Key_Tab);
        return Focused() == target;
    }
    // Through the open menus with the arrows: down to each entry, Right into a
    // submenu, Return on the last.
    bool Choose(const QStringList& path) {
        for (int level = 0; level < path.size(); ++level) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return false;
            for (int i = 0; i < 12; ++i) {
                QAction* a = menu->activeAction();
                if (a && a->text().remove('&') == path[level]) break;
                Key(Qt::Key_Down);
            }
            if (!menu->activeAction() || menu->activeAction()->text().remove('&') != path[level])
                return false;
            const bool last = level + 1 == path.size();
            Key(last ? Qt::Key_Return : Qt::Key_Right);
            // A submenu opens on its own time, later still on a loaded machine.
            if (!last &&
                !QTest::qWaitFor([&] { return QApplication::activePopupWidget() != menu; }, 5000))
                return false;
        }
        return true;
    }
    // The rotation tool: the point, the centre, the angle, the new name, all typed.
    bool Rotate(const char* point, const char* centre, const char* angle, const char* name) {
        Key(Qt::Key_C, Qt::AltModifier);
        if (!Choose({"Point", "Image d'un point par…", "… une rotation"})) return false;
        for (const char* input : {point, centre, angle, name}) Type(QString::fromUtf8(input));
        return true;
    }

    MouseWatch mice;
    Form1 form;
};

TEST(KeyboardSession, TheSquareOfActivity4FromTheKeyboardAlone) {
    KeyboardPupil pupil;
    Form1& f = pupil.form;
    ASSERT_EQ(pupil.Focused(), f.Widgets.PictTab);
    // The selector: Tab to label 1, the arrows to label 4, Enter.
    pupil.Key(Qt::Key_Tab);
    ASSERT_EQ(pupil.Focused(), f.Widgets.LblNumAct[0]);
    for (int i = 0; i < 3; ++i) pupil.Key(Qt::Key_Right);
    pupil.Key(Qt::Key_Return);
    ASSERT_EQ(f.CurrentActivity, 4);
    // Into the figure: it is active, its strip shows.
    ASSERT_TRUE(pupil.TabTo(pupil.View(4)));
    ToolHost* host = dynamic_cast<ToolHost*>(f.Figure[4].get());
    ASSERT_TRUE(host->IsActive());
    // The square: C image of A by the rotation of centre B and 90°, then D of B about C.
    ASSERT_TRUE(pupil.Rotate("A", "B", "90", "C"));
    ASSERT_TRUE(pupil.Rotate("B", "C", "90", "D"));
    ASSERT_TRUE(host->Engine().PointOf("D").has_value());
    // Out of the figure, on to the validation button, pressed.
    pupil.Key(Qt::Key_Escape);
    EXPECT_EQ(pupil.Focused(), f.Widgets.PictTab);
    ASSERT_TRUE(pupil.TabTo(f.Widgets.CmdTest));
    pupil.Key(Qt::Key_Return);
    EXPECT_TRUE(colors::Same(f.Widgets.LblNumAct[3]->BackColor(), colors::kCompleted));
    EXPECT_FALSE(f.Widgets.CmdTest->isVisible());
    EXPECT_TRUE(f.Widgets.PictDonc->isVisible());
    EXPECT_TRUE(f.Widgets.PictDonc->PrintedText().join(QString()).contains(
        QString::fromUtf8("rotation de centre C")));
    EXPECT_EQ(f.SquareMethod, 1);
    EXPECT_EQ(pupil.mice.events, 0);
}

TEST(KeyboardSession, CtrlEndFromASelectorLabelCompletesTheActivityAsFromTheSink) {
    KeyboardPupil pupil;
    Form1& f = pupil.form;
    pupil.Key(Qt::Key_Tab);
    pupil.Key(Qt::Key_Right);
    pupil.Key(Qt::Key_Return);  // activity 2
    ASSERT_EQ(f.CurrentActivity, 2);
    ASSERT_TRUE(pupil.TabTo(f.Widgets.LblNumAct[2]));
    pupil.Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(colors::Same(f.Widgets.LblNumAct[1]->BackColor(), colors::kCompleted));
    EXPECT_EQ(f.AssistanceUsed[1], 2);
    EXPECT_EQ(f.Widgets.Label1->CaptionText(), QString(" Solution") + QChar(u'\r') + "demandée");
    EXPECT_TRUE(f.Widgets.PictDonc->isVisible());
    EXPECT_EQ(f.CurrentActivity, 2);  // the label had the focus, the current activity is served
    EXPECT_EQ(pupil.mice.events, 0);
}

}  // namespace
