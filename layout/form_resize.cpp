// Form_Resize: the window within its limits, then every control placed and sized
// from the scale factor, the logo drawn and the current activity's texts rewritten.
#include <QString>

#include "base/units.h"
#include "form/controls.h"
#include "form/geometry.h"
#include "layout/form_layout.h"
#include "layout/layout.h"
#include "text/picture_box.h"

namespace {

// A picture box as the layout measures in it: its own font state, its own metrics.
class BoxMeasure : public layout::TextMeasure {
  public:
    explicit BoxMeasure(PictureBox& box) : box_(box) {}
    void SetFontSize(float points) override { box_.SetFontSize(points); }
    float TextWidth(std::string_view text) override {
        return box_.TextWidth(QString::fromUtf8(text));
    }
    float TextHeight(std::string_view text) override {
        return box_.TextHeight(QString::fromUtf8(text));
    }

  private:
    PictureBox& box_;
};

// The S.O.S. label, switched to automatic sizing: as tall as its caption's lines.
class LabelMeasure : public layout::TextMeasure {
  public:
    explicit LabelMeasure(VbLabel& label) : label_(label) {}
    void SetFontSize(float points) override { label_.setFont(SizedFont(label_.font(), points)); }
    float TextWidth(std::string_view text) override {
        return units::ToTwips(
            QFontMetricsF(label_.font()).horizontalAdvance(QString::fromUtf8(text)));
    }
    float TextHeight(std::string_view text) override {
        return units::ToTwips(VbLabel::FittedHeight(label_.font(), QString::fromUtf8(text)));
    }

  private:
    VbLabel& label_;
};

}  // namespace

void FormLayout::NotifyResize() {
    notifiedSize_ = size();
    // A window manager that keeps refusing the sizes the limits ask for must not make
    // the nested passes endless.
    if (resizeDepth_ >= 8) return;
    ++resizeDepth_;
    Form_Resize();
    --resizeDepth_;
}

void FormLayout::NotifyResizeIfChanged() {
    if (size() != notifiedSize_) NotifyResize();
}

void FormLayout::Form_Resize() {
    if (WindowState() == vbMinimized || ResizeEnabled == 0) return;
    const int layOutsBefore = layOuts_;
    if (WindowState() == vbNormal) {
        const ScreenSize s = Screen();
        const layout::Screen screen{s.width, s.height};
        // One rule at a time on the values as they stand: a rule that resizes the
        // window runs a nested pass before the next rule is read.
        for (int rule = 1; rule <= 10; ++rule) {
            const layout::Window now{WinWidth(), WinHeight(), WinLeft(), WinTop()};
            const layout::Window next = layout::ApplyLimitRule(rule, now, screen);
            if (next.width != now.width) SetWinWidth(next.width);
            if (next.height != now.height) SetWinHeight(next.height);
            if (next.left != now.left) SetWinLeft(next.left);
            if (next.top != now.top) SetWinTop(next.top);
        }
    }
    ++trace_.passes;
    trace_.deepest = std::max(trace_.deepest, resizeDepth_);
    // Before the window is first shown (no event can reach it), a nested pass that a
    // rule ran has just laid it out for the size it still has: laying out again would
    // write every text a second time, the same.
    if (!isVisible() && layOuts_ != layOutsBefore && lastLayOut_ == LayOutKey()) return;
    LayOut();
}

FormLayout::LayOutInputs FormLayout::LayOutKey() const {
    return {WinWidth(),    WinHeight(),       ScaleWidth(),
            ScaleHeight(), PictTab->height(), CurrentActivity};
}

