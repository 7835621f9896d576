/*
 * Joins a ToolSession to the widgets that show it. Clicks, keys and menu choices change the
 * session first, then Refresh reads it back to decide what the strip and panel show, where they
 * sit and what is repainted. Focus changes arrive separately through UpdateActive, which refreshes
 * only when the active state flips. The panel may not exist yet, so shared code tests panel_
 * before using it, while area_ and panel_font_ hold what a panel built later will need.
 */
#include "figure/tools/tool_layer_widget.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "figure/tools/tool_overlay.h"
#include "figure/view/hit_test.h"
#include "figure/view/qt/qt_canvas.h"

namespace {

// How near a click must be to a point to take it, in pixels.
constexpr double kPointTolerance = 8;
constexpr int kFrameInset = 2;
// In pixels like the point tolerance, but tighter.
constexpr double kLineTolerance = 6;

// Kinds other than Segment and HalfLine are measured as endless lines.
kview::LineReach ReachOf(ktools::ObjectKind kind) {
    if (kind == ktools::ObjectKind::Segment) return kview::LineReach::Segment;
    if (kind == ktools::ObjectKind::HalfLine) return kview::LineReach::HalfLine;
    return kview::LineReach::Line;
}

}  // namespace

ToolLayerWidget::ToolLayerWidget(QtToolHost& host, std::unique_ptr<ktools::FigureModel> model)
    : host_(host), model_(std::move(model)), session_(*model_) {
    session_.on_figure_changed = [this] { host_.FigureChanged(); };
    QWidget* figure = host_.Widget();
    strip_ = std::make_unique<MenuStrip>(
        figure, session_, [this](const std::string& position) { RunEntry(position); });
    strip_->Rebuild();
    figure->installEventFilter(this);
    // Listens to the whole application, because the focus can move between the figure and the
    // controls placed in it without the host reporting a change.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget*) { UpdateActive(); });
    active_ = host_.IsActive();
    Refresh();
}

void ToolLayerWidget::BuildPanel() {
    panel_ = std::make_unique<PromptPanel>(host_.Widget());
    panel_->onSubmit = [this] { Submit(); };
    panel_->onCancel = [this] { CancelTool(); };
    // With the filter on the figure itself, these two let Escape end a tool wherever the focus is
    // among the three.
    panel_->Input()->installEventFilter(this);
    panel_->Ok()->installEventFilter(this);
    // Place hands out a font only when the size changes, so a panel built after that has to pick
    // up the remembered one here.
    if (panel_font_) panel_->SetFontPoints(*panel_font_);
}

// Refresh runs after panel_ is set, so it fills and places the new panel instead of building a
// second one.
PromptPanel& ToolLayerWidget::BuiltPanel() {
    if (!panel_) {
        BuildPanel();
        Refresh();
    }
    return *panel_;
}

ToolLayerWidget::~ToolLayerWidget() {
    // Deleting the widgets moves the focus, which must not reach this half-gone layer.
    disconnect(qApp, nullptr, this, nullptr);
    strip_.reset();
    panel_.reset();
}

void ToolLayerWidget::RunEntry(const std::string& position) {
    session_.Run(position);
    if (panel_) panel_->ForgetShown();  // a new tool: its first prompt starts with its suggestion
    Refresh();
}

// Reached only from the panel's own callback or its OK button, so panel_ exists here. With no tool
// at work, what the panel shows is a notice, and submitting dismisses it.
void ToolLayerWidget::Submit() {
    if (!session_.Current()) {
        session_.Cancel();  // closes a note
        Refresh();
        return;
    }
    session_.Text(panel_->Input()->text().toStdString());
    AfterInput();
}

void ToolLayerWidget::CancelTool() {
    session_.Cancel();
    Refresh();
    host_.FocusFigure();
}

void ToolLayerWidget::AfterInput() {
    // Read again after the input, since the session drops a tool that has finished.
    const ktools::Tool* tool = session_.Current();
    // An input taken clears the field for the next one; a refused one stays to be mended.
    if (panel_ && (!tool || tool->Message().empty())) panel_->ForgetShown();
    Refresh();
}

