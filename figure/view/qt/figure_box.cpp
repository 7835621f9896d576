#include "figure/view/qt/figure_box.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>

#include "base/units.h"
#include "figure/view/hit_test.h"
#include "figure/view/qt/figure_accessible.h"
#include "figure/view/qt/figure_view.h"
#include "figure/view/scene_painter.h"
#include "figures/shipped.h"

namespace {

constexpr double kGrabTolerance = 6.0;   // pixels around a point that grab it
const QColor kActiveFrame(0, 120, 215);  // the sign that the figure has the keys
constexpr int kActiveFrameWidth = 2;

bool IsWholeFigure(const std::string& lines) {
    const auto start = lines.find_first_not_of(" \r\n");
    return start != std::string::npos && lines.compare(start, 10, "Figure GP0") == 0;
}

// The figure's key for a key press: a letter without Ctrl, Alt or Meta.
char KeyLetter(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const int key = event->key();
    if (key < Qt::Key_A || key > Qt::Key_Z) return 0;
    return static_cast<char>('A' + (key - Qt::Key_A));
}

}  // namespace

FigureView::FigureView(int k, QWidget* parent, ToolLayerFactory tools)
    : QWidget(parent), k_(k), make_tools_(std::move(tools)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);  // the hand over movable points

    const figures::StoredProperties stored = figures::Stored(k);
    if (stored.backcolor != 0 || !stored.tooltip.empty()) {
        background_ = QColor(stored.backcolor & 0xFF, (stored.backcolor >> 8) & 0xFF,
                             (stored.backcolor >> 16) & 0xFF);
        setToolTip(QString::fromUtf8(stored.tooltip.data(),
                                     static_cast<qsizetype>(stored.tooltip.size())));
    }
}

// The shipped text is read, and the tools built, the first time the figure is used
// or shown: the window starts without waiting for the seven figures behind the first.
void FigureView::EnsureLoaded() const {
    if (loaded_) return;
    loaded_ = true;
    const std::string_view text = figures::ShippedFigureText(k_);
    if (!text.empty()) {
        std::string error;
        if (!figure_.Load(text, &error))
            qWarning("figure %d: its shipped text does not read: %s", k_, error.c_str());
    }
    kview::FigureLoaded(*this);
    if (make_tools_) tools_ = make_tools_(*const_cast<FigureView*>(this));
    if (tools_) {
        tools_->Relayout(kview::FromQt(rect()));
        if (FocusInside()) tools_->ActiveChanged(true);
    }
}

FigureView::~FigureView() = default;

// --- Component operations.

void FigureView::ApplyFigureLines(const std::string& lines) {
    std::string error;
    if (!Fig().ApplyFigureLines(lines, &error))
        qWarning("figure %d: lines refused: %s", k_, error.c_str());
    EndDrag();
    SceneChanged();
    kview::ObjectsChanged(*this);
    if (Tools()) {
        if (IsWholeFigure(lines))
            Tools()->FigureReplaced();
        else
            Tools()->OptionsChanged();
    }
}

void FigureView::UpdateFigure() {
    Fig().UpdateFigure();
    SceneChanged();
}

std::string FigureView::FigureText() {
    return Fig().FigureText();
}

std::int16_t FigureView::EvaluateTest(const std::string& line) {
    return Fig().EvaluateTest(line);
}

void FigureView::SetSavedFigureText(const std::string& text) {
    Fig().SetSavedFigureText(text);
}

void FigureView::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(units::ToPixelsRounded(left), units::ToPixelsRounded(top),
                units::ToPixelsRounded(width), units::ToPixelsRounded(height));
}

// --- ToolHost.

void FigureView::FigureChanged() {
    EndDrag();
    SceneChanged();
    kview::ObjectsChanged(*this);
    if (underMouse()) UpdateCursor(mapFromGlobal(QCursor::pos()));  // a point may have come or gone
}

std::optional<std::string> FigureView::ObjectAt(kview::Point pos, bool pointsOnly) const {
    return kview::ShapeAt(CurrentScene(), Mapping(), pos, kGrabTolerance, pointsOnly, false);
}

// --- Drawing.

kview::ViewMapping FigureView::Mapping() const {
    return kview::ViewMapping(Fig().Frame(), kview::FromQt(QSizeF(size())));
}

const kfig::Scene& FigureView::CurrentScene() const {
    if (scene_dirty_) {
        scene_ = Fig().BuildScene();
        scene_dirty_ = false;
    }
    return scene_;
}

void FigureView::SceneChanged() {
    scene_dirty_ = true;
    update();  // coalesced: one paint per frame however many moves came in
}

void FigureView::PointDragged() {
    if (scene_dirty_) return SceneChanged();  // no scene to tell what moved from
    kfig::Scene before = std::move(scene_);
    scene_ = Fig().BuildScene();
    const auto moved = kview::ChangedRegion(before, scene_, Mapping(), kview::SharedTextMeasure());
    if (!moved)
        update();
    else if (!moved->IsEmpty())
        update(kview::ToQt(*moved));
}

void FigureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The same pixels as the background and the whole scene painted anew, with the
    // shapes that did not move taken from the cached picture.
    kview::QtCanvas canvas(painter, devicePixelRatioF(), &kview::SharedTextMeasure());
    paint_cache_.Paint(canvas, CurrentScene(), Mapping(), kview::FromQt(background_),
                       kview::FromQt(QSizeF(size())), kview::FromQt(event->region()));
    if (Tools()) {
        kview::QtCanvas tools_canvas(painter, devicePixelRatioF());  // in the widget's own face
        Tools()->Paint(tools_canvas);
    }
    if (FocusInside()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const int w = kActiveFrameWidth;
        painter.fillRect(QRect(0, 0, width(), w), kActiveFrame);
        painter.fillRect(QRect(0, height() - w, width(), w), kActiveFrame);
        painter.fillRect(QRect(0, 0, w, height()), kActiveFrame);
        painter.fillRect(QRect(width() - w, 0, w, height()), kActiveFrame);
    }
}

void FigureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (loaded_ && tools_)
        tools_->Relayout(kview::FromQt(rect()));  // a figure not yet used lays out when made
}

// --- Dragging.

std::optional<std::string> FigureView::MovablePointAt(QPointF widgetPos) const {
    auto name = kview::ShapeAt(CurrentScene(), Mapping(), kview::FromQt(widgetPos), kGrabTolerance,
                               true, true);
    if (name && !Fig().IsMovable(*name)) return std::nullopt;
    return name;
}

void FigureView::UpdateCursor(QPointF widgetPos) {
    if (!drag_point_.empty())
        setCursor(Qt::ClosedHandCursor);
    else if (MovablePointAt(widgetPos))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void FigureView::EndDrag() {
    if (drag_point_.empty()) return;
    drag_point_.clear();
    unsetCursor();
}

void FigureView::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (event->button() == Qt::RightButton) {
        EndDrag();
        if (Tools()) Tools()->ContextMenu(kview::FromQt(pos));
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    if (tools_ && Tools()->FigureClicked(kview::FromQt(pos))) return;
    const auto name = MovablePointAt(pos);
    if (!name) return;
    const auto at = Fig().PointOf(*name);
    if (!at) return;
    const kfig::Vec2 pointer = Mapping().ToFigure(kview::FromQt(pos));
    drag_point_ = *name;
    drag_offset_ = {at->x - pointer.x, at->y - pointer.y};
    setCursor(Qt::ClosedHandCursor);
}

void FigureView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (!drag_point_.empty()) {
        if (!(event->buttons() & Qt::LeftButton)) {
            EndDrag();  // the release went elsewhere
        } else {
            // The point stays in the view: dropped outside it, the pupil could not
            // see it nor grab it again.
            const QPointF inside(std::clamp(pos.x(), 0.0, std::max(0.0, width() - 1.0)),
                                 std::clamp(pos.y(), 0.0, std::max(0.0, height() - 1.0)));
            const kfig::Vec2 p = Mapping().ToFigure(kview::FromQt(inside));
            Fig().MovePoint(drag_point_, p.x + drag_offset_.x, p.y + drag_offset_.y);
            PointDragged();
            event->accept();
            return;
        }
    }
    UpdateCursor(pos);
    QWidget::mouseMoveEvent(event);
}

void FigureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !drag_point_.empty()) {
        EndDrag();
        UpdateCursor(event->position());
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FigureView::leaveEvent(QEvent* event) {
    if (drag_point_.empty()) unsetCursor();
    QWidget::leaveEvent(event);
}

// --- Keys and activation.

bool FigureView::event(QEvent* event) {
    // While the figure has the keys, no shortcut of the window takes one from it:
    // Ctrl+End in particular stays with the figure.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void FigureView::keyPressEvent(QKeyEvent* event) {
    event->accept();  // every key stays with the active figure
    const char letter = KeyLetter(event);
    if (letter == 0) return;
    const std::vector<char> keys = Fig().Keys();
    if (std::find(keys.begin(), keys.end(), letter) == keys.end()) return;
    if (Fig().RunKey(letter)) FigureChanged();
}

void FigureView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

bool FocusWithin(const QWidget* figure) {
    if (!figure) return false;
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == figure) return true;
    return false;
}

bool FigureView::FocusInside() const {
    return FocusWithin(this);
}

void FigureView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    if (Tools()) Tools()->ActiveChanged(true);
}

void FigureView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    EndDrag();
    update();
    if (loaded_ && tools_) tools_->ActiveChanged(false);
}

std::unique_ptr<FigureControl> CreateFigureBox(int k, QWidget* parent, ToolLayerFactory tools) {
    return std::make_unique<FigureView>(k, parent, std::move(tools));
}
