// The tools in the real figure widget of activity 4, with real clicks and keys: the
// pupil builds C with the rotation tool, names it, undoes, redoes and deletes it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "figure/tools/qt/tests/menu_clicks.h"
#include "figure/tools/qt/tool_layer.h"
#include "figure/view/qt/figure_box.h"
#include "figure/view/qt/qt_canvas.h"
#include "figure/view/tool_host.h"

namespace {

const std::string kC = "C image de A par la rotation de centre B et d'angle 90 (degré)";

// Gives the first visible label that ends in a colon, as the prompts that ask for something do, or
// null when there is none. The question before a deletion ends otherwise and is not found.
QLabel* Prompt(QWidget* view) {
    // The prompt is the label beside the input field.
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().endsWith(":")) return label;
    }
    return nullptr;
}

TEST(FigureWidgetTools, RotationToolThenUndoRedoAndDeleteInActivity4) {
    // A window with the keyboard elsewhere, as the program's keyboard sink has it.
    QWidget window;
    window.resize(900, 650);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 610, 200, 30);
    // Declared after the window, so it is destroyed first; otherwise the window would delete the
    // view as its child while box still held it.
    auto box = CreateFigureBox(4, &window, CreateToolLayer);
    auto* view = dynamic_cast<QWidget*>(box.get());
    auto* host = dynamic_cast<ToolHost*>(box.get());
    ASSERT_TRUE(view && host);
    view->setGeometry(0, 0, 900, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    // Asks the engine at each call, so it also serves for C once the tool has made it. The point
    // must exist: the optional is read unchecked.
    auto at = [&](const char* name) {
        return kview::ToQt(host->ToWidget(*host->Engine().PointOf(name))).toPoint();
    };
    auto* strip = view->findChild<QMenuBar*>();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());  // the figure is not active yet
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(880, 300));
    ASSERT_TRUE(strip->isVisible());

    ASSERT_TRUE(
        ClickMenuPath(strip, {"Créer", "Point", "Image d'un point par…", "… une rotation"}));
    QTest::mouseClick(view, Qt::LeftButton, {}, at("A"));
    QTest::mouseClick(view, Qt::LeftButton, {}, at("B"));
    ASSERT_NE(Prompt(view), nullptr);
    EXPECT_EQ(Prompt(view)->text(), "Angle (en degrés) :");
    // The other field is a child of the window and not of the view, so this finds the panel's.
    auto* input = view->findChild<QLineEdit*>();
    ASSERT_TRUE(input->hasFocus());
    QTest::keyClicks(input, "90");
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClicks(input, "C");
    QTest::keyClick(input, Qt::Key_Return);
    // The pupil's line comes straight after the line of [AB] and before the blank line that closes
    // the list.
    EXPECT_NE(box->FigureText().find("Segment [AB]\r\n" + kC + "\r\n\r\nCmA"), std::string::npos);
    EXPECT_EQ(box->EvaluateTest("Teste égalité de C et S (tolérance: 1)") % 53, 0);
    // The tool's end hands the keyboard back to the figure, which stays active.
    EXPECT_TRUE(view->hasFocus());
    EXPECT_TRUE(strip->isVisible());
    // The pupil's point is drawn with its name.
    bool drawn = false;
    for (const kfig::Shape& s : host->Engine().BuildScene().shapes) {
        if (s.name == "C") drawn = s.pupil && !s.label.empty();
    }
    EXPECT_TRUE(drawn);

    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(880, 300));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->FigureText().find(kC), std::string::npos);
    ASSERT_TRUE(ClickMenuPath(strip, {"Modifier", "Rétablir"}));
    EXPECT_NE(box->FigureText().find(kC), std::string::npos);

    ASSERT_TRUE(ClickMenuPath(strip, {"Modifier", "Supprimer un de mes objets"}));
    QTest::mouseClick(view, Qt::LeftButton, {}, at("C"));
    QPushButton* ok = nullptr;
    for (QPushButton* b : view->findChildren<QPushButton*>()) {
        if (b->text() == "OK") ok = b;
    }
    ASSERT_NE(ok, nullptr);
    // A deletion asks for no text, so the focus waits on OK, and Return there is turned into a
    // submit by the layer's event filter.
    ASSERT_TRUE(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(box->FigureText().find(kC), std::string::npos);
    // The text is back to what it was without C: [AB] is followed at once by the blank line.
    EXPECT_NE(box->FigureText().find("Segment [AB]\r\n\r\nCmA"), std::string::npos);

    // The figure keeps its keys from the window's shortcuts; its menus still open from
    // the keyboard.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(880, 300));
    QTest::keyClick(view, Qt::Key_C, Qt::AltModifier);
    ASSERT_NE(strip->activeAction(), nullptr);
    EXPECT_EQ(strip->activeAction()->text().remove('&'), "Créer");
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST(FigureWidgetTools, DecagonByOneRotationAndChainedImagesInActivity7) {
    QWidget window;
    window.resize(900, 650);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 610, 200, 30);
    auto box = CreateFigureBox(7, &window, CreateToolLayer);
    auto* view = dynamic_cast<QWidget*>(box.get());
    auto* host = dynamic_cast<ToolHost*>(box.get());
    ASSERT_TRUE(view && host);
    view->setGeometry(0, 0, 900, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(880, 300));
    auto* strip = view->findChild<QMenuBar*>();
    auto* input = view->findChild<QLineEdit*>();
    auto at = [&](const char* name) {
        return kview::ToQt(host->ToWidget(*host->Engine().PointOf(name))).toPoint();
    };
    // A null QString means that the text offered is taken as it stands; any other text replaces
    // it.
    auto enter = [&](const QString& text) {
        if (!text.isNull()) {
            input->selectAll();
            QTest::keyClicks(input, text);
        }
        QTest::keyClick(input, Qt::Key_Return);
    };

    ASSERT_TRUE(ClickMenuPath(strip, {"Créer", "Transformation", "… rotation"}));
    QTest::mouseClick(view, Qt::LeftButton, {}, at("O"));
    // 36 is 360 / 10: ten points set 36 degrees apart round O close the turn, so A1 to A10 are the
    // corners of a regular decagon.
    enter("36");
    EXPECT_EQ(input->text(), "r");  // the name offered
    enter(QString());
    ASSERT_TRUE(ClickMenuPath(
        strip, {"Créer", "Point", "Image d'un point par…", "… une transformation déjà créée"}));
    EXPECT_EQ(input->text(), "r");
    enter(QString());
    QTest::mouseClick(view, Qt::LeftButton, {}, at("A1"));
    enter("A2");
    // The tool stays open and offers the next name after each image. A1 was given and A2 typed, so
    // the names A3 to A10 take eight rounds.
    for (int i = 3; i <= 10; ++i) {
        EXPECT_EQ(input->text(), QString("A%1").arg(i));
        enter(QString());
    }
    // The tool still waits for a further image after A10, and Escape ends it before the figure is
    // tested.
    QTest::keyClick(input, Qt::Key_Escape);
    // Nine objects are looked for, as many as the images made, A2 to A10; here the answer must be
    // 0 itself. The name printed tells which one failed.
    for (const char* v : {"b", "c", "d", "e", "f", "g", "h", "k", "l"}) {
        EXPECT_EQ(box->EvaluateTest(std::string("Teste existence d'un objet égal à ") + v +
                                    " (tolérance: 1)"),
                  0)
            << v;
    }
}

