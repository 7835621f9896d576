// Form1's controls with their design values, and the binding of every control event
// to its handler.
#include <QApplication>
#include <utility>

#include "app/accessibility.h"
#include "app/form1.h"
#include "app/keyboard.h"
#include "base/colors.h"
#include "base/units.h"
#include "figure/tools/qt/tool_layer.h"
#include "figure/view/qt/figure_box.h"
#include "form/qt/controls.h"
#include "form/qt/geometry.h"
#include "text/fonts.h"
#include "text/picture_box.h"

namespace {

constexpr std::u16string_view kSolutionTip = u" Pour avoir une solution : essaie `Ctrl+Fin\u00B4";

// A title bar for the caption and no system control box: no system menu and none of
// the title bar's buttons (the window draws its own three).
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

Form1::Form1(FigureFactory factory, ScreenSize screen)
    : QWidget(nullptr, kWindowFlags), screen_(screen) {
    BuildControls(std::move(factory));
    BindEvents();
    TakeSizeAsNotified();
    // The load lays out in the frame the window has until it is shown: showing it where
    // nobody frames it changes nothing, and needs no second pass.
    notifiedFrame_ = FrameExtra();
    statePassTimer_.setSingleShot(true);
    statePassTimer_.setInterval(250);
    statePassTimer_.callOnTimeout(this, [this] {
        if (!statePassPending_) return;
        StatePassDone();
        NotifyResize();
    });
}

Form1::~Form1() = default;

void Form1::BuildControls(FigureFactory factory) {
    setWindowTitle(QStringLiteral("Kalvero (0)"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(colors::kWindow));
    pal.setColor(QPalette::WindowText, ToQColor(colors::kWindowText));
    setPalette(pal);
    // "Comic Sans MS", as the face it is drawn in (the controls ask for no missing family).
    setFont(QFont(InstalledFamily(QStringLiteral("Comic Sans MS"))));
    {
        QFont f = font();
        f.setPointSizeF(8.25);
        setFont(f);
    }
    setMouseTracking(true);
    // Design place and size.
    widthTwips_ = 8280;
    heightTwips_ = 5895;
    leftTwips_ = 1200;
    topTwips_ = 1965;
    setGeometry(units::ToPixelsRounded(1200), units::ToPixelsRounded(1965),
                units::ToPixelsRounded(8280), units::ToPixelsRounded(5895));

    // The figures first and in reverse, so that Figure(1) lies in front of the others.
    if (!factory)
        factory = [](int k, QWidget* parent) {
            return CreateFigureBox(k, parent, CreateToolLayer);
        };
    for (int k = 8; k >= 1; --k) {
        Figure[k] = factory(k, this);
        Figure[k]->Move(1755, 1500, 915, 555);
        Figure[k]->SetVisible(k == 1);
    }

    const RgbColor systemWindowText =
        ToSurfaceColor(QApplication::palette().color(QPalette::Active, QPalette::WindowText));

    auto makeButton = [this](std::u16string_view caption, float left, std::u16string_view tip) {
        auto* b = new VbButton(this);
        b->SetCaption(caption);
        b->SetBackColor(colors::kButtonFace);
        b->SetToolTipText(tip);
        b->SetSymbolCaptions(true);
        b->setFont(SizedFont(QFont(QStringLiteral("Webdings")), 8.25f));
        b->Move(left, 0, 270, 285);
        return b;
    };
    CommandFin = Widgets.CommandFin = makeButton(u"r", 7995, u" Quitter ");
    CommandAgrandir = Widgets.CommandAgrandir = makeButton(u"1", 7710, u"Agrandir");
    CommandRéduire = Widgets.CommandRéduire = makeButton(u"0", 7410, u" Réduire ");

    PictLogo = Widgets.PictLogo = new PictureBoxControl(this);
    PictLogo->SetBackColor(colors::kWindow);
    PictLogo->SetForeColor(colors::kLogo);
    PictLogo->SetFontName(u"Comic Sans MS");
    PictLogo->SetFontSize(8.25f);
    PictLogo->Move(1590, 180, 1140, 945);

    Frame1 = Widgets.Frame1 = new VbFrame(this);
    Frame1->SetCaption(u"Activité");
    Frame1->Move(15, 3375, 1530, 1455);
    static constexpr float kLabelPlaces[8][2] = {{60, 315},   {345, 300}, {630, 300}, {915, 300},
                                                 {1200, 300}, {60, 558},  {345, 570}, {645, 555}};
    for (int i = 0; i < 8; ++i) {
        auto* l = new VbLabel(Widgets.Frame1);
        l->SetCaption(QString::number(i + 1).toStdU16String());
        l->SetAlignment(LabelControl::Alignment::Centre);
        l->SetBackColor(colors::kNeutral);
        l->SetForeColor(i == 2 || i == 3 ? systemWindowText : colors::kNoAssistance);
        l->SetBorderStyle(i == 0 ? 1 : 0);
        if (i > 0) l->SetToolTipText(kSolutionTip);
        l->Move(kLabelPlaces[i][0], kLabelPlaces[i][1], 255, 225);
        LblNumAct[i] = Widgets.LblNumAct[i] = l;
    }

    PictTab = Widgets.PictTab = new PictureBoxControl(this);
    PictTab->SetBackColor(colors::kWindow);
    PictTab->SetForeColor(systemWindowText);
    PictTab->SetFontName(u"MS Sans Serif");
    PictTab->SetFontSize(8.25f);
    Widgets.PictTab->setFocusPolicy(Qt::StrongFocus);
    PictTab->Move(60, 1365, 315, 375);

    PictDonc = Widgets.PictDonc = new PictureBoxControl(this);
    PictDonc->SetBackColor(colors::kWindow);
    PictDonc->SetForeColor(colors::kBoxText);
    PictDonc->SetFontName(u"Comic Sans MS");
    PictDonc->SetFontSize(8.25f);
    PictDonc->Move(1215, 4785, 6975, 435);
    PictDonc->SetVisible(false);

    PictHypo = Widgets.PictHypo = new PictureBoxControl(this);
    PictHypo->SetBackColor(colors::kWindow);
    PictHypo->SetForeColor(colors::kBoxText);
    PictHypo->SetFontName(u"Comic Sans MS");
    PictHypo->SetFontSize(8.25f);
    PictHypo->Move(1200, 780, 6975, 495);
    PictHypo->SetVisible(false);

    CmdTest = Widgets.CmdTest = new VbButton(this);
    CmdTest->SetCaption(u"Valider la construction");
    CmdTest->SetBackColor(colors::kWhite);
    CmdTest->Move(3780, 570, 2595, 225);

    Label1 = Widgets.Label1 = new VbLabel(this);
    Widgets.Label1->SetTransparent(true);
    Label1->SetForeColor(colors::kFrameText);
    Label1->SetBorderStyle(1);
    Label1->Move(30, 2970, 1455, 390);
    Label1->SetVisible(false);
}

// Events, under the handlers' own names.
void Form1::BindEvents() {
    CommandFin->onClick = [this] { CommandFin_Click(); };
    CommandAgrandir->onClick = [this] { CommandAgrandir_Click(); };
    CommandRéduire->onClick = [this] { CommandRéduire_Click(); };
    Frame1->onMouseMove = [this](int b, int s, float x, float y) { Frame1_MouseMove(b, s, x, y); };
    for (int i = 0; i < 8; ++i) {
        const auto index = static_cast<std::int16_t>(i);
        LblNumAct[i]->onClick = [this, index] { LblNumAct_Click(index); };
        LblNumAct[i]->onMouseMove = [this, index](int b, int s, float x, float y) {
            LblNumAct_MouseMove(index, b, s, x, y);
        };
    }
    PictTab->onKeyUp = [this](int keyCode, int shift) { PictTab_KeyUp(keyCode, shift); };
    CmdTest->onClick = [this] { CmdTest_Click(); };
    CmdTest->onMouseMove = [this](int b, int s, float x, float y) {
        CmdTest_MouseMove(b, s, x, y);
    };
    Label1->onClick = [this] { Label1_Click(); };
    Label1->onMouseMove = [this](int b, int s, float x, float y) { Label1_MouseMove(b, s, x, y); };
    new KeyboardAccess(*this);
    accessibility::Attach(*this);
}
