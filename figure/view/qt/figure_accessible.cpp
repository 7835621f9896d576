/*
 * Presents a figure to assistive technology as a canvas whose children are its own widgets
 * followed by the objects it draws. Qt reaches the canvas through a factory keyed by class name,
 * and the canvas creates an interface for a drawn object the first time it is asked for. Those
 * interfaces keep only the view and a name and look their shape up in the current scene at each
 * question, so a redrawn figure needs no copying. The canvas remembers the names it last announced
 * and compares them with the scene when told of a change. Coverage by a sibling figure is worked
 * out afresh at each query.
 */
#include "figure/view/qt/figure_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QPolygonF>
#include <QWindow>
#include <algorithm>
#include <map>

#include "figure/view/qt/figure_view.h"

namespace kview {

namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The first shape with the name wins. The result points into `scene`, so callers use it at once
// and do not keep it.
const kfig::Shape* ShapeNamed(const kfig::Scene& scene, const std::string& accessibleName) {
    for (const kfig::Shape& shape : scene.shapes)
        if (AccessibleObjectName(shape) == accessibleName) return &shape;
    return nullptr;
}

// One drawn object: no widget of its own, its data read from the scene each time.
class FigureObject : public QAccessibleInterface {
  public:
    FigureObject(FigureView* view, std::string name) : view_(view), name_(std::move(name)) {}

    bool isValid() const override { return view_ && Shape(); }
    // Having no QObject is also how FigureCanvas::indexOfChild tells a drawn object from a child
    // widget.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    // The pupil's own construction comes first: a shape that is both `pupil` and `movable` is
    // described only as built by the pupil.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Q(name_);
        if (t == QAccessible::Description) {
            const kfig::Shape* shape = Shape();
            if (!shape) return {};
            if (shape->pupil) return QString::fromUtf8("construit par toi");
            if (shape->movable) return QString::fromUtf8("peut être déplacé");
        }
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        // The order matters: isValid() fails when the view is gone, which stops the test before
        // view_ is used.
        s.invisible = !isValid() || !view_->isVisible() || Covered(*view_);
        s.movable = Shape() && Shape()->movable;
        return s;
    }
    // The object's box in screen coordinates, cut to the part inside the widget. A shape found
    // implies a live view, so view_ is used below without another check.
    QRect rect() const override {
        const kfig::Shape* shape = Shape();
        if (!shape) return {};
        const ViewMapping mapping = view_->Mapping();
        QPolygonF points;
        for (const kfig::Vec2& p : shape->points) points << ToQt(mapping.ToWidget(p));
        QRectF box = points.boundingRect();
        if (shape->kind == kfig::ShapeKind::Circle || shape->kind == kfig::ShapeKind::Arc) {
            const QPointF c = ToQt(mapping.ToWidget(shape->center));
            // The radius in widget pixels is the distance between the mapped centre and the mapped
            // point one radius to its right: 300 and 340 give r = 40 and a box 80 wide. An arc
            // gets the box of its whole circle.
            const double r =
                mapping.ToWidget({shape->center.x + shape->radius, shape->center.y}).x - c.x();
            box = QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
        }
        // A single point has an empty bounding box; the margin makes it 8 by 8 pixels.
        if (shape->kind == kfig::ShapeKind::Point) box.adjust(-4, -4, 4, 4);
        const QRect inView = box.toAlignedRect() & view_->rect();
        return QRect(view_->mapToGlobal(inView.topLeft()), inView.size());
    }

  private:
    const kfig::Shape* Shape() const {
        return view_ ? ShapeNamed(view_->CurrentScene(), name_) : nullptr;
    }

    // Becomes null when the widget is destroyed, which turns the object invalid instead of leaving
    // it with a dangling pointer.
    QPointer<FigureView> view_;
    std::string name_;
};

class FigureCanvas;

// The canvases made so far, by their widget: a figure loaded after its canvas was
// made tells it what it first shows.
std::map<const FigureView*, FigureCanvas*>& Canvases() {
    // The map owns no canvas: the constructor adds the entry and the destructor takes it out.
    static std::map<const FigureView*, FigureCanvas*> canvases;
    return canvases;
}

// The figure widget: a canvas whose children are its widgets, then its objects.
class FigureCanvas : public QAccessibleWidget {
  public:
    // Qt asks for it at the widget's first events, long before the figure is used: a
    // figure not yet loaded is not loaded for it (the window starts without reading
    // the figures behind the first one); what it first shows is taken when it loads.
    explicit FigureCanvas(FigureView* view)
        : QAccessibleWidget(view, QAccessible::Canvas), view_(view) {
        if (view->IsLoaded()) shown_ = AccessibleObjects(view->CurrentScene());
        Canvases()[view] = this;
    }
    // The object interfaces are registered with Qt under ids, so dropping children_ alone would
    // leave them registered; each is deleted by its id.
    ~FigureCanvas() override {
        Canvases().erase(view_);
        for (const auto& [name, id] : children_) QAccessible::deleteAccessibleInterface(id);
    }
    void Loaded() { shown_ = Objects(); }