void FormLayout::LayOut() {
    ++layOuts_;
    lastLayOut_ = LayOutKey();
    BoxMeasure hypo(*PictHypo), donc(*PictDonc);
    LabelMeasure label1(*Label1);
    layout::Measures measures{hypo, donc, label1};
    const layout::Inputs in{WinWidth(), WinHeight(), ScaleWidth(), ScaleHeight(),
                            units::ToTwips(PictTab->height())};
    const layout::Placement p = layout::ComputePlacement(in, measures);

    // The selector frame, and the S.O.S. label sized to its two lines.
    Frame1->setFont(SizedFont(Frame1->font(), p.frameFont));
    PlaceTwips(Frame1, p.frame.left, p.frame.top, p.frame.width, p.frame.height);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->SetCaption(
        QString::fromUtf8(layout::kLabel1Caption.data(), layout::kLabel1Caption.size()));
    Label1->setFont(SizedFont(Label1->font(), p.frameFont));
    PlaceTwips(Label1, p.label1.left, p.label1.top, p.label1.width, p.label1.height);
    Label1->setAlignment(Qt::AlignCenter);

    // The window buttons.
    for (VbButton* b : {CommandFin, CommandAgrandir, CommandRéduire})
        b->setFont(SizedFont(b->font(), p.buttonFont));
    PlaceTwips(CommandFin, p.commandFin.left, p.commandFin.top, p.commandFin.width,
               p.commandFin.height);
    PlaceTwips(CommandAgrandir, p.commandAgrandir.left, p.commandAgrandir.top,
               p.commandAgrandir.width, p.commandAgrandir.height);
    PlaceTwips(CommandRéduire, p.commandRéduire.left, p.commandRéduire.top, p.commandRéduire.width,
               p.commandRéduire.height);

    // The text boxes, both at the text size already.
    PlaceTwips(PictHypo, p.pictHypo.left, p.pictHypo.top, p.pictHypo.width, p.pictHypo.height);
    PlaceTwips(PictDonc, p.pictDonc.left, p.pictDonc.top, p.pictDonc.width, p.pictDonc.height);

    // The figure's rectangle, on element 1.
    Figure[1]->Move(p.figure.left, p.figure.top, p.figure.width, p.figure.height);

    // The validation button.
    CmdTest->setFont(SizedFont(CmdTest->font(), p.cmdTestFont));
    PlaceTwips(CmdTest, p.cmdTest.left, p.cmdTest.top, p.cmdTest.width, p.cmdTest.height);

    // The selector labels, in the frame.
    for (int i = 0; i < 8; ++i) {
        LblNumAct[i]->setFont(SizedFont(LblNumAct[i]->font(), p.lblNumActFont));
        const layout::Rect& r = p.lblNumAct[i];
        PlaceTwips(LblNumAct[i], r.left, r.top, r.width, r.height);
    }

    // The keyboard sink keeps its size.
    PictTab->move(units::ToPixelsRounded(p.pictTabLeft), units::ToPixelsRounded(p.pictTabTop));

    // The seven other figures onto element 1's rectangle, as it reads back.
    const FigureControl& first = *Figure[1];
    for (int k = 2; k <= 8; ++k)
        Figure[k]->Move(first.Left(), first.Top(), first.Width(), first.Height());

    // The logo.
    PlaceTwips(PictLogo, p.logo.left, p.logo.top, p.logo.width, p.logo.height);
    PictLogo->SetFontSize(p.logoFont);
    DrawLogo();

    // The current activity's texts again, and the pointer back to the arrow.
    ChargeExo();
    setCursor(Qt::ArrowCursor);
}

void FormLayout::DrawLogo() {
    PictureBox& box = *PictLogo;
    BoxMeasure logo(box);
    const float w = units::ToTwips(box.width());
    const layout::LogoDrawing d = layout::ComputeLogo(w, box.ScaleWidth(), box.ScaleHeight(), logo);
    box.SetAutoRedraw(true);
    box.Cls();
    for (std::size_t i = 1; i < d.line1.size(); ++i)
        box.Line(d.line1[i - 1].x, d.line1[i - 1].y, d.line1[i].x, d.line1[i].y);
    for (std::size_t i = 1; i < d.line2.size(); ++i)
        box.Line(d.line2[i - 1].x, d.line2[i - 1].y, d.line2[i].x, d.line2[i].y);
    box.SetCurrentY(d.textY);
    box.SetCurrentX(d.textX);
    box.Print(QString::fromUtf8(layout::kLogoText.data(), layout::kLogoText.size()));
    box.SetAutoRedraw(false);
}
