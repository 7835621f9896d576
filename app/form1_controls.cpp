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
#include "layout/form_design.h"
#include "text/fonts.h"
#include "text/picture_box.h"

namespace {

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
    constexpr form_design::Rect kPlace = form_design::kWindow;
    widthTwips_ = kPlace.width;
    heightTwips_ = kPlace.height;
    leftTwips_ = kPlace.left;
    topTwips_ = kPlace.top;
    setGeometry(units::ToPixelsRounded(kPlace.left), units::ToPixelsRounded(kPlace.top),
                units::ToPixelsRounded(kPlace.width), units::ToPixelsRounded(kPlace.height));

    // The figures first and in reverse, so that Figure(1) lies in front of the others.
    if (!factory)
        factory = [](int k, QWidget* parent) {
            return CreateFigureBox(k, parent, CreateToolLayer);
        };
    for (int k = 8; k >= 1; --k) {
        Figure[k] = factory(k, this);
        form_design::PlaceFigure(*Figure[k], k);
    }

    // The controls, in the order that stacks them; then their design values.
    CommandFin = Widgets.CommandFin = new VbButton(this);
    CommandAgrandir = Widgets.CommandAgrandir = new VbButton(this);
    CommandRéduire = Widgets.CommandRéduire = new VbButton(this);
    PictLogo = Widgets.PictLogo = new PictureBoxControl(this);
    Frame1 = Widgets.Frame1 = new VbFrame(this);
    for (int i = 0; i < 8; ++i) LblNumAct[i] = Widgets.LblNumAct[i] = new VbLabel(Widgets.Frame1);
    PictTab = Widgets.PictTab = new PictureBoxControl(this);
    PictDonc = Widgets.PictDonc = new PictureBoxControl(this);
    PictHypo = Widgets.PictHypo = new PictureBoxControl(this);
    CmdTest = Widgets.CmdTest = new VbButton(this);
    Label1 = Widgets.Label1 = new VbLabel(this);

    form_design::Apply(*this, ToSurfaceColor(QApplication::palette().color(QPalette::Active,
                                                                           QPalette::WindowText)));

    // The window buttons' captions are symbols, in the face that draws them.
    for (VbButton* b : {Widgets.CommandFin, Widgets.CommandAgrandir, Widgets.CommandRéduire}) {
        b->SetSymbolCaptions(true);
        b->setFont(SizedFont(QFont(QStringLiteral("Webdings")), 8.25f));
    }
    Widgets.PictTab->setFocusPolicy(Qt::StrongFocus);
    Widgets.Label1->SetTransparent(true);
}

// Events, under the handlers' own names.
void Form1::BindEvents() {
    form_design::BindEvents(*this);
    new KeyboardAccess(*this);
    accessibility::Attach(*this);
}
