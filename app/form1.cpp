// Form1: the controls with their design values, the window's geometry in 1/1440 inch,
// the binding of every control event to its handler, start-up, the selector, quitting.
#include "app/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "app/accessibility.h"
#include "app/controls.h"
#include "app/geometry.h"
#include "app/keyboard.h"
#include "base/colors.h"
#include "base/units.h"
#include "figure/tools/tool_layer.h"
#include "figure/view/figure_box.h"
#include "text/picture_box.h"

namespace {

const QString kSolutionTip = QString::fromUtf8(" Pour avoir une solution : essaie `Ctrl+Fin\u00B4");

// The window's icon: the logo's two broken lines, drawn once.
QIcon MakeIcon() {
    QPixmap pm(32, 32);
    pm.fill(colors::kWindow);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    const qreal w = 32;
    const QPointF a[] = {{w / 2, w / 6}, {5 * w / 6, w / 6}, {w / 6, 5 * w / 6}, {w / 2, 5 * w / 6},
                         {2 * w / 3, 2 * w / 3}, {w / 2, w / 2}, {w / 2, w / 6}};
    p.drawPolyline(a, 7);
    const QPointF b[] = {{w / 2, w / 2}, {5 * w / 6, 5 * w / 6}, {5 * w / 6, w / 2}, {2 * w / 3, w / 3}};
    p.drawPolyline(b, 4);
    return QIcon(pm);
}

int MouseButtons(const QMouseEvent* e) {
    int b = 0;
    if (e->buttons() & Qt::LeftButton) b |= 1;
    if (e->buttons() & Qt::RightButton) b |= 2;
    if (e->buttons() & Qt::MiddleButton) b |= 4;
    return b;
}

int MouseShift(const QMouseEvent* e) {
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

// The twips last set, while the window still has the pixels they round to.
float Twips(float cached, int pixels) {
    return units::ToPixelsRounded(cached) == pixels ? cached : units::ToTwips(pixels);
}

}  // namespace

Form1::Form1(FigureFactory factory, ScreenSize screen) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), screen_(screen) {
    setWindowTitle(QStringLiteral("Kalvero (0)"));
    setWindowIcon(MakeIcon());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors::kWindow);
    pal.setColor(QPalette::WindowText, colors::kWindowText);
    setPalette(pal);
    setFont(QFont(QStringLiteral("Comic Sans MS")));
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
    setGeometry(units::ToPixelsRounded(1200), units::ToPixelsRounded(1965), units::ToPixelsRounded(8280),
                units::ToPixelsRounded(5895));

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

    const QColor systemWindowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);

    auto makeButton = [this](const char* caption, float left, const QString& tip) {
        auto* b = new VbButton(this);
        b->SetCaption(QString::fromLatin1(caption));
        b->SetBackColor(colors::kButtonFace);
        b->SetToolTipText(tip);
        b->SetSymbolCaptions(true);
        b->setFont(SizedFont(QFont(QStringLiteral("Webdings")), 8.25f));
        PlaceTwips(b, left, 0, 270, 285);
        return b;
    };
    CommandFin = makeButton("r", 7995, QStringLiteral(" Quitter "));
    CommandAgrandir = makeButton("1", 7710, QStringLiteral("Agrandir"));
    CommandRéduire = makeButton("0", 7410, QString::fromUtf8(" Réduire "));

    PictLogo = new PictureBox(this);
    PictLogo->SetBackColor(colors::kWindow);
    PictLogo->SetForeColor(colors::kLogo);
    PictLogo->SetFontName(QStringLiteral("Comic Sans MS"));
    PictLogo->SetFontSize(8.25f);
    PlaceTwips(PictLogo, 1590, 180, 1140, 945);

    Frame1 = new VbFrame(this);
    Frame1->SetCaption(QString::fromUtf8("Activité"));
    PlaceTwips(Frame1, 15, 3375, 1530, 1455);
    static constexpr float kLabelPlaces[8][2] = {{60, 315},  {345, 300}, {630, 300}, {915, 300},
                                                 {1200, 300}, {60, 558}, {345, 570}, {645, 555}};
    for (int i = 0; i < 8; ++i) {
        auto* l = new VbLabel(Frame1);
        l->SetCaption(QString::number(i + 1));
        l->setAlignment(Qt::AlignCenter);
        l->SetBackColor(colors::kNeutral);
        l->SetForeColor(i == 2 || i == 3 ? systemWindowText : colors::kNoAssistance);
        l->SetBorderStyle(i == 0 ? 1 : 0);
        if (i > 0) l->SetToolTipText(kSolutionTip);
        PlaceTwips(l, kLabelPlaces[i][0], kLabelPlaces[i][1], 255, 225);
        LblNumAct[i] = l;
    }

    PictTab = new PictureBox(this);
    PictTab->SetBackColor(colors::kWindow);
    PictTab->SetForeColor(systemWindowText);
    PictTab->SetFontName(QStringLiteral("MS Sans Serif"));
    PictTab->SetFontSize(8.25f);
    PictTab->setFocusPolicy(Qt::StrongFocus);
    PlaceTwips(PictTab, 60, 1365, 315, 375);

    PictDonc = new PictureBox(this);
    PictDonc->SetBackColor(colors::kWindow);
    PictDonc->SetForeColor(colors::kBoxText);
    PictDonc->SetFontName(QStringLiteral("Comic Sans MS"));
    PictDonc->SetFontSize(8.25f);
    PlaceTwips(PictDonc, 1215, 4785, 6975, 435);
    PictDonc->setVisible(false);

    PictHypo = new PictureBox(this);
    PictHypo->SetBackColor(colors::kWindow);
    PictHypo->SetForeColor(colors::kBoxText);
    PictHypo->SetFontName(QStringLiteral("Comic Sans MS"));
    PictHypo->SetFontSize(8.25f);
    PlaceTwips(PictHypo, 1200, 780, 6975, 495);
    PictHypo->setVisible(false);

    CmdTest = new VbButton(this);
    CmdTest->SetCaption(QStringLiteral("Valider la construction"));
    CmdTest->SetBackColor(colors::kWhite);
    PlaceTwips(CmdTest, 3780, 570, 2595, 225);

    Label1 = new VbLabel(this);
    Label1->SetTransparent(true);
    Label1->SetForeColor(colors::kFrameText);
    Label1->SetBorderStyle(1);
    PlaceTwips(Label1, 30, 2970, 1455, 390);
    Label1->setVisible(false);

    // Events, under the handlers' own names.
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
    CmdTest->onMouseMove = [this](int b, int s, float x, float y) { CmdTest_MouseMove(b, s, x, y); };
    Label1->onClick = [this] { Label1_Click(); };
    Label1->onMouseMove = [this](int b, int s, float x, float y) { Label1_MouseMove(b, s, x, y); };
    new KeyboardAccess(*this);
    accessibility::Attach(*this);

    notifiedSize_ = size();
}

