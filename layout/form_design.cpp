// The window's design values and the binding of its controls' events.
#include "layout/form_design.h"

#include <string>

#include "base/colors.h"
#include "layout/form_layout.h"

namespace form_design {

// `k` counts from 1, so only `k == 1` passes the visibility test; a `k` of 0 would leave the
// figure hidden.
void PlaceFigure(FigureControl& figure, int k) {
    figure.Move(1755, 1500, 915, 555);
    figure.SetVisible(k == 1);
}

// Every control pointer used here is dereferenced without a check, so the host must have set them
// all first.
void Apply(FormBase& form, RgbColor windowText) {
    // Only `left` varies between the three buttons. At 270 wide, the last one ends at 7995 + 270 =
    // 8265, which is 15 short of the design width of 8280.
    auto windowButton = [](ButtonControl* b, std::u16string_view caption, float left,
                           std::u16string_view tip) {
        b->SetCaption(caption);
        b->SetBackColor(colors::kButtonFace);
        b->SetToolTipText(tip);
        b->Move(left, 0, 270, 285);
    };
    windowButton(form.CommandFin, u"r", 7995, u" Quitter ");
    // "1" is the caption for the normal state; `CommandAgrandir_Click` swaps it with "2" when the
    // window is maximized.
    windowButton(form.CommandAgrandir, u"1", 7710, u"Agrandir");
    windowButton(form.CommandRéduire, u"0", 7410, u" Réduire ");

    auto picture = [](PictureControl* p, RgbColor fore, std::u16string_view font, Rect r) {
        p->SetBackColor(colors::kWindow);
        p->SetForeColor(fore);
        p->SetFontName(font);
        p->SetFontSize(8.25f);
        p->Move(r.left, r.top, r.width, r.height);
    };
    picture(form.PictLogo, colors::kLogo, u"Comic Sans MS", {1590, 180, 1140, 945});

    form.Frame1->SetCaption(u"Activité");
    form.Frame1->Move(15, 3375, 1530, 1455);
    // Two rows of four, in index order. The rightmost label ends at 1200 + 255 = 1455, within the
    // frame's width of 1530.
    static constexpr float kLabelPlaces[8][2] = {{60, 315},   {345, 300}, {630, 300}, {915, 300},
                                                 {1200, 300}, {60, 558},  {345, 570}, {645, 555}};
    for (int i = 0; i < 8; ++i) {
        LabelControl* l = form.LblNumAct[i];
        // The sum is an int, hence the cast. Index 0 gives "1" and index 7 gives "8"; this works
        // for single digits only.
        l->SetCaption(std::u16string(1, static_cast<char16_t>(u'1' + i)));
        l->SetAlignment(LabelControl::Alignment::Centre);
        // The hover handlers put a highlighted label back to this same colour, so the two must
        // stay equal.
        l->SetBackColor(colors::kNeutral);
        l->SetForeColor(i == 2 || i == 3 ? windowText : colors::kNoAssistance);
        // The border starts on the first label, matching the figure that `PlaceFigure` shows.
        l->SetBorderStyle(i == 0 ? 1 : 0);
        if (i > 0) l->SetToolTipText(kSolutionTip);
        l->Move(kLabelPlaces[i][0], kLabelPlaces[i][1], 255, 225);
    }

    // The keyboard sink.
    picture(form.PictTab, windowText, u"MS Sans Serif", {60, 1365, 315, 375});
    picture(form.PictDonc, colors::kBoxText, u"Comic Sans MS", {1215, 4785, 6975, 435});
    form.PictDonc->SetVisible(false);
    picture(form.PictHypo, colors::kBoxText, u"Comic Sans MS", {1200, 780, 6975, 495});
    form.PictHypo->SetVisible(false);

    form.CmdTest->SetCaption(u"Valider la construction");
    // `Form_MouseMove` restores this colour after the pointer has lit the button.
    form.CmdTest->SetBackColor(colors::kWhite);
    form.CmdTest->Move(3780, 570, 2595, 225);

    // S.O.S.: its caption comes with the load.
    form.Label1->SetForeColor(colors::kFrameText);
    form.Label1->SetBorderStyle(1);
    form.Label1->Move(30, 2970, 1455, 390);
    form.Label1->SetVisible(false);
}

// The handlers keep a plain pointer to the form, so it must outlive any event its controls can
// still raise.
void BindEvents(FormLayout& form) {
    FormLayout* f = &form;
    f->CommandFin->onClick = [f] { f->CommandFin_Click(); };
    f->CommandAgrandir->onClick = [f] { f->CommandAgrandir_Click(); };
    f->CommandRéduire->onClick = [f] { f->CommandRéduire_Click(); };
    f->Frame1->onMouseMove = [f](int b, int s, float x, float y) {
        f->Frame1_MouseMove(b, s, x, y);
    };
    for (int i = 0; i < 8; ++i) {
        // Each handler captures its own copy of the zero-based index: the label captioned "8"
        // calls `LblNumAct_Click(7)`.
        const auto index = static_cast<std::int16_t>(i);
        f->LblNumAct[i]->onClick = [f, index] { f->LblNumAct_Click(index); };
        f->LblNumAct[i]->onMouseMove = [f, index](int b, int s, float x, float y) {
            f->LblNumAct_MouseMove(index, b, s, x, y);
        };
    }
    // The window button handlers move the focus to `PictTab`, so later key releases arrive here.
    f->PictTab->onKeyUp = [f](int keyCode, int shift) { f->PictTab_KeyUp(keyCode, shift); };
    f->CmdTest->onClick = [f] { f->CmdTest_Click(); };
    f->CmdTest->onMouseMove = [f](int b, int s, float x, float y) {
        f->CmdTest_MouseMove(b, s, x, y);
    };
    f->Label1->onClick = [f] { f->Label1_Click(); };
    f->Label1->onMouseMove = [f](int b, int s, float x, float y) {
        f->Label1_MouseMove(b, s, x, y);
    };
}

}  // namespace form_design
