// The shown window's backing store sized and its pages made present before the first
// paint: the paint's pixels stay what they were, and a resize meanwhile is harmless.
#include "app/backing_store_pages.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class Drawn : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(229, 229, 229));
        p.setPen(QPen(Qt::darkBlue, 1.5));
        p.drawEllipse(rect().adjusted(10, 10, -10, -10));
    }
};

// What the window's first paint left in its backing store.
QImage Shown(QWidget& window) {
    QCoreApplication::processEvents();
    QBackingStore* store = window.backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
        return {};
    return *static_cast<const QImage*>(store->paintDevice());
}

TEST(BackingStorePages, SizesTheShownWindowsStoreAsItsPaintWould) {
    Drawn window;
    window.resize(320, 240);
    window.show();
    {
        const BackingStorePages pages(window);
        ASSERT_NE(window.backingStore(), nullptr);
        EXPECT_EQ(window.backingStore()->size(), window.size());
    }
    Drawn plain;
    plain.resize(320, 240);
    plain.show();
    const QImage shown = Shown(window);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, Shown(plain));
}

// Pages already painted keep their pixels: the pages are made present, never written.
TEST(BackingStorePages, WritesNothingInTheStore) {
    Drawn window;
    window.resize(320, 240);
    window.show();
    const QImage painted = Shown(window).copy();
    ASSERT_FALSE(painted.isNull());
    { const BackingStorePages pages(window); }
    EXPECT_EQ(*static_cast<const QImage*>(window.backingStore()->paintDevice()), painted);
}

TEST(BackingStorePages, AWindowResizedOrHiddenIsLeftToItsPaint) {
    Drawn window;
    window.resize(320, 240);
    window.show();
    {
        const BackingStorePages pages(window);
        window.resize(400, 300);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Shown(window).size(), QSize(400, 300));

    Drawn hidden;
    hidden.resize(320, 240);
    const BackingStorePages none(hidden);
    EXPECT_TRUE(hidden.backingStore() == nullptr || !hidden.backingStore()->size().isValid());
}

}  // namespace