Form1::~Form1() = default;

// ---------------------------------------------------------------- window geometry

float Form1::WinWidth() const { return Twips(widthTwips_, width()); }
float Form1::WinHeight() const { return Twips(heightTwips_, height()); }
float Form1::WinLeft() const { return Twips(leftTwips_, x()); }
float Form1::WinTop() const { return Twips(topTwips_, y()); }
float Form1::ScaleWidth() const { return WinWidth(); }
float Form1::ScaleHeight() const { return WinHeight(); }

void Form1::SetWinWidth(float w) {
    widthTwips_ = w;
    resize(std::max(1, units::ToPixelsRounded(w)), height());
    // A hidden window gets no resize event from Qt: the notification is ours to give.
    if (size() != notifiedSize_) NotifyResize();
}

void Form1::SetWinHeight(float h) {
    heightTwips_ = h;
    resize(width(), std::max(1, units::ToPixelsRounded(h)));
    if (size() != notifiedSize_) NotifyResize();
}

void Form1::SetWinLeft(float x) {
    leftTwips_ = x;
    move(units::ToPixelsRounded(x), this->y());
}

void Form1::SetWinTop(float y) {
    topTwips_ = y;
    move(this->x(), units::ToPixelsRounded(y));
}

int Form1::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return vbMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
    return vbNormal;
}

void Form1::SetWindowState(int state) {
    switch (state) {
        case vbMinimized: setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized); break;
        case vbMaximized: setWindowState(Qt::WindowMaximized); break;
        default: setWindowState(Qt::WindowNoState); break;
    }
}