// Paints reaching a widget: a menu that takes no paint after a move of its highlight
// keeps showing the old one on screen.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(FigureWidgetTools, MenusOpenedFromTheKeyboardKeepTheStripTheFrameAndTheirHighlight) {
    // F10 then Right opens "Créer" with "Point" current; Alt+C opens it with none.
    struct Case {
        // With "Point" current, the first Down goes to "Ligne" and the second wraps round to
        // "Point"; with none current, they go to "Point" and then "Ligne".
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> open;
        QStringList highlights;  // after each Down
    } cases[] = {{{{Qt::Key_F10, {}}, {Qt::Key_Right, {}}}, {"Ligne", "Point"}},
                 {{{Qt::Key_C, Qt::AltModifier}}, {"Point", "Ligne"}}};
    for (const Case& c : cases) {
        // Each case has a window of its own, so no menu state passes from one to the next.
        QWidget window;
        window.resize(900, 650);
        auto box = CreateFigureBox(4, &window, CreateToolLayer);
        auto* view = dynamic_cast<QWidget*>(box.get());
        view->setGeometry(0, 0, 900, 600);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus(Qt::TabFocusReason);
        auto* strip = view->findChild<QMenuBar*>();
        ASSERT_TRUE(strip->isVisible());
        auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
            // With no widget named, QTest sends the key where the keyboard would: to the open menu
            // if there is one, else to the widget with the focus. The cast picks the widget
            // overload, as a bare nullptr would also fit a window.
            QTest::keyClick(static_cast<QWidget*>(nullptr), k, mods);
            QApplication::processEvents();
        };
        for (auto [k, mods] : c.open) key(k, mods);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), "&Créer");
        PaintCounter counter;
        // Put in after the menu has opened, so the count is about the highlight's moves. The
        // counter dies before the window, and Qt then drops the filter.
        menu->installEventFilter(&counter);
        for (const QString& expected : c.highlights) {
            const int before = counter.paints;
            key(Qt::Key_Down);
            // A repaint is queued and not done in the key press, so the event loop runs for a
            // moment before the count is read.
            QTest::qWait(20);
            ASSERT_EQ(QApplication::activePopupWidget(), menu);
            ASSERT_NE(menu->activeAction(), nullptr);
            EXPECT_EQ(menu->activeAction()->text(), expected);
            EXPECT_GT(counter.paints, before)
                << expected.toStdString();  // the highlight moves on screen
            // The strip and the figure's blue frame stay while the menu is in use.
            EXPECT_TRUE(strip->isVisible());
            // The point (0, 300) lies on the left edge, halfway down the view's height of 600,
            // where the frame is drawn.
            EXPECT_EQ(view->grab().toImage().pixelColor(0, 300), QColor(0, 120, 215));
        }
        // Right opens the submenu of the item shown current.
        key(Qt::Key_Right);
        auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->title(), menu->activeAction()->text());
        // Three levels to leave: the submenu, the menu, then the strip's own keyboard mode. The
        // figure is still active at the end, so its strip still shows.
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(strip->isVisible());
    }
}