// Finds what a click means for the kind of input expected. Point and PupilPoint take a usable
// point within 8 pixels or nothing. PupilObject tries points first, then whatever the host finds.
// LineLike and Circle keep the host's find if it is of the right kind, and otherwise measure the
// distance to each usable candidate.
std::optional<std::string> ToolLayerWidget::ObjectUnder(kview::Point widgetPos,
                                                        ktools::InputKind kind) const {
    using K = ktools::InputKind;
    // Points first, and only those the pupil may use: a hidden or forbidden point drawn
    // on top of a usable one (B00 on B) must not hide it.
    if (kind == K::Point || kind == K::PupilPoint || kind == K::PupilObject) {
        const std::vector<std::string> usable = model_->UsableNames();
        const std::string* point =
            kview::NearestWithin(usable, kPointTolerance, [&](const std::string& name) {
                // Only Point accepts points that are not the pupil's own. Answering kOutOfReach
                // takes a name out of the search.
                if (kind != K::Point && !model_->IsPupilObject(name)) return kview::kOutOfReach;
                auto at = model_->PointOf(name);
                if (!at) return kview::kOutOfReach;
                return kview::DistanceBetween(host_.ToWidget(*at), widgetPos);
            });
        // PupilObject goes on when no point is near, as a line or circle will do as well.
        if (point || kind != K::PupilObject) {
            if (point) return *point;
            return std::nullopt;
        }
    }
    auto object = host_.ObjectAt(widgetPos, ktools::TakesPointsOnly(kind));
    if (object && !model_->IsUsable(*object)) object.reset();
    // The other kinds need no second search: the host's find, or nothing if it is not usable, is
    // the answer.
    if (kind != K::LineLike && kind != K::Circle) return object;
    // Near a point, the widget gives the point: look for the line or circle meant.
    if (object && (kind == K::Circle ? model_->KindOf(*object) == ktools::ObjectKind::Circle
                                     : ktools::IsLineLike(model_->KindOf(*object)))) {
        return object;
    }
    const std::vector<std::string> usable = model_->UsableNames();
    const std::string* line =
        kview::NearestWithin(usable, kLineTolerance, [&](const std::string& name) {
            if (kind == K::LineLike) {
                if (auto l = model_->LineOf(name))
                    return kview::DistanceToLine(widgetPos, host_.ToWidget(l->first),
                                                 host_.ToWidget(l->second),
                                                 ReachOf(model_->KindOf(name)));
            } else if (auto circle = model_->CircleOf(name)) {
                kview::Point center = host_.ToWidget(circle->center);
                // The radius is in figure units, so a point on the circle is converted too and the
                // distance measured in pixels. With centre (2, 1) and radius 3 that point is (5,
                // 1); at 20 pixels a unit the result is 60.
                double radius = kview::DistanceBetween(
                    center, host_.ToWidget({circle->center.x + circle->radius, circle->center.y}));
                return kview::DistanceToCircle(widgetPos, center, radius);
            }
            // Reached by names that are not of the wanted kind, which therefore never win.
            return kview::kOutOfReach;
        });
    if (line) return *line;
    return std::nullopt;
}

// Returns false, with the session untouched, when no tool is waiting for a click. Otherwise the
// click is consumed even if nothing lies under it: the tool gets the place in figure coordinates
// and an empty object.
bool ToolLayerWidget::FigureClicked(kview::Point widgetPos) {
    const ktools::Tool* tool = session_.Current();
    if (!tool || !ktools::TakesClicks(tool->Expecting())) return false;
    auto object = ObjectUnder(widgetPos, tool->Expecting());
    session_.Click(host_.ToFigure(widgetPos), object);
    AfterInput();
    return true;
}

void ToolLayerWidget::ContextMenu(kview::Point widgetPos) {
    strip_->PopUp(host_.Widget(), host_.Widget()->mapToGlobal(kview::ToQt(widgetPos).toPoint()));
}

void ToolLayerWidget::Paint(kview::Canvas& canvas) {
    if (const ktools::Tool* tool = session_.Current()) PaintToolOverlay(canvas, *tool, host_);
}

bool ToolLayerWidget::FocusInside() const {
    return FocusWithin(host_.Widget());
}

