// A transformation's image, by hand and as the figure computes its rotation
// images, similarities and rotation objects' images.
#include "figure/engine/transformation.h"

#include <gtest/gtest.h>

#include "figure/engine/figure.h"

namespace {

// The comparison allows 1e-12 because the cosine of 90 degrees, computed from a rounded pi, is not
// exactly 0. Case one by hand: (2, 1) about (1, 1) has offset (1, 0), which a quarter turn makes
// (0, 1), so the image is (1, 2). In the last case the offset (1, 0) is reversed and doubled to
// (-2, 0), giving (-1, 0).
TEST(Transformation, ImagesByHand) {
    struct Case {
        kfig::Transformation t;
        kfig::Vec2 p, image;
    } cases[] = {
        {kfig::Transformation::Rotation({1, 1}, 90), {2, 1}, {1, 2}},
        {kfig::Transformation::Rotation({0, 0}, -90), {0, 2}, {2, 0}},
        {kfig::Transformation::Rotation({3, -1}, 360), {5, 4}, {5, 4}},
        {kfig::Transformation::Similarity({1, 0}, 180, 2), {2, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        const kfig::Vec2 q = c.t.Image(c.p);
        EXPECT_NEAR(q.x, c.image.x, 1e-12);
        EXPECT_NEAR(q.y, c.image.y, 1e-12);
    }
}

TEST(Transformation, TheFigureImagesAreTheValuesImages) {
    kfig::Figure f;
    // An assertion rather than an expectation, since the lines below dereference what PointOf
    // returns.
    ASSERT_TRUE(f.ApplyFigureLines(
        "A point libre\r\n   Objet libre A, paramètres: 1.5, -0.25\r\n"
        "O point libre\r\n   Objet libre O, paramètres: -0.5, 2\r\n"
        "r rotation de centre O et d'angle 36 (degré)\r\n"
        "B image de A par la transformation r\r\n"
        "C image de A par la rotation de centre O et d'angle 36 (degré)\r\n"
        "D image de A dans la similitude (centre O angle 36 (degré) rapport 1.5)"));
    const kfig::Vec2 a{1.5, -0.25}, o{-0.5, 2};
    const kfig::Vec2 rotated = kfig::Transformation::Rotation(o, 36).Image(a);
    const kfig::Vec2 scaled = kfig::Transformation::Similarity(o, 36, 1.5).Image(a);
    // Exact equality is intended: B goes through the object r and C through a direct rotation
    // image, and both must give the very doubles that Transformation::Image gives.
    for (const char* name : {"B", "C"}) {
        EXPECT_EQ(f.PointOf(name)->x, rotated.x) << name;
        EXPECT_EQ(f.PointOf(name)->y, rotated.y) << name;
    }
    EXPECT_EQ(f.PointOf("D")->x, scaled.x);
    EXPECT_EQ(f.PointOf("D")->y, scaled.y);
    EXPECT_EQ(f.KindOf("r"), kfig::ObjectKind::Transformation);
    EXPECT_EQ(f.KindOf("B"), kfig::ObjectKind::Point);
    EXPECT_EQ(f.KindOf("nothing"), kfig::ObjectKind::None);
}

}  // namespace
