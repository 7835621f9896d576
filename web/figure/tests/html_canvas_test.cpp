// The figure's canvas over a 2D context, against the recording stand-in of
// fake_canvas.js: what reaches the context for each kind of call.
#include "html_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using emscripten::val;

// The calls recorded since the last look, one string each ("1 moveTo 10 20"), and forgotten.
std::vector<std::string> TakeLog() {
    val log = val::global("kvCanvasLog");
    std::vector<std::string> out;
    const int n = log["length"].as<int>();
    for (int i = 0; i < n; ++i) {
        val entry = log[i];
        std::ostringstream line;
        const int m = entry["length"].as<int>();
        for (int j = 0; j < m; ++j) {
            if (j) line << ' ';
            val item = entry[j];
            if (item.isNumber()) {
                const double d = item.as<double>();
                // Whole numbers are written without a fraction, so a test can expect "moveTo 10
                // 20". Others get the stream's default six significant digits, so -π/2 becomes
                // "-1.5708".
                if (d == std::round(d))
                    line << static_cast<long long>(d);
                else
                    line << d;
            } else if (item.isTrue() || item.isFalse()) {
                line << (item.as<bool>() ? "true" : "false");
            } else if (item.typeOf().as<std::string>() == "object") {
                // An array argument becomes one bracketed word: a dash of 6 and 4 reads "[6,4]",
                // and no dash reads "[]".
                line << "[" << item.call<std::string>("join", std::string(",")) << "]";
            } else {
                line << item.as<std::string>();
            }
        }
        out.push_back(line.str());
    }
    // Setting the length to 0 empties the array in place, so the next call returns only what is
    // recorded from here on.
    log.set("length", 0);
    return out;
}

// Part of a line is enough for a match, so an expectation can stop short: "0.50196" matches an
// alpha written with more digits.
bool Has(const std::vector<std::string>& log, const std::string& call) {
    for (const auto& l : log)
        if (l.find(call) != std::string::npos) return true;
    return false;
}

std::string Dump(const std::vector<std::string>& log) {
    std::string s;
    for (const auto& l : log) s += l + "\n";
    return s;
}

struct Surface {
    Surface(int w, int h) : element(val::global("kvNewCanvas")(w, h)) {
        ctx = kweb::Html2D::ForCanvas(element);
        number = element["kvNumber"].as<int>();
    }
    val element;
    kweb::Html2D ctx;
    int number = 0;
    std::string Call(const std::string& rest) const { return std::to_string(number) + " " + rest; }
};

