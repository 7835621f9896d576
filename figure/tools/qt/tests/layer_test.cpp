// The tools' widgets driven with real clicks and keys, over a stand-in figure widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "figure/tools/history.h"
#include "figure/tools/qt/tests/menu_clicks.h"
#include "figure/tools/qt/tool_layer_widget.h"
#include "figure/tools/tests/fake_model.h"
#include "figure/view/qt/qt_canvas.h"

namespace {

using ktools::ObjectKind;
using ktools::testing::FakeModel;

// A figure widget reduced to what the tools use: 40 pixels a unit, (0, 0) at (300, 200).
class FakeHost : public QWidget, public QtToolHost {
  public:
    // A click gives this widget the focus, which IsActive then reports. At 600 by 400 the figure's
    // (0, 0) falls in the middle. The model is held by reference, since Attach hands its ownership
    // to the layer.
    explicit FakeHost(FakeModel& model) : model_(model) {
        setFocusPolicy(Qt::ClickFocus);
        resize(600, 400);
    }
    // The layer goes while this is still a whole FakeHost: it keeps a reference to the host, and
    // its strip and panel live inside this widget.
    ~FakeHost() override { layer.reset(); }
    // Must run before the widget is shown, because the paint and focus handlers use the layer
    // unchecked. The constructor's resize came before there was a layer, so the size is passed on
    // here.
    void Attach(std::unique_ptr<ktools::FigureModel> m) {
        layer = std::make_unique<ToolLayerWidget>(*this, std::move(m));
        layer->Relayout(kview::FromQt(rect()));
    }

    kfig::Figure& Engine() override { std::abort(); }
    void FigureChanged() override {
        ++changes;
        update();
    }
    // Compares in widget pixels: the first listed point less than 6 pixels away wins, and names
    // without a point in the model are skipped. A at (-2, 0) is pixel (220, 200), so a press at
    // (225, 200) finds it and one at (226, 200) does not.
    std::optional<std::string> ObjectAt(kview::Point pos, bool) const override {
        for (const char* name : {"A", "B", "O", "C", "D"}) {
            auto p = model_.PointOf(name);
            if (p && QLineF(kview::ToQt(ToWidget(*p)), kview::ToQt(pos)).length() < 6) return name;
        }
        return std::nullopt;
    }
    // Undoes ToWidget, with y turned round because pixels count downwards: (220, 200) gives (-80 /
    // 40, 0 / 40) = (-2, 0).
    kfig::Vec2 ToFigure(kview::Point pos) const override {
        return {(pos.x - 300) / 40, (200 - pos.y) / 40};
    }
    kview::Point ToWidget(kfig::Vec2 p) const override { return {300 + 40 * p.x, 200 - 40 * p.y}; }
    QWidget* Widget() override { return this; }
    bool IsActive() const override { return hasFocus(); }
    void RepaintTools() override { update(); }
    void FocusFigure() override { setFocus(Qt::OtherFocusReason); }

    std::unique_ptr<ToolLayerWidget> layer;
    int changes = 0;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) layer->FigureClicked(kview::FromQt(e->position()));
        if (e->button() == Qt::RightButton) layer->ContextMenu(kview::FromQt(e->position()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        kview::QtCanvas canvas(painter, devicePixelRatioF());
        layer->Paint(canvas);
    }
    void resizeEvent(QResizeEvent*) override {
        if (layer) layer->Relayout(kview::FromQt(rect()));
    }
    void focusInEvent(QFocusEvent*) override { layer->ActiveChanged(true); }
    void focusOutEvent(QFocusEvent*) override { layer->ActiveChanged(false); }

  private:
    FakeModel& model_;
};

// Like the square's figure: A and B, [AB] protected.
struct Square {
    // Borrowed: the model belongs to the host's layer and the host to owner, so both pointers last
    // as long as the Square.
    FakeModel* model = nullptr;
    FakeHost* host = nullptr;
    std::unique_ptr<FakeHost> owner;
    Square() {
        auto m = std::make_unique<FakeModel>();
        m->AddPoint("A", -2, 0).limited = true;
        m->AddPoint("B", 2, 0).limited = true;
        auto& ab = m->Add("[AB]", ObjectKind::Segment);
        ab.protected_ = true;
        // The segment runs through the centre of k, whose radius is 1, so they cross twice, at
        // (-1, 0) and (1, 0), and the intersection test has to choose.
        ab.line = ktools::LineGeometry{{-2, 0}, {2, 0}};
        m->Add("k", ObjectKind::Circle).circle = ktools::CircleGeometry{{0, 0}, 1};
        m->forbidden = {"2-1-9-1", "2-3"};
        model = m.get();
        owner = std::make_unique<FakeHost>(*m);
        host = owner.get();
        host->Attach(std::move(m));
        host->show();
        host->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host));
        // (550, 100) is (6.25, 2.5) in the figure, far from A, B, the segment and the circle, so
        // nothing is picked. The tests click there again to bring the focus back.
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(550, 100));  // activates the figure
    }
    QPoint At(const char* name) const {
        return kview::ToQt(host->ToWidget(*model->PointOf(name))).toPoint();
    }
    std::vector<std::string> Pupil() const {
        std::vector<std::string> out;
        for (const auto& g : ktools::PupilGroups(*model)) out.push_back(g.text);
        return out;
    }
};

