// The memory prepared ahead for the first images: taken in whole pages while it
// lasts, never waited for, given back; the images made in it are the same images.
#include "text/prefaulted_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>

#include "text/retained_image.h"

namespace {

// The same drawing, in an image of its own and in one of RetainedImage's.
QImage Drawn(QImage image) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 1.5));
    p.drawEllipse(QRectF(10.5, 20.25, 150, 90));
    p.drawText(QPointF(30, 60), QStringLiteral("Construis l'image du point A."));
    return image;
}

// One story, as the memory is prepared once in a process.
TEST(PrefaultedMemory, GivesWholePagesWhileItLastsAndNothingOnceClosed) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(prefaulted::Take(page), nullptr) << "nothing before it is prepared";

    prefaulted::Prepare(64 * page + 1);
    ASSERT_EQ(prefaulted::Left(), 65 * page);
    prefaulted::Prepare(page);
    EXPECT_EQ(prefaulted::Left(), 65 * page) << "prepared once";

    unsigned char* first = prefaulted::Take(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % page, 0u);
    EXPECT_EQ(prefaulted::Left(), 64 * page);
    first[page - 1] = 7;  // its whole page is the caller's
    prefaulted::GiveBack(first);

    // A box's image of 200 x 200 pixels (40 pages) comes from it, and draws as any.
    const QColor back(229, 229, 229);
    QImage own(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    own.fill(back);
    {
        const QImage made = RetainedImage::Make(QSize(200, 200), 1.0, back);
        EXPECT_EQ(prefaulted::Left(), 24 * page);
        EXPECT_EQ(made.format(), own.format());
        EXPECT_EQ(made.bytesPerLine(), own.bytesPerLine());
        EXPECT_EQ(made.logicalDpiX(), 96);
        EXPECT_EQ(Drawn(made), Drawn(own));
    }
    EXPECT_NE(RetainedImage::Make(QSize(4, 4), 1.0, back).constBits(), nullptr);
    EXPECT_EQ(prefaulted::Left(), 24 * page) << "small images come from the heap";

    EXPECT_EQ(prefaulted::Take(25 * page), nullptr) << "more than is left";
    EXPECT_EQ(prefaulted::Left(), 24 * page);

    prefaulted::Close();
    EXPECT_EQ(prefaulted::Left(), 0u);
    EXPECT_EQ(prefaulted::Take(page), nullptr);
    prefaulted::Prepare(page);
    EXPECT_EQ(prefaulted::Left(), 0u) << "not prepared again once closed";
    // An image too large for what is left takes memory of its own.
    EXPECT_EQ(RetainedImage::Make(QSize(300, 300), 2.0, back).size(), QSize(600, 600));
}

}  // namespace