TEST(FigureWidgetTools, ThePromptIsALabelledForm) {
    QWidget window;
    window.resize(900, 650);
    auto box = CreateFigureBox(4, &window, CreateToolLayer);
    auto* view = dynamic_cast<QWidget*>(box.get());
    auto* host = dynamic_cast<ToolHost*>(box.get());
    view->setGeometry(0, 0, 900, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(880, 300));
    auto* strip = view->findChild<QMenuBar*>();
    ASSERT_TRUE(
        ClickMenuPath(strip, {"Créer", "Point", "Image d'un point par…", "… une rotation"}));
    for (const char* name : {"A", "B"})
        QTest::mouseClick(view, Qt::LeftButton, {},
                          kview::ToQt(host->ToWidget(*host->Engine().PointOf(name))).toPoint());
    auto* input = view->findChild<QLineEdit*>();
    // Qt owns and keeps the interface, so the same pointer can be read again after the refusal and
    // gives the text of that moment.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), "Angle (en degrés) :");
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(input->parentWidget());
    EXPECT_EQ(form->text(QAccessible::Name), "Image d'un point par une rotation");
    // A refusal is what the field then tells.
    QTest::keyClicks(input, "abc");
    QTest::keyClick(input, Qt::Key_Return);
    const QString refusal = field->text(QAccessible::Description);
    EXPECT_FALSE(refusal.isEmpty());
    // The description must be the refusal itself and not the hint that an empty field shows.
    EXPECT_NE(refusal, input->placeholderText());
    QAccessibleInterface* ok = nullptr;
    // The button is sought among the form's accessible children, as a screen reader would meet it,
    // and not by its widget.
    for (int i = 0; i < form->childCount(); ++i)
        if (form->child(i)->text(QAccessible::Name) == "OK") ok = form->child(i);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->role(), QAccessible::Button);
}

}  // namespace