ScreenSize Form1::Screen() const {
    if (screen_.width != 0 || screen_.height != 0) return screen_;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect g = s->geometry();
    return {units::ToTwips(g.width()), units::ToTwips(g.height())};
}

void Form1::Refresh() { repaint(); }

void Form1::DoEvents() { QCoreApplication::processEvents(); }

// ---------------------------------------------------------------- events

void Form1::NotifyResize() {
    notifiedSize_ = size();
    // A window manager that keeps refusing the sizes the limits ask for must not make
    // the nested passes endless.
    if (resizeDepth_ >= 8) return;
    ++resizeDepth_;
    Form_Resize();
    --resizeDepth_;
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != notifiedSize_) NotifyResize();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change of the window state is a resize notification, even at the same size.
    if (event->type() == QEvent::WindowStateChange) NotifyResize();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    // Only moves over the window's own background, outside every control.
    const QPoint p = event->position().toPoint();
    if (childAt(p) == nullptr)
        Form_MouseMove(MouseButtons(event), MouseShift(event), units::ToTwips(p.x()), units::ToTwips(p.y()));
}

void Form1::closeEvent(QCloseEvent* event) {
    // Alt+F4 or the desktop: the window quits the way its own button does.
    if (!quitting_) CommandFin_Click();
    event->accept();
}

// ---------------------------------------------------------------- start-up

void Form1::Form_Load() {
    SetWinLeft(0);
    SetWinTop(0);
    CurrentActivity = 1;
    LoadedActivity = 1;
    LblNumAct[0]->SetBackColor(colors::kCompleted);
    Label1->SetCaption(QStringLiteral(" S.O.S.") + QChar(u'\r') + QStringLiteral("(en dernier recours)"));
    // PictLogo's design border: the picture box has none.
    const ScreenSize screen = Screen();
    ResizeEnabled = 0;
    SetWinHeight(screen.height - 15);
    ResizeEnabled = 1;
    SetWinWidth(screen.width);  // lays everything out and writes activity 1's texts
    show();
    activateWindow();
    PictTab->setFocus();
    Refresh();
    for (int k = 2; k <= 8; ++k) Figure[k]->SetVisible(true);
}

// ---------------------------------------------------------------- selector

void Form1::LblNumAct_Click(std::int16_t Index) {
    if (Index < 0 || Index > 7) return;
    if (Index + 1 == CurrentActivity) {
        PictTab->setFocus();
        return;
    }
    VbLabel* left = LblNumAct[CurrentActivity - 1];
    const std::int16_t used = AssistanceUsed[CurrentActivity - 1];
    left->SetForeColor(used == 0 ? colors::kNoAssistance : used == 2 ? colors::kSolutionAsked : colors::kSosAsked);
    left->SetBorderStyle(0);
    // A failed validation still pending on the activity being left.
    if (CmdTest->isVisible() && CmdTest->Caption().contains(QStringLiteral("nouveau")))
        left->SetBackColor(colors::kPending);
    VbLabel* clicked = LblNumAct[Index];
    clicked->SetForeColor(colors::kSolutionAsked);
    clicked->SetBorderStyle(1);
    CurrentActivity = static_cast<std::int16_t>(Index + 1);
    ChangeExo();
    PictTab->setFocus();
}

void Form1::ChangeExo() {
    if (CurrentActivity == LoadedActivity) return;
    LoadedActivity = CurrentActivity;
    Figure[CurrentActivity]->ZOrder();
    ChargeExo();
    // ChargeExo lets events run: another click may have changed the current activity.
    const std::int16_t used = AssistanceUsed[CurrentActivity - 1];
    if (used == 0)
        LblNumAct[CurrentActivity - 1]->SetForeColor(colors::kNoAssistance);
    else if (used != 2)
        LblNumAct[CurrentActivity - 1]->SetForeColor(colors::kSosAsked);
}

// ---------------------------------------------------------------- quitting

void Form1::CommandFin_Click() {
    quitting_ = true;
    for (int k = 1; k <= 8; ++k) Figure[k]->SetVisible(false);
    if (EndProgram)
        EndProgram();
    else
        QCoreApplication::exit(0);
}
