// The window at 125 %, 150 % and 200 % screen scale, each in a process of its own:
// the window buttons' symbols on whole device pixels, the texts within their boxes.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "app/tests/window_fixture.h"
#include "text/tests/child_process.h"

namespace {

bool InChild() {
    return qEnvironmentVariableIsSet("KALVERO0_SCALE_CHILD");
}

// The lengths of the runs of black pixels along row y of `image`, inside [x0, x1).
std::vector<int> BlackRuns(const QImage& image, int y, int x0, int x1) {
    std::vector<int> runs;
    int run = 0;
    for (int x = x0; x < x1; ++x) {
        if (image.pixelColor(x, y) == QColor(0, 0, 0)) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run) runs.push_back(run);
    return runs;
}

// Everything the scale must not spoil, at the scale this process runs at.
void CheckAtThisScale(Form1& f) {
    const qreal dpr = f.devicePixelRatioF();
    const int stroke = std::max(1, static_cast<int>(std::lround(dpr)));
    // The window buttons: black on the button's face and nothing between, strokes of
    // whole device pixels.
    for (VbButton* b : {f.Widgets.CommandRéduire, f.Widgets.CommandAgrandir}) {
        const QImage image = b->grab().toImage();
        ASSERT_NEAR(image.width(), b->width() * dpr, 1.0);
        const int edge = static_cast<int>(std::ceil(dpr));  // the raised edge's first pixels
        int black = 0, other = 0;
        for (int y = edge; y < image.height() - edge; ++y)
            for (int x = edge; x < image.width() - edge; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == QColor(0, 0, 0))
                    ++black;
                else if (c != QColor(224, 224, 224) && c != QColor(64, 64, 64) &&
                         c != QColor(255, 255, 255))
                    ++other;  // neither the symbol, nor the face, nor the raised edge
            }
        EXPECT_GT(black, 0) << QString::fromStdU16String(b->Caption()).toStdString();
        EXPECT_EQ(other, 0) << QString::fromStdU16String(b->Caption()).toStdString() << " at "
                            << dpr;
    }
    // The maximise symbol: a window whose sides are `stroke` device pixels wide.
    const QImage image = f.Widgets.CommandAgrandir->grab().toImage();
    const std::vector<int> runs = BlackRuns(image, image.height() * 3 / 5, 0, image.width());
    ASSERT_EQ(runs.size(), 2u) << dpr;
    EXPECT_EQ(runs[0], stroke);
    EXPECT_EQ(runs[1], stroke);

    // The texts stay within their boxes in every view.
    auto within = [](PictureBox* box) {
        return !box->isVisible() || box->CurrentY() <= box->ScaleHeight();
    };
    for (int k = 1; k <= 8; ++k) {
        f.LblNumAct_Click(static_cast<std::int16_t>(k - 1));
        EXPECT_TRUE(within(f.Widgets.PictHypo)) << "task " << k << " at " << dpr;
        f.PictTab_KeyUp(35, 2);
        EXPECT_TRUE(within(f.Widgets.PictHypo)) << "conclusion " << k << " at " << dpr;
        EXPECT_TRUE(within(f.Widgets.PictDonc)) << "summary " << k << " at " << dpr;
    }
}

TEST(AtEveryScale, SymbolsOnDevicePixelsAndTextsInTheirBoxes) {
    if (InChild()) GTEST_SKIP() << "in the child";
    {
        LoadedWindow w;
        CheckAtThisScale(w.form);
    }
    for (const char* scale : {"1.25", "1.5", "2"}) {
        const ChildRun run = RunThisBinary(
            "ScaleChild.*", {{"QT_SCALE_FACTOR", scale}, {"KALVERO0_SCALE_CHILD", "1"}});
        EXPECT_EQ(run.exitCode, 0) << scale << "\n" << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << scale << "\n"
                                                                << run.output.toStdString();
    }
}

TEST(ScaleChild, AtTheScaleGiven) {
    if (!InChild()) GTEST_SKIP() << "run by AtEveryScale.SymbolsOnDevicePixelsAndTextsInTheirBoxes";
    LoadedWindow w(ScreenSize{1366 * 15, 768 * 15});
    ASSERT_GT(w.form.devicePixelRatioF(), 1.0);
    CheckAtThisScale(w.form);
}

}  // namespace