TEST(HtmlCanvas, DrawsInLogicalPixelsWithOneDevicePixelLines) {
    Surface s(600, 400);
    // Emptied before the HtmlCanvas is built, because its constructor sends the setTransform
    // expected below.
    TakeLog();
    kweb::HtmlCanvas canvas(s.ctx, 2.0);
    kview::Pen hairline;
    hairline.color = {255, 0, 0, 255};
    // The width now counts in device pixels: one of them at ratio 2 is 1 / 2 = 0.5 logical pixels,
    // the lineWidth expected.
    hairline.device_width = true;
    canvas.StrokeLine({10.5, 20.5}, {100.5, 20.5}, hairline);
    const auto log = TakeLog();
    EXPECT_TRUE(Has(log, s.Call("setTransform 2 0 0 2 0 0"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("=lineWidth 0.5"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("=strokeStyle rgb(255,0,0)"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("setLineDash []"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("moveTo 10.5 20.5"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("lineTo 100.5 20.5"))) << Dump(log);

    kview::Pen dashed;
    // Without device_width the pen is in logical pixels, so 2 reaches the context unchanged and
    // the transform does the scaling.
    dashed.width = 2;
    dashed.dash = 6;
    dashed.gap = 4;
    dashed.cap = kview::LineCap::Round;
    canvas.StrokeLine({0, 0}, {1, 1}, dashed);
    const auto log2 = TakeLog();
    EXPECT_TRUE(Has(log2, s.Call("=lineWidth 2"))) << Dump(log2);
    EXPECT_TRUE(Has(log2, s.Call("setLineDash [6,4]"))) << Dump(log2);
    EXPECT_TRUE(Has(log2, s.Call("=lineCap round"))) << Dump(log2);
}

TEST(HtmlCanvas, ShapesReachTheContextAsPaths) {
    Surface s(300, 200);
    kweb::HtmlCanvas canvas(s.ctx, 1.0);
    TakeLog();
    const kview::Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // An alpha of 128 becomes the CSS fraction 128 / 255 = 0.50196…
    canvas.FillPolygon(square, 4, {0, 0, 255, 128}, kview::FillRule::OddEven);
    auto log = TakeLog();
    EXPECT_TRUE(Has(log, s.Call("=fillStyle rgba(0,0,255,0.50196"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("moveTo 0 0"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("lineTo 0 10"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("closePath"))) << Dump(log);
    EXPECT_TRUE(Has(log, s.Call("fill evenodd"))) << Dump(log);

    canvas.FillPolygon(square, 4, {0, 0, 0, 255}, kview::FillRule::Winding);
    EXPECT_TRUE(Has(TakeLog(), s.Call("fill nonzero")));

    // A quarter turn counter-clockwise on the screen from the right: the context's
    // angles run the other way.
    canvas.StrokeArc(kview::Rect(0, 0, 20, 10), 0, 90, kview::Pen{});
    log = TakeLog();
    // The box 0, 0, 20, 10 has its centre at (10, 5) and radii 10 and 5. The sweep of 90 degrees
    // ends at -acos(0) = -π/2, with the anticlockwise flag true. The number goes through a stream
    // like the one in TakeLog, so both are rounded alike.
    std::ostringstream arc;
    arc << "ellipse 10 5 10 5 0 0 " << -std::acos(0.0) << " true";
    EXPECT_TRUE(Has(log, s.Call(arc.str()))) << Dump(log);

    // Too few points draw nothing.
    canvas.FillPolygon(square, 2, {0, 0, 0, 255}, kview::FillRule::Winding);
    canvas.StrokePolygon(square, 1, kview::Pen{});
    // Not even a style or a beginPath may be sent: the points are counted before anything reaches
    // the context.
    EXPECT_TRUE(TakeLog().empty());
}

TEST(HtmlCanvas, PictureCopiesDevicePixelsOneForOne) {
    Surface s(600, 400);
    kweb::HtmlCanvas canvas(s.ctx, 2.0);
    const auto picture = canvas.NewPicture({300, 200}, 2.0);
    kview::Canvas& inside = picture->Begin({229, 229, 229, 255});
    inside.FillRect({1, 1, 2, 2}, {0, 0, 0, 255});
    picture->End();
    // Drops what was drawn into the picture, leaving only the copy to look at.
    TakeLog();

    const kview::IntRect area{10, 20, 30, 40};
    canvas.DrawPicture(*picture, &area);
    auto log = TakeLog();
    // The copy runs under the identity transform, so its coordinates are device pixels and the
    // ratio is not applied twice.
    EXPECT_TRUE(Has(log, s.Call("setTransform 1 0 0 1 0 0"))) << Dump(log);
    const std::string copy = "drawImage canvas";
    bool found = false;
    for (const auto& l : log)
        if (l.find(copy) != std::string::npos) {
            found = true;
            // The logical area 10, 20, 30, 40 times 2 is 20 40 60 80, the same for source and
            // destination, so nothing is rescaled.
            EXPECT_NE(l.find(" 20 40 60 80 20 40 60 80"), std::string::npos) << l;
        }
    EXPECT_TRUE(found) << Dump(log);

    // An area running past the picture copies only what the picture has.
    const kview::IntRect past{290, 190, 30, 30};
    // From 290 only 10 of the 30 logical pixels lie within the width of 300, and likewise from 190
    // within 200. Doubled, that leaves 20 by 20 at 580, 380.
    canvas.DrawPicture(*picture, &past);
    log = TakeLog();
    EXPECT_TRUE(Has(log, " 580 380 20 20 580 380 20 20")) << Dump(log);
}

TEST(HtmlCanvas, StylesAreSentOnceAndAgainAfterARestore) {
    Surface s(300, 200);
    kweb::HtmlCanvas canvas(s.ctx, 1.0);
    kview::Pen red;
    red.color = {255, 0, 0, 255};
    // Counts the style settings since the last look. Properties are logged with " =" before their
    // name, while the dash is a method call and needs its own test.
    const auto styles = [] {
        int n = 0;
        for (const auto& l : TakeLog())
            if (l.find(" =") != std::string::npos || l.find("setLineDash") != std::string::npos)
                ++n;
        return n;
    };
    canvas.StrokeLine({0, 0}, {1, 1}, red);
    EXPECT_GT(styles(), 0);
    canvas.StrokeLine({0, 0}, {2, 2}, red);
    EXPECT_EQ(styles(), 0);

    // A style set between Save and Restore is undone by the Restore, in the context and
    // in what is known of it: set again after, it is sent again.
    kview::Pen blue = red;
    blue.color = {0, 0, 255, 255};
    canvas.Save();
    canvas.StrokeLine({0, 0}, {1, 1}, blue);
    canvas.Restore();
    TakeLog();
    canvas.StrokeLine({0, 0}, {1, 1}, blue);
    // If Restore did not also bring back the remembered styles, blue would pass for already set
    // and the line would come out in the restored colour.
    EXPECT_TRUE(Has(TakeLog(), s.Call("=strokeStyle rgb(0,0,255)")));
}

TEST(HtmlCanvas, TextMeasuresAreCachedByFaceAndText) {
    // The cache outlives each HtmlTextMeasure, so it is emptied first; otherwise an earlier
    // measure could make the counts below too low.
    kweb::Html2D::ForgetMeasures();
    const kview::Font names{"Liberation Sans", 17, false, false};
    kweb::HtmlTextMeasure measure;
    const int before = val::global("kvMeasureCount").as<int>();
    EXPECT_EQ(measure.Advance(names, "A'"), 14);
    EXPECT_EQ(measure.Advance(names, "A'"), 14);
    EXPECT_EQ(measure.Metrics(names).ascent, 12);
    // Two advances and the metrics of the same face cost a single measure in all.
    EXPECT_EQ(val::global("kvMeasureCount").as<int>(), before + 1);
    kweb::Html2D::ForgetMeasures();
    EXPECT_EQ(measure.Advance(names, "A'"), 14);
    EXPECT_EQ(val::global("kvMeasureCount").as<int>(), before + 2);
}

TEST(HtmlCanvas, CssFontOfAFace) {
    struct Case {
        kview::Font font;
        const char* css;
    };
    // The last case shows that an empty family drops the given size too: 99 gives 12px.
    const Case cases[] = {
        {{"Liberation Sans", 17, false, false}, "17px 'Liberation Sans', sans-serif"},
        {{"Liberation Serif", 20, true, true}, "italic bold 20px 'Liberation Serif', serif"},
        {{"", 99, false, false}, "12px 'Liberation Sans', sans-serif"},
    };
    for (const Case& c : cases) EXPECT_EQ(kweb::CssFont(c.font), c.css);
}

TEST(HtmlCanvas, NoCanvasDrawsNowhere) {
    TakeLog();
    // A null element gives a context that is not valid, and drawing through it must do nothing
    // rather than throw.
    kweb::Html2D none = kweb::Html2D::ForCanvas(val::null());
    EXPECT_FALSE(none.valid());
    kweb::HtmlCanvas canvas(none, 1.0);
    canvas.FillRect({0, 0, 5, 5}, {0, 0, 0, 255});
    canvas.Restore();  // unpaired: ignored
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