void ToolLayerWidget::UpdateActive() {
    bool active = host_.IsActive() || FocusInside();
    if (active == active_) return;
    // Stored before Refresh, which can itself move the focus and so lead back here; the nested
    // call then finds no change and stops.
    active_ = active;
    Refresh();
}

void ToolLayerWidget::ActiveChanged(bool) {
    UpdateActive();
}

void ToolLayerWidget::Relayout(const kview::IntRect& area) {
    Place(kview::ToQt(area));
}

void ToolLayerWidget::Place(const QRect& figure_area) {
    // Inside the frame the figure draws around itself while active.
    const QRect area = figure_area.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    // Keeps the area without the inset, because Refresh passes it in again. Keeping the inset one
    // would shrink the layout by 2 pixels a side at each refresh.
    area_ = figure_area;
    // The window's own font is small; menus and prompts a pupil reads grow with the figure.
    const double points = std::clamp(figure_area.height() / 55.0, 9.0, 14.0);
    // Place runs at every refresh, so the fonts are touched only when the size really changes. A
    // figure 660 pixels high gives 12 points; one 400 high would give 7.3 and is raised to 9.
    if (std::abs(strip_->Bar()->font().pointSizeF() - points) > 0.01) {
        QFont font = host_.Widget()->font();
        font.setPointSizeF(points);
        strip_->Bar()->setFont(font);
        panel_font_ = font;
        if (panel_) panel_->SetFontPoints(font);
    }
    strip_->Place(area);
    if (panel_) panel_->Place(area);
}

void ToolLayerWidget::FigureReplaced() {
    session_.FigureReplaced();
    // Comes after the session has read its menu again, so that the strip is not rebuilt from the
    // old one.
    strip_->Rebuild();
    Refresh();
}

void ToolLayerWidget::OptionsChanged() {
    session_.OptionsChanged();
    strip_->Rebuild();
    Refresh();
}

// Brings the widgets in line with the session and active_. Call it after any change to either; it
// can be repeated without harm.
void ToolLayerWidget::Refresh() {
    const ktools::Tool* tool = session_.Current();
    bool show_strip = active_ && !session_.Menu().empty();
    bool show_panel = active_ && (tool || !session_.Notice().empty());
    // Built on first activation even if there is nothing to show yet; show_panel alone decides
    // whether it is seen.
    if (!panel_ && active_) BuildPanel();
    if (panel_) {
        if (tool)
            panel_->ShowTool(*tool);
        else
            panel_->ShowNotice(session_.Notice());
    }
    strip_->UpdateHistory();
    QFrame* panel = panel_ ? panel_->Frame() : nullptr;
    QMenuBar* strip = strip_->Bar();
    // Hiding the panel while its field has the focus would send the focus on to the
    // window's next control and end the figure's activation: keep it on the figure.
    if (panel && !show_panel && panel->isVisible()) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* figure = host_.Widget();
        if (figure && focused && panel->isAncestorOf(focused))
            figure->setFocus(Qt::OtherFocusReason);
    }
    strip->setVisible(show_strip);
    if (panel) panel->setVisible(show_panel);
    if (show_strip) strip->raise();
    if (show_panel) {
        panel->raise();
        panel_->FocusInput();
    }
    // Last of the layout steps, once texts and visibility are settled, using the area from the
    // latest Relayout.
    Place(area_);
    host_.RepaintTools();
}

// Sees the keys of the figure, the input field and the OK button before they do; returning true
// keeps a key from them. Escape is taken only while there is a tool or a notice to close.
bool ToolLayerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && (session_.Current() || !session_.Notice().empty())) {
        CancelTool();
        return true;
    }
    // A push button answers to Space by itself, but outside a dialog not to Return or the keypad's
    // Enter.
    if (panel_ && watched == panel_->Ok() &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        Submit();
        return true;
    }
    // Keys typed in the field or on the button stop here, so text being entered cannot set off the
    // strip's keys.
    if (watched != host_.Widget()) return QObject::eventFilter(watched, event);
    if (strip_->KeyPressed(*key)) return true;
    return QObject::eventFilter(watched, event);
}