    FigureView* View() const { return static_cast<FigureView*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromUtf8("Figure de l'activité %1").arg(View()->Number());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Covered(*View())) s.invisible = true;
        return s;
    }
    int childCount() const override {
        if (Covered(*View())) return QAccessibleWidget::childCount();
        return QAccessibleWidget::childCount() + static_cast<int>(Objects().size());
    }
    // Indices run through the widgets first. With 2 widgets, index 3 is the drawn object at
    // position 1. An index past the last object gives null, as does any object index while the
    // figure is covered.
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        if (Covered(*View())) return nullptr;
        const std::vector<std::string> objects = Objects();
        const auto i = static_cast<std::size_t>(index - widgets);
        return i < objects.size() ? Object(objects[i]) : nullptr;
    }
    // Drawn objects are matched by name, since their position follows the current scene and is
    // stored nowhere.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object()) return QAccessibleWidget::indexOfChild(child);
        const std::vector<std::string> objects = Objects();
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (child && child->text(QAccessible::Name) == Q(objects[i]))
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        return -1;
    }

    // The objects drawn now against those last announced.
    void Changed() {
        const std::vector<std::string> now = Objects();
        for (const std::string& name : now)
            if (std::find(shown_.begin(), shown_.end(), name) == shown_.end()) {
                // Object() registers the interface here if it is new, so the event has something
                // to refer to.
                QAccessibleEvent created(Object(name), QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&created);
            }
        for (const std::string& name : shown_)
            if (std::find(now.begin(), now.end(), name) == now.end()) {
                auto it = children_.find(name);
                // No interface was ever made for this name, so there is none to report or delete.
                if (it == children_.end()) continue;
                QAccessibleEvent destroyed(QAccessible::accessibleInterface(it->second),
                                           QAccessible::ObjectDestroyed);
                // The event goes out before the interface is deleted, as it refers to it. Erasing
                // the entry then lets an object that returns under the same name get a new
                // interface.
                QAccessible::updateAccessibility(&destroyed);
                QAccessible::deleteAccessibleInterface(it->second);
                children_.erase(it);
            }
        shown_ = now;
    }

  private:
    std::vector<std::string> Objects() const { return AccessibleObjects(View()->CurrentScene()); }

    // The interface for a name, made and registered at the first request and the same one
    // afterwards, until Changed() removes it.
    QAccessibleInterface* Object(const std::string& name) const {
        auto it = children_.find(name);
        if (it == children_.end())
            it = children_
                     .emplace(name, QAccessible::registerAccessibleInterface(
                                        new FigureObject(View(), name)))
                     .first;
        return QAccessible::accessibleInterface(it->second);
    }

    // Mutable because the const queries of Qt fill it as children are asked for.
    mutable std::map<std::string, QAccessible::Id> children_;
    std::vector<std::string> shown_;
    // The key in Canvases(), never dereferenced, so the destructor can erase its entry without
    // asking the widget.
    const FigureView* view_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("FigureView"))
        return new FigureCanvas(static_cast<FigureView*>(object));
    return nullptr;
}

// Installed as the program starts, before any figure widget exists.
const bool kFactoryInstalled = [] {
    QAccessible::installFactory(Factory);
    return true;
}();

}  // namespace

// Does nothing when no canvas has been made: one made later takes its starting names from the
// loaded figure itself.
void FigureLoaded(const FigureView& view) {
    const auto it = Canvases().find(&view);
    if (it != Canvases().end()) it->second->Loaded();
}

// Geometries of siblings share the parent's coordinates, so they compare directly, and an equal
// rectangle counts as covering. One sibling must cover the whole view: two that hide half each do
// not count. A hidden view is not called covered.
bool Covered(const FigureView& view) {
    const QWidget* parent = view.parentWidget();
    if (!parent || view.isHidden()) return false;
    const QObjectList& siblings = parent->children();
    // Siblings are stacked in the order of their list, the last in front.
    for (qsizetype i = siblings.indexOf(const_cast<FigureView*>(&view)) + 1; i < siblings.size();
         ++i) {
        const auto* other = qobject_cast<const FigureView*>(siblings[i]);
        if (other && !other->isHidden() && other->geometry().contains(view.geometry())) return true;
    }
    return false;
}

// Tells every figure among the siblings, not just those whose state differs. The event says which
// state bit to read again, not its new value, which FigureCanvas::state() works out when asked.
void StackingChanged(FigureView& view) {
    if (!QAccessible::isActive() || !view.parentWidget()) return;
    for (QObject* sibling : view.parentWidget()->children())
        if (auto* figure = qobject_cast<FigureView*>(sibling)) {
            QAccessible::State changed;
            changed.invisible = true;
            QAccessibleStateChangeEvent event(figure, changed);
            QAccessible::updateAccessibility(&event);
        }
}

// The query makes the canvas if there is none yet. For a loaded figure that canvas starts with the
// current names, so Changed() then finds nothing to announce.
void ObjectsChanged(FigureView& view) {
    (void)kFactoryInstalled;
    if (!QAccessible::isActive()) return;
    if (auto* canvas = dynamic_cast<FigureCanvas*>(QAccessible::queryAccessibleInterface(&view)))
        canvas->Changed();
}

}  // namespace kview