void TypeAndEnter(QLineEdit* input, const QString& text) {
    // Typing replaces the selected text, so a name offered or refused before does not stay in
    // front of the new one.
    input->selectAll();
    QTest::keyClicks(input, text);
    QTest::keyClick(input, Qt::Key_Return);
}

const std::string kC = "C image de A par la rotation de centre B et d'angle 90 (degré)";

TEST(Layer, BuildNameUndoRedoAndDeleteWithClicksAndKeys) {
    Square f;
    ToolLayerWidget& layer = *f.host->layer;
    ASSERT_TRUE(layer.Strip()->isVisible());
    ASSERT_TRUE(ClickMenuPath(layer.Strip(),
                              {"Créer", "Point", "Image d'un point par…", "… une rotation"}));
    ASSERT_TRUE(layer.Panel()->isVisible());
    EXPECT_EQ(layer.PromptLabel()->text(), "Point dont tu veux l'image :");

    QTest::mouseClick(f.host, Qt::LeftButton, {}, f.At("A"));
    QTest::mouseClick(f.host, Qt::LeftButton, {}, f.At("B"));
    EXPECT_EQ(layer.PromptLabel()->text(), "Angle (en degrés) :");
    EXPECT_TRUE(layer.Input()->hasFocus());
    TypeAndEnter(layer.Input(), "90");
    EXPECT_EQ(layer.PromptLabel()->text(), "Nom du point à créer :");
    TypeAndEnter(layer.Input(), "B");  // taken: refused, the field stays to be mended
    EXPECT_EQ(layer.MessageLabel()->text(), "Le nom « B » est déjà pris dans la figure.");
    EXPECT_EQ(layer.Input()->text(), "B");
    TypeAndEnter(layer.Input(), "C");
    EXPECT_EQ(f.Pupil(), std::vector<std::string>{kC});
    EXPECT_FALSE(layer.Panel()->isVisible());
    // One change for the whole construction: neither the clicks, the angle nor the refused name
    // counted as one.
    EXPECT_EQ(f.host->changes, 1);
    f.model->Find("C")->point = kfig::Vec2{2, 4};

    QTest::mouseClick(f.host, Qt::LeftButton, {}, QPoint(550, 100));
    QTest::keyClick(f.host, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.Pupil().empty());
    // Finds an entry by the position kept in its data, whatever its title says, or gives null; the
    // test checks both entries before using them.
    auto entry = [&](const char* position) -> QAction* {
        for (QAction* a : layer.Strip()->findChildren<QAction*>()) {
            if (a->data().toString() == position) return a;
        }
        return nullptr;
    };
    ASSERT_TRUE(entry("5-5") && entry("5-6"));
    // The one construction has been undone: nothing is left to undo, and one step waits to be
    // redone.
    EXPECT_FALSE(entry("5-5")->isEnabled());
    EXPECT_TRUE(entry("5-6")->isEnabled());
    ASSERT_TRUE(ClickMenuPath(layer.Strip(), {"Modifier", "Rétablir"}));
    EXPECT_EQ(f.Pupil(), std::vector<std::string>{kC});
    // C left with the undo and came back with the redo. Its place is set by hand once more,
    // because At and ObjectAt need it: (2, 4) is pixel (380, 40).
    f.model->Find("C")->point = kfig::Vec2{2, 4};

    ASSERT_TRUE(ClickMenuPath(layer.Strip(), {"Modifier", "Supprimer un de mes objets"}));
    QTest::mouseClick(f.host, Qt::LeftButton, {}, f.At("C"));
    EXPECT_EQ(layer.PromptLabel()->text(),
              "Supprimer C ? (Entrée pour confirmer, Échap pour renoncer)");
    EXPECT_FALSE(layer.Input()->isVisible());
    QTest::mouseClick(layer.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(f.Pupil().empty());
    EXPECT_FALSE(layer.Panel()->isVisible());
}

TEST(Layer, LinesAndCirclesAreTakenByAClickOnThem) {
    Square f;
    ToolLayerWidget& layer = *f.host->layer;
    ASSERT_TRUE(ClickMenuPath(
        layer.Strip(), {"Créer", "Point", "Point d'intersection d'une droite et d'un cercle"}));
    // Pixel (360, 198): 2 pixels off the segment but 20 from B, so ObjectAt finds no point and the
    // line has to be found by its geometry.
    QTest::mouseClick(f.host, Qt::LeftButton, {},
                      kview::ToQt(f.host->ToWidget({1.5, 0.05})).toPoint());
    EXPECT_EQ(layer.PromptLabel()->text(), "Cercle :");
    // Pixel (300, 162), 2 pixels inside the top of the circle and 38 from the segment.
    QTest::mouseClick(f.host, Qt::LeftButton, {},
                      kview::ToQt(f.host->ToWidget({0, 0.95})).toPoint());
    EXPECT_EQ(layer.PromptLabel()->text(), "Clique près du point d'intersection voulu :");
    // Pixel (264, 196) is under 6 pixels from the crossing at (260, 200) and about 76 from the one
    // at (340, 200), so the left one is meant, which the text calls number 1.
    QTest::mouseClick(f.host, Qt::LeftButton, {},
                      kview::ToQt(f.host->ToWidget({-0.9, 0.1})).toPoint());
    TypeAndEnter(layer.Input(), "E");
    EXPECT_EQ(f.Pupil(), std::vector<std::string>{"E point d'intersection de [AB] et k, numéro 1"});
}

TEST(Layer, EscapeCancelsAndTheMenuOpensFromTheKeyboard) {
    Square f;
    ToolLayerWidget& layer = *f.host->layer;
    ASSERT_TRUE(ClickMenuPath(layer.Strip(), {"Afficher", "Nommer ou renommer un de mes points"}));
    ASSERT_TRUE(layer.Panel()->isVisible());
    QTest::keyClick(layer.Input(), Qt::Key_Escape);
    EXPECT_FALSE(layer.Panel()->isVisible());
    EXPECT_EQ(layer.Session().Current(), nullptr);

    f.host->setFocus();
    QTest::keyClick(f.host, Qt::Key_F10);
    EXPECT_NE(layer.Strip()->activeAction(), nullptr);
    EXPECT_EQ(layer.Strip()->activeAction()->text().remove('&'), "Figure");
    // F10 may have lit the title without opening its menu, hence the check. An open one is closed
    // so that the Alt+M below starts from the figure alone.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    f.host->setFocus();
    QTest::keyClick(f.host, Qt::Key_M, Qt::AltModifier);
    ASSERT_NE(layer.Strip()->activeAction(), nullptr);
    EXPECT_EQ(layer.Strip()->activeAction()->text().remove('&'), "Modifier");
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST(Layer, RightClickOffersTheMenuAndTheStripGoesWithTheFocus) {
    Square f;
    ToolLayerWidget& layer = *f.host->layer;
    QTest::mouseClick(f.host, Qt::RightButton, {}, QPoint(500, 300));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(ActionNamed(menu->actions(), "Créer"), nullptr);
    menu->close();

    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    elsewhere.setFocus();
    EXPECT_FALSE(layer.Strip()->isVisible());
}

// The menus grow with the figure: the size given while the strip is hidden is its
// size once shown, and a later one is taken at once.
TEST(Layer, TheStripShowsInTheTextSizeOfItsFigure) {
    auto m = std::make_unique<FakeModel>();
    m->AddPoint("A", 0, 0);
    FakeHost host(*m);
    host.Attach(std::move(m));
    // Attach laid the layer out for a height of 400; the new size comes through resizeEvent. The
    // heights used fit one point for 55 pixels: 660 / 55 = 12 and 770 / 55 = 14.
    host.resize(600, 660);  // 12 points
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(550, 100));
    QMenuBar* strip = host.layer->Strip();
    ASSERT_TRUE(strip->isVisible());
    EXPECT_DOUBLE_EQ(strip->font().pointSizeF(), 12);
    host.resize(600, 770);
    EXPECT_DOUBLE_EQ(strip->font().pointSizeF(), 14);
}

TEST(Layer, ACompletedFigureKeepsOnlyTheFiguresMenu) {
    Square f;
    ToolLayerWidget& layer = *f.host->layer;
    f.model->forbidden = {"2", "3", "4", "5", "6"};
    // The strip was already filled under the Square's own forbidden list, so the layer must be
    // told to read it again.
    layer.OptionsChanged();
    ASSERT_EQ(layer.Strip()->actions().size(), 1);
    EXPECT_EQ(layer.Strip()->actions().first()->text().remove('&'), "Figure");
    ASSERT_TRUE(
        ClickMenuPath(layer.Strip(), {"Figure", "Aide : ce que tu peux faire dans cette figure"}));
    EXPECT_EQ(layer.PromptLabel()->text(), "Appuie sur Entrée pour fermer l'aide.");
}

}  // namespace
