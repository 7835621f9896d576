#include "layout/layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/units.h"

namespace layout {

Window ApplyLimitRule(int rule, Window w, Screen s) {
    switch (rule) {
        case 1:
            if (w.width > s.width) w.width = s.width;
            break;
        case 2:
            if (w.height > s.height - 15) w.height = s.height - 15;
            break;
        case 3:
            if (w.height < 3785) w.height = 3785;
            break;
        case 4:
            if (w.width < 5600) w.width = 5600;
            break;
        case 5:
            if (0.75f * w.width < w.height + 15) w.height = 0.75f * w.width - 15;
            break;
        case 6:
            if (9.0f / 16.0f * w.width > w.height + 15)
                w.width = static_cast<float>((static_cast<double>(w.height) + 15) * 16 / 9);
            break;
        case 7:
            if (w.left + w.width > s.width) w.left = s.width - w.width;
            break;
        case 8:
            if (w.top + w.height > s.height - 15) w.top = s.height - w.height - 15;
            break;
        case 9:
            if (w.left < 0) w.left = 0;
            break;
        case 10:
            if (w.top < 0) w.top = 0;
            break;
        default:
            break;
    }
    return w;
}

Window ApplyWindowLimits(Window w, Screen s) {
    for (int rule = 1; rule <= 10; ++rule) w = ApplyLimitRule(rule, w, s);
    return w;
}

Window KeepOnScreen(Window w, Screen s) {
    for (int rule = 7; rule <= 10; ++rule) w = ApplyLimitRule(rule, w, s);
    return w;
}

PixelRect ToPixelEdges(const Rect& r) {
    const int left = units::ToPixelsRounded(r.left);
    const int top = units::ToPixelsRounded(r.top);
    const int right = units::ToPixelsRounded(static_cast<double>(r.left) + r.width);
    const int bottom = units::ToPixelsRounded(static_cast<double>(r.top) + r.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

float ScaleFactor(float width, float height) {
    return std::min((height + 15) / 7200.0f, width / 8400.0f);
}

double FindTextSize(float k, float scaleWidth, float scaleHeight, TextMeasure& hypo) {
    static const std::string kLine(84, 'A');
    constexpr double kStep = 0.75;
    // floor(12k) x 0.75 is only where the search starts: the first size tried is one step below.
    double t = std::floor(12.0f * k) * kStep - kStep;
    // On a window too small for any size, stop at the smallest size tried, never at 0 or below.
    if (!(t >= kStep)) t = kStep;
    for (;;) {
        hypo.SetFontSize(static_cast<float>(t));
        const bool lineFits = k * 1710 + hypo.TextWidth(kLine) < scaleWidth;
        const bool pageFits = k * 180 + 32.05f * hypo.TextHeight("A") < scaleHeight;
        if ((lineFits && pageFits) || t - kStep < kStep) return t;
        t -= kStep;
    }
}

float StepFontSize(float n, float k) {
    const float size = std::floor(n * k) * 0.15f;
    return size > 0 ? size : 0.15f;
}

Placement ComputePlacement(const Inputs& in, Measures& m) {
    Placement p;
    const float k = ScaleFactor(in.width, in.height);
    p.k = k;
    p.firstTextSizeTried = std::max(std::floor(12.0f * k) * 0.75 - 0.75, 0.75);

    // The selector frame and the S.O.S. label under it, as tall as its two lines. The
    // label is measured before the text size is searched: its font is the frame's, one
    // the window draws, and the first size of a face measured is the one whose font
    // engine the window's other sizes of it are made from (text/face_sizes.h).
    p.frameFont = StepFontSize(36, k);
    p.frame = {60 * k, 30 * k, 1170 * k, 840 * k};
    m.label1.SetFontSize(p.frameFont);
    p.label1 = {p.frame.left, p.frame.top + p.frame.height + 30 * k, p.frame.width,
                m.label1.TextHeight(kLabel1Caption)};

    // The text size, left in the instruction box.
    p.textSize = FindTextSize(k, in.scaleWidth, in.scaleHeight, m.hypo);
    const float t = static_cast<float>(p.textSize);

    // The window buttons, top right; the minimise button touches the next one.
    p.buttonFont = StepFontSize(30, k);
    const float bw = 144 * k, bh = 135 * k;
    p.commandFin = {in.scaleWidth - bw - 15, 0, bw, bh};
    p.commandAgrandir = {p.commandFin.left - bw - 15, 0, bw, bh};
    p.commandRéduire = {p.commandAgrandir.left - bw, 0, bw, bh};

    // The text boxes.
    m.donc.SetFontSize(t);
    const float doncHeight = 5.25f * m.donc.TextHeight("A");
    p.pictHypo.height = 5.8f * m.hypo.TextHeight("A");
    p.pictHypo.top = 135 * k;
    p.pictHypo.width = m.hypo.TextWidth(std::string(85, 'A'));
    p.pictHypo.left = (in.scaleWidth - 1680 * k - p.pictHypo.width) / 2 + 1650 * k;
    p.pictDonc = {p.pictHypo.left, in.scaleHeight - doncHeight - 30 * k, p.pictHypo.width,
                  doncHeight};

    // The figure, 1.5 times as wide as high, centred between the two boxes.
    Rect& f = p.figure;
    const float hypoBottom = p.pictHypo.height + p.pictHypo.top;
    f.height = p.pictDonc.top - (hypoBottom + 60 * k);
    f.width = 1.5f * f.height;
    f.top = (hypoBottom + p.pictDonc.top - f.height) / 2;
    if (f.width + p.pictHypo.left < in.scaleWidth)
        f.left = p.pictHypo.left + (in.scaleWidth - p.pictHypo.left - f.width) / 3;
    else
        f.left = in.scaleWidth - 90 - f.width;

    // The validation button under the figure.
    p.cmdTestFont = std::floor(6 * t) * 0.15f;
    p.cmdTest.top = f.height + f.top + 300 * k;
    p.cmdTest.width = 2715 * k;
    p.cmdTest.height = 300 * k;
    p.cmdTest.left = (f.width - p.cmdTest.width) * 2 / 3 + f.left;

    // The selector labels, two rows of four.
    p.lblNumActFont = StepFontSize(45, k);
    for (int i = 0; i < 8; ++i)
        p.lblNumAct[i] = {k * static_cast<float>(60 + 270 * (i % 4)),
                          k * static_cast<float>(300 + 258 * (i / 4)), 225 * k, 207 * k};

    // The keyboard sink, bottom left.
    p.pictTabTop = in.scaleHeight - in.pictTabHeight - 30 * k;
    p.pictTabLeft = p.frame.left + 30 * k;

    // The logo, centred on the summary's band and under the frame.
    p.logo.width = 720 * k;
    p.logo.height = 810 * k;
    p.logo.top = p.pictDonc.top + (p.pictDonc.height - p.logo.height) / 2;
    p.logo.left = (p.frame.width + p.frame.left - p.logo.width) / 2;
    p.logoFont = StepFontSize(33, k);
    return p;
}

LogoDrawing ComputeLogo(float w, float innerWidth, float innerHeight, TextMeasure& logo) {
    LogoDrawing d;
    const float h = w / 2, s = w / 6, f = 5 * w / 6, t2 = 2 * w / 3, t1 = w / 3;
    d.line1 = {{{h, s}, {f, s}, {s, f}, {h, f}, {t2, t2}, {h, h}, {h, s}}};
    d.line2 = {{{h, h}, {f, f}, {f, h}, {t2, t1}}};
    d.textY = innerHeight - logo.TextHeight(kLogoText);
    d.textX = innerWidth / 2 - logo.TextWidth(kLogoCentredText) / 2;
    return d;
}

}  // namespace layout
