// The figure for assistive technology: a canvas whose children are the objects it
// draws, named by kind and shown name, the pupil's new ones included.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <memory>

#include "figure/view/qt/figure_box.h"
#include "figure/view/qt/figure_view.h"
#include "figures/shipped.h"

namespace {

QStringList Children(QAccessibleInterface* canvas) {
    QStringList names;
    for (int i = 0; i < canvas->childCount(); ++i) {
        QAccessibleInterface* child = canvas->child(i);
        if (child && !child->object()) names << child->text(QAccessible::Name);
    }
    return names;
}

// Qt asks for every widget's interface at its first events: a figure not yet used
// is read only when its objects are asked for.
TEST(FigureAccessible, TheCanvasOfAFigureNotYetUsedDoesNotReadIt) {
    QWidget window;
    FigureView view(4, &window);
    view.setGeometry(20, 20, 900, 600);
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->text(QAccessible::Name), QString::fromUtf8("Figure de l'activité 4"));
    EXPECT_FALSE(view.IsLoaded());
    EXPECT_EQ(Children(canvas), (QStringList{"point A", "point B", "segment [AB]"}));
    EXPECT_TRUE(view.IsLoaded());
}

TEST(FigureAccessible, TheDrawnObjectsAreTheCanvasChildren) {
    QWidget window;
    window.resize(940, 640);
    FigureView view(4, &window);
    view.setGeometry(20, 20, 900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_EQ(canvas->text(QAccessible::Name), QString::fromUtf8("Figure de l'activité 4"));
    // The hidden prepared points, and B00 drawn without a name, are not there.
    EXPECT_EQ(Children(canvas), (QStringList{"point A", "point B", "segment [AB]"}));

    view.ApplyFigureLines("C image de A par la rotation de centre B et d'angle 90 (degré)");
    view.FigureChanged();
    const QStringList now = Children(canvas);
    ASSERT_TRUE(now.contains("point C"));
    QAccessibleInterface* c = canvas->child(canvas->childCount() - 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(QAccessible::Name), "point C");
    EXPECT_EQ(c->role(), QAccessible::Graphic);
    EXPECT_EQ(c->text(QAccessible::Description), QString::fromUtf8("construit par toi"));
    EXPECT_EQ(c->parent(), canvas);
    EXPECT_EQ(canvas->indexOfChild(c), canvas->childCount() - 1);
    // Its place on screen is the point's.
    const QPoint at =
        view.mapToGlobal(kview::ToQt(view.ToWidget(*view.Engine().PointOf("C"))).toPoint());
    EXPECT_TRUE(c->rect().contains(at));

    // The figure as the completion leaves it: the pupil's C gone, the prepared S
    // revealed under the name it shows.
    view.ApplyFigureLines(std::string(figures::ShippedFigureText(4)));
    EXPECT_FALSE(c->isValid());
    view.ApplyFigureLines("   Objet dessinable S, particularités: rouge, marque épaisse");
    const QStringList revealed = Children(canvas);
    EXPECT_EQ(revealed, (QStringList{"point A", "point B", "point C", "segment [AB]"}));
    const int widgets = canvas->childCount() - static_cast<int>(revealed.size());
    EXPECT_EQ(canvas->child(widgets + 2)->text(QAccessible::Description), QString());
}

// The figures lie on one another in the window: only the one in front is seen, so only
// its objects are offered; one partly uncovered is seen too.
TEST(FigureAccessible, AFigureWhollyCoveredByAnotherOffersNothing) {
    QWidget window;
    window.resize(1200, 700);
    FigureView behind(4, &window);
    FigureView front(5, &window);
    FigureView aside(6, &window);
    behind.setGeometry(20, 20, 900, 600);
    front.setGeometry(20, 20, 900, 600);
    aside.setGeometry(300, 20, 900, 600);
    aside.lower();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&behind);
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(&front);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&aside);
    EXPECT_TRUE(b->state().invisible);
    EXPECT_EQ(Children(b), QStringList{});
    EXPECT_FALSE(behind.IsLoaded());  // not read for what cannot be seen
    EXPECT_FALSE(f->state().invisible);
    EXPECT_FALSE(Children(f).isEmpty());
    EXPECT_FALSE(a->state().invisible);  // behind both, but not wholly covered

    behind.ZOrder();
    EXPECT_FALSE(b->state().invisible);
    EXPECT_EQ(Children(b), (QStringList{"point A", "point B", "segment [AB]"}));
    EXPECT_TRUE(f->state().invisible);
    EXPECT_EQ(Children(f), QStringList{});

    behind.hide();  // what was in front of the one behind it is seen again
    EXPECT_FALSE(f->state().invisible);
}

}  // namespace
