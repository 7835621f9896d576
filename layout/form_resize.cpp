// Form_Resize: the window within its limits, then every control placed and sized
// from the scale factor, the logo drawn and the current activity's texts rewritten.
#include <algorithm>

#include "base/utf16.h"
#include "layout/form_layout.h"
#include "layout/layout.h"

namespace {

// A picture box as the layout measures in it: its own font state, its own metrics.
class BoxMeasure : public layout::TextMeasure {
  public:
    explicit BoxMeasure(PictureControl& box) : box_(box) {}
    void SetFontSize(float points) override { box_.SetFontSize(points); }
    float TextWidth(std::string_view text) override { return box_.TextWidth(Utf16(text)); }
    float TextHeight(std::string_view text) override { return box_.TextHeight(Utf16(text)); }

  private:
    PictureControl& box_;
};

// The S.O.S. label, switched to automatic sizing: as tall as its caption's lines.
class LabelMeasure : public layout::TextMeasure {
  public:
    explicit LabelMeasure(LabelControl& label) : label_(label) {}
    void SetFontSize(float points) override { label_.SetFontSize(points); }
    float TextWidth(std::string_view text) override { return label_.TextWidth(Utf16(text)); }
    float TextHeight(std::string_view text) override { return label_.FittedHeight(Utf16(text)); }

  private:
    LabelControl& label_;
};

}  // namespace

void FormLayout::NotifyResize() {
    notifiedSize_ = ClientPixels();
    // A window manager that keeps refusing the sizes the limits ask for must not make
    // the nested passes endless.
    if (resizeDepth_ >= 8) return;
    ++resizeDepth_;
    Form_Resize();
    --resizeDepth_;
}

void FormLayout::NotifyResizeIfChanged() {
    if (ClientPixels() != notifiedSize_) NotifyResize();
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
    if (!Shown() && layOuts_ != layOutsBefore && lastLayOut_ == LayOutKey()) return;
    LayOut();
}

FormLayout::LayOutInputs FormLayout::LayOutKey() const {
    return {WinWidth(),    WinHeight(),       ScaleWidth(),
            ScaleHeight(), PictTab->Height(), CurrentActivity};
}

void FormLayout::LayOut() {
    ++layOuts_;
    lastLayOut_ = LayOutKey();
    BoxMeasure hypo(*PictHypo), donc(*PictDonc);
    LabelMeasure label1(*Label1);
    layout::Measures measures{hypo, donc, label1};
    const layout::Inputs in{WinWidth(), WinHeight(), ScaleWidth(), ScaleHeight(),
                            PictTab->Height()};
    const layout::Placement p = layout::ComputePlacement(in, measures);

    // The selector frame, and the S.O.S. label sized to its two lines.
    Frame1->SetFontSize(p.frameFont);
    Frame1->Move(p.frame.left, p.frame.top, p.frame.width, p.frame.height);
    Label1->SetAlignment(LabelControl::Alignment::LeftMiddle);
    Label1->SetCaption(Utf16(layout::kLabel1Caption));
    Label1->SetFontSize(p.frameFont);
    Label1->Move(p.label1.left, p.label1.top, p.label1.width, p.label1.height);
    Label1->SetAlignment(LabelControl::Alignment::Centre);

    // The window buttons.
    for (ButtonControl* b : {CommandFin, CommandAgrandir, CommandRéduire})
        b->SetFontSize(p.buttonFont);
    CommandFin->Move(p.commandFin.left, p.commandFin.top, p.commandFin.width, p.commandFin.height);
    CommandAgrandir->Move(p.commandAgrandir.left, p.commandAgrandir.top, p.commandAgrandir.width,
                          p.commandAgrandir.height);
    CommandRéduire->Move(p.commandRéduire.left, p.commandRéduire.top, p.commandRéduire.width,
                         p.commandRéduire.height);

    // The text boxes, both at the text size already.
    PictHypo->Move(p.pictHypo.left, p.pictHypo.top, p.pictHypo.width, p.pictHypo.height);
    PictDonc->Move(p.pictDonc.left, p.pictDonc.top, p.pictDonc.width, p.pictDonc.height);

    // The figure's rectangle, on element 1.
    Figure[1]->Move(p.figure.left, p.figure.top, p.figure.width, p.figure.height);

    // The validation button.
    CmdTest->SetFontSize(p.cmdTestFont);
    CmdTest->Move(p.cmdTest.left, p.cmdTest.top, p.cmdTest.width, p.cmdTest.height);

    // The selector labels, in the frame.
    for (int i = 0; i < 8; ++i) {
        LblNumAct[i]->SetFontSize(p.lblNumActFont);
        const layout::Rect& r = p.lblNumAct[i];
        LblNumAct[i]->Move(r.left, r.top, r.width, r.height);
    }

    // The keyboard sink keeps its size.
    PictTab->SetPosition(p.pictTabLeft, p.pictTabTop);

    // The seven other figures onto element 1's rectangle, as it reads back.
    const FigureControl& first = *Figure[1];
    for (int k = 2; k <= 8; ++k)
        Figure[k]->Move(first.Left(), first.Top(), first.Width(), first.Height());

    // The logo.
    PictLogo->Move(p.logo.left, p.logo.top, p.logo.width, p.logo.height);
    PictLogo->SetFontSize(p.logoFont);
    DrawLogo();

    // The current activity's texts again, and the pointer back to the arrow.
    ChargeExo();
    ResetPointer();
}

void FormLayout::DrawLogo() {
    PictureControl& box = *PictLogo;
    BoxMeasure logo(box);
    const float w = box.Width();
    const layout::LogoDrawing d = layout::ComputeLogo(w, box.ScaleWidth(), box.ScaleHeight(), logo);
    box.SetAutoRedraw(true);
    box.Cls();
    for (std::size_t i = 1; i < d.line1.size(); ++i)
        box.Line(d.line1[i - 1].x, d.line1[i - 1].y, d.line1[i].x, d.line1[i].y);
    for (std::size_t i = 1; i < d.line2.size(); ++i)
        box.Line(d.line2[i - 1].x, d.line2[i - 1].y, d.line2[i].x, d.line2[i].y);
    box.SetCurrentY(d.textY);
    box.SetCurrentX(d.textX);
    box.Print(Utf16(layout::kLogoText));
    box.SetAutoRedraw(false);
}
