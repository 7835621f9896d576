// The start's first figure read ahead on another thread: taken once by its element's
// first use, which otherwise reads the shipped text itself.
#include "app/figure_read_ahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "figure/figure_control.h"
#include "figure/view/qt/figure_box.h"
#include "figure/view/read_ahead.h"
#include "figures/shipped.h"

namespace {

// Figure k's text as its own element reads it (with nothing read ahead).
std::string OwnReading(int k) {
    return CreateFigureBox(k, nullptr)->FigureText();
}

TEST(FigureReadAhead, TheFirstUseTakesTheFigureReadOnce) {
    const std::string own = OwnReading(1);
    FigureReadingAhead ahead(1);
    ahead.Read();
    std::optional<kfig::Figure> taken = kview::TakeReadAhead(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->FigureText(), own);
    EXPECT_FALSE(kview::TakeReadAhead(1));
    // The element made afterwards reads the text itself, to the same figure.
    EXPECT_EQ(CreateFigureBox(1, nullptr)->FigureText(), own);
}

TEST(FigureReadAhead, TheElementReadsItselfWhenNothingIsReadForIt) {
    {
        FigureReadingAhead ahead(1);
        ahead.Read();
        EXPECT_FALSE(kview::TakeReadAhead(2)) << "another figure";
    }
    EXPECT_FALSE(kview::TakeReadAhead(1)) << "the reading ahead is over";
    {
        FigureReadingAhead ahead(1);
        EXPECT_FALSE(kview::TakeReadAhead(1)) << "taken before the reading began";
        ahead.Read();
        EXPECT_FALSE(kview::TakeReadAhead(1)) << "the reading then reads nothing";
    }
}

// Whichever comes first, the first use gets the whole figure or reads it itself.
TEST(FigureReadAhead, AFirstUseDuringTheReadingWaitsForIt) {
    const std::string own = OwnReading(1);
    for (int i = 0; i < 5; ++i) {
        FigureReadingAhead ahead(1);
        std::thread reader([&ahead] { ahead.Read(); });
        std::optional<kfig::Figure> taken = kview::TakeReadAhead(1);
        reader.join();
        if (taken) {
            EXPECT_EQ(taken->FigureText(), own);
        }
    }
}

TEST(FigureReadAhead, TheElementDrawsTheEngineItIsGiven) {
    // A source that gives figure 2's engine for figure 1 shows that the element uses
    // what it is given rather than its own reading.
    kview::SetReadAheadSource([](int k) -> std::optional<kfig::Figure> {
        kfig::Figure figure;
        if (k != 1 || !figure.Load(figures::ShippedFigureText(2))) return std::nullopt;
        return figure;
    });
    const std::string given = CreateFigureBox(1, nullptr)->FigureText();
    kview::SetReadAheadSource(nullptr);
    EXPECT_EQ(given, OwnReading(2));
    EXPECT_NE(given, OwnReading(1));
}

}  // namespace
