// The strips' style: a strip is made without reading its extension button's icon, and
// the button has the plain style's icon once the titles overflow and it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "figure/tools/qt/menu_strip.h"

namespace {

QImage IconImage(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(MenuStripStyle, TheExtensionTakesThePlainIconWhenItFirstShows) {
    const QString plainName = QApplication::style()->name();
    InstallMenuStripStyle();
    QWidget figure;
    figure.resize(400, 300);
    MenuStrip strip(&figure, [](const std::string&) {});
    std::vector<ktools::MenuItemView> top;
    for (const char* title : {"Créer", "Transformer", "Mesurer", "Afficher", "Figure"}) {
        ktools::MenuItemView item;
        item.position = item.title = title;
        top.push_back(item);
    }
    strip.SetMenu(top);
    QToolButton* extension = strip.Bar()->findChild<QToolButton*>();
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->icon().isNull());

    figure.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&figure));
    strip.SetShown(true);
    strip.Place({0, 0, 400, 300});
    strip.Bar()->setGeometry(400 - 90, 0, 90, strip.Bar()->height());  // too narrow for all
    QApplication::processEvents();
    ASSERT_TRUE(extension->isVisible());
    ASSERT_FALSE(extension->icon().isNull());
    std::unique_ptr<QStyle> plain(QStyleFactory::create(plainName));
    const QIcon expected =
        plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, strip.Bar());
    EXPECT_EQ(IconImage(extension->icon()), IconImage(expected));
    QApplication::setStyle(plainName);
}

}  // namespace
