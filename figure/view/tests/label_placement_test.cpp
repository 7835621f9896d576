// The names' boxes and the faces measured for them.
#include "figure/view/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using kfig::Shape;

// Metrics in proportion to the size, and the sizes asked for.
struct Measure : kview::TextMeasure {
    kview::FontMetrics Metrics(const kview::Font& font) const override {
        asked.insert(font.pixel_size);
        return {0.8 * font.pixel_size, 0.25 * font.pixel_size};
    }
    double Advance(const kview::Font& font, std::string_view text) const override {
        return 0.5 * font.pixel_size * static_cast<double>(text.size());
    }
    mutable std::set<int> asked;
};

Shape Named(double x, std::vector<kfig::LabelRun> label) {
    Shape s;
    s.kind = kfig::ShapeKind::Point;
    s.name = "p" + std::to_string(static_cast<int>(x));
    s.points = {{x, 0}};
    s.label = std::move(label);
    return s;
}

// A subscript's face is measured only for a name that has one; such a name is as tall
// as the subscript hangs below its baseline.
TEST(LabelPlacement, MeasuresTheSubscriptFaceOnlyForANameWithOne) {
    const kview::ViewMapping map(kfig::ViewFrame{}, {900, 600});
    const kview::Font name = kview::NameFont(map.scale());
    const kview::Font sub = kview::SubscriptFont(name);
    ASSERT_NE(name.pixel_size, sub.pixel_size);

    kfig::Scene plain;
    plain.shapes = {Named(-3, {{"A", false}}), Named(3, {{"B", false}})};
    Measure m;
    const auto boxes = kview::LayOutLabels(plain, map, m);
    EXPECT_EQ(m.asked, std::set<int>{name.pixel_size});
    EXPECT_DOUBLE_EQ(boxes[0].box.height, 1.05 * name.pixel_size);

    kfig::Scene with_sub;
    with_sub.shapes = {Named(-3, {{"A", false}}), Named(3, {{"F", false}, {"1", true}})};
    Measure ms;
    const auto sub_boxes = kview::LayOutLabels(with_sub, map, ms);
    EXPECT_EQ(ms.asked, (std::set<int>{name.pixel_size, sub.pixel_size}));
    EXPECT_DOUBLE_EQ(sub_boxes[0].box.height, 1.05 * name.pixel_size);
    EXPECT_DOUBLE_EQ(
        sub_boxes[1].box.height,
        0.8 * name.pixel_size +
            std::max(0.25 * name.pixel_size, kview::SubscriptDrop(name) + 0.25 * sub.pixel_size));
}

}  // namespace
