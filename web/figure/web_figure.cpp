#include "web_figure.h"

#include <emscripten/console.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/units.h"
#include "figure/view/figure_objects.h"
#include "figure_style.h"

namespace kweb {
namespace {

// Pixels around a point that grab it: the desktop's for a mouse, more under a finger
// or a pen's tip, which cover more of the screen than a mouse's hot spot.
constexpr double kTouchGrabTolerance = 14.0;

std::map<int, WebFigure*>& Page() {
    static std::map<int, WebFigure*> figures;
    return figures;
}

double Tolerance(PointerKind kind) {
    return kind == PointerKind::Mouse ? kview::FigureBoxCore::kMouseGrabTolerance
                                      : kTouchGrabTolerance;
}

kview::IntRect United(const kview::IntRect& a, const kview::IntRect& b) {
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.width, b.x + b.width);
    const int bo = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, bo - t};
}

// PointerEvent.button as the figure takes it.
kview::PointerButton ButtonOf(int button) {
    if (button == 0) return kview::PointerButton::Primary;
    if (button == 2) return kview::PointerButton::Secondary;
    return kview::PointerButton::Other;
}

// The figure's letter for a key: an unmodified letter key, upper case.
char KeyLetter(const val& event) {
    if (event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["metaKey"].as<bool>())
        return 0;
    const std::string key = event["key"].as<std::string>();
    if (key.size() != 1) return 0;
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
    return 0;
}

}  // namespace

PointerKind PointerKindOf(const std::string& pointerType) {
    if (pointerType == "touch") return PointerKind::Touch;
    if (pointerType == "pen") return PointerKind::Pen;
    return PointerKind::Mouse;
}

WebFigure::WebFigure(int k, val parent, ToolLayerFactory tools)
    : frame_([this] { Paint(); }),
      core_(new kview::FigureBoxCore(k, *this, std::move(tools), this)) {
    InstallFigureStyle();
    const std::string name = "Figure" + std::to_string(k);
    element_ = NewElement("div");
    SetAttribute(element_, "data-control", name);
    SetAttribute(element_, "class", "kv-figure");
    SetAttribute(element_, "role", "application");
    SetAttribute(element_, "aria-label", "Figure de l'activité " + std::to_string(k));
    SetAttribute(element_, "tabindex", "0");
    canvas_element_ = NewElement("canvas");
    SetAttribute(canvas_element_, "aria-hidden", "true");
    element_.call<void>("appendChild", canvas_element_);
    objects_ = NewElement("ul");
    SetAttribute(objects_, "class", "kv-objects");
    element_.call<void>("appendChild", objects_);
    context_ = Html2D::ForCanvas(canvas_element_);

    if (!core_->Tooltip().empty()) SetAttribute(element_, "title", core_->Tooltip());
    const kview::Color back = core_->Background();
    element_["style"].set("backgroundColor", CssColor({back.r, back.g, back.b}));

    if (!parent.isNull() && !parent.isUndefined()) {
        parent.call<void>("appendChild", element_);
        static int appended = 0;
        seq_ = ++appended;
        parent_ = parent;
        on_page_ = true;
        Page()[k] = this;
    }
    Listen();
    face_watch_ = WatchFaceLoaded([this] { ForgetPicture(); });
}

WebFigure::~WebFigure() {
    UnwatchFaceLoaded(face_watch_);
    if (on_page_) {
        const auto it = Page().find(Number());
        if (it != Page().end() && it->second == this) Page().erase(it);
        PlacesChanged();
    }
    core_.reset();  // its tools' elements go before the figure's
    listeners_.clear();
    val parent = element_["parentNode"];
    if (!parent.isNull() && !parent.isUndefined()) parent.call<void>("removeChild", element_);
}

WebFigure* WebFigure::OnPage(int k) {
    const auto it = Page().find(k);
    return it == Page().end() ? nullptr : it->second;
}

void WebFigure::Listen() {
    const auto position = [](const val& event) {
        return kview::Point{event["offsetX"].as<double>(), event["offsetY"].as<double>()};
    };
    listeners_.emplace_back(canvas_element_, "pointerdown", [this, position](val event) {
        if (!event["isPrimary"].as<bool>()) return;
        event.call<void>("preventDefault");  // no text selection, no emulated mouse events
        const int id = event["pointerId"].as<int>();
        PointerDown(position(event), event["button"].as<int>(), id,
                    PointerKindOf(event["pointerType"].as<std::string>()));
        if (!DraggedPoint().empty()) canvas_element_.call<void>("setPointerCapture", id);
    });
    listeners_.emplace_back(canvas_element_, "pointermove", [this, position](val event) {
        if (!event["isPrimary"].as<bool>()) return;
        PointerMove(position(event), event["buttons"].as<int>(), event["pointerId"].as<int>(),
                    PointerKindOf(event["pointerType"].as<std::string>()));
    });
    for (const char* type : {"pointerup", "pointercancel", "lostpointercapture"})
        listeners_.emplace_back(canvas_element_, type, [this, position](val event) {
            PointerUp(position(event), event["pointerId"].as<int>());
        });
    listeners_.emplace_back(canvas_element_, "pointerleave", [this](val event) {
        if (!event["isPrimary"].as<bool>()) return;
        hover_.reset();
        core_->PointerLeft();
    });
    // The right click offers the figure's menu, not the browser's.
    listeners_.emplace_back(canvas_element_, "contextmenu",
                            [](val event) { event.call<void>("preventDefault"); });
    listeners_.emplace_back(element_, "keydown", [this](val event) {
        const val target = event["target"];
        const bool on_figure = target.strictlyEquals(element_);
        const std::string key = event["key"].as<std::string>();
        if (key == "Tab") return;  // the focus moves on as the window moves it
        if (on_figure && KeyDown(event)) {
            Consume(event);
            return;
        }
        // Escape that nothing in the figure took goes on to the window, which leaves the figure.
        if (key == "Escape" && !event["defaultPrevented"].as<bool>()) return;
        // Every other key stays with the figure: no shortcut of the window takes it.
        // Those the browser would scroll the page with do nothing either.
        event.call<void>("stopPropagation");
        if (on_figure || event["ctrlKey"].as<bool>()) {
            static const char* const kScrolls[] = {"ArrowUp",    "ArrowDown", "ArrowLeft",
                                                   "ArrowRight", "PageUp",    "PageDown",
                                                   "Home",       "End",       " "};
            for (const char* s : kScrolls)
                if (key == s) event.call<void>("preventDefault");
        }
    });
    listeners_.emplace_back(element_, "focusin", [this](val) { FocusChanged(true); });
    listeners_.emplace_back(element_, "focusout", [this](val event) {
        const val to = event["relatedTarget"];
        FocusChanged(!to.isNull() && !to.isUndefined() && element_.call<bool>("contains", to));
    });
}

// --- Component operations.

void WebFigure::UpdateFigure() {
    core_->UpdateFigure();
    objects_dirty_ = true;  // an object may have come or gone with the values
}

// --- Container properties.

void WebFigure::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    SetHidden(element_, !visible);
    if (!visible) {
        PlacesChanged();
        core_->CancelDrag();
        // A hidden element gives the focus up without telling: the figure is left.
        if (active_) FocusChanged(false);
    } else {
        RequestRepaint();
    }
}

void WebFigure::ZOrder() {
    static int front = 1;
    z_ = ++front;
    element_["style"].set("zIndex", z_);
    PlacesChanged();
}

void WebFigure::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const int l = units::ToPixelsRounded(left), t = units::ToPixelsRounded(top);
    const int w = std::max(0, units::ToPixelsRounded(width));
    const int h = std::max(0, units::ToPixelsRounded(height));
    val style = element_["style"];
    style.set("left", std::to_string(l) + "px");
    style.set("top", std::to_string(t) + "px");
    style.set("width", std::to_string(w) + "px");
    style.set("height", std::to_string(h) + "px");
    const kview::IntRect place{l, t, w, h};
    if (!(place == place_)) {
        place_ = place;
        PlacesChanged();
    }
    const kview::Size size{static_cast<double>(w), static_cast<double>(h)};
    // The same size at another device pixel ratio (the page zoomed) is painted anew too.
    if (size == size_ && (ratio_ == 0 || DevicePixelRatio() == ratio_)) return;
    size_ = size;
    core_->CancelDrag();
    core_->Resized();
    RequestRepaint();
}

// --- FigureSurface.

bool WebFigure::HasKeyFocus() const {
    return Document()["activeElement"].strictlyEquals(element_);
}

void WebFigure::TakeKeyFocus() {
    Focus(element_);
}

void WebFigure::SetPointer(kview::PointerShape shape) {
    switch (shape) {
        case kview::PointerShape::Arrow:
            return SetCursor("");
        case kview::PointerShape::OpenHand:
            return SetCursor("grab");
        case kview::PointerShape::ClosedHand:
            return SetCursor("grabbing");
    }
}

void WebFigure::Warn(const std::string& message) {
    emscripten_console_warnf("%s", message.c_str());
}

// --- Drawing.

void WebFigure::RequestRepaint() {
    repaint_all_ = true;
    repaint_part_.reset();
    frame_.Request();
}

void WebFigure::RequestRepaint(const kview::IntRect& r) {
    if (!repaint_all_) repaint_part_ = repaint_part_ ? United(*repaint_part_, r) : r;
    frame_.Request();
}

void WebFigure::ForgetPicture() {
    core_->ForgetPicture();
    RequestRepaint();
}

bool WebFigure::Covered() const {
    if (!on_page_) return false;
    for (const auto& [k, other] : Page()) {
        if (other == this || !other->visible_) continue;
        if (std::pair(other->z_, other->seq_) < std::pair(z_, seq_)) continue;
        const kview::IntRect& o = other->place_;
        if (o.x > place_.x || o.y > place_.y || o.x + o.width < place_.x + place_.width ||
            o.y + o.height < place_.y + place_.height)
            continue;
        if (other->parent_.strictlyEquals(parent_)) return true;
    }
    return false;
}

void WebFigure::PlacesChanged() {
    for (const auto& [k, figure] : Page()) {
        figure->SetCoveredState(figure->Covered());
        if (figure->repaint_all_ || figure->repaint_part_) figure->frame_.Request();
    }
}

// A figure behind another is not seen: a screen reader does not read its objects,
// and neither the keyboard nor the pointer reaches it, until it comes in front.
void WebFigure::SetCoveredState(bool covered) {
    if (covered == covered_state_) return;
    covered_state_ = covered;
    if (covered) {
        SetAttribute(element_, "aria-hidden", "true");
        SetAttribute(element_, "inert", "");
    } else {
        RemoveAttribute(element_, "aria-hidden");
        RemoveAttribute(element_, "inert");
    }
}

void WebFigure::PaintNow() {
    Paint();
}

void WebFigure::Paint() {
    if (!visible_ || size_.width <= 0 || size_.height <= 0) return;
    if (!repaint_all_ && !repaint_part_) return;
    // Nothing of it shows (the activities' other figures behind the current one): it is
    // painted, and read the first time, once it can be seen.
    if (Covered()) return;
    const int w = static_cast<int>(size_.width), h = static_cast<int>(size_.height);
    const double ratio = DevicePixelRatio();
    const int dw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int dh = std::max(1, static_cast<int>(std::lround(h * ratio)));
    if (dw != context_.width() || dh != context_.height() || ratio != ratio_) {
        context_.Resize(dw, dh);  // clears it: all of it is painted
        ratio_ = ratio;
        repaint_all_ = true;
    }
    const kview::IntRect whole{0, 0, w, h};
    kview::IntRect part = repaint_all_ ? whole : *repaint_part_;
    repaint_all_ = false;
    repaint_part_.reset();
    // Inside the figure, and with the frame's width around it when the figure is active.
    part = {std::max(0, part.x), std::max(0, part.y),
            std::min(w, part.x + part.width) - std::max(0, part.x),
            std::min(h, part.y + part.height) - std::max(0, part.y)};
    if (part.IsEmpty()) return;

    HtmlCanvas canvas(context_, ratio_);
    canvas.Save();
    canvas.ClipRect(kview::Rect(part));
    core_->Paint(canvas, {part});
    canvas.Restore();
    if (objects_dirty_) UpdateObjectList();
}

void WebFigure::UpdateObjectList() {
    objects_dirty_ = false;
    Clear(objects_);
    for (const kview::AccessibleObject& object : kview::AccessibleObjectList(CurrentScene())) {
        val item = NewElement("li");
        SetText(item, object.shape->pupil ? object.name + ", construit par toi" : object.name);
        objects_.call<void>("appendChild", item);
    }
}

// --- Gestures.

std::optional<std::string> WebFigure::MovablePointAt(kview::Point pos, PointerKind kind) const {
    return core_->MovablePointAt(pos, Tolerance(kind));
}

void WebFigure::SetCursor(const char* cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    canvas_element_["style"].set("cursor", cursor_);
}

void WebFigure::PointerDown(kview::Point pos, int button, int pointerId, PointerKind kind) {
    if (!HasFocusWithin(element_)) FocusFigure();  // a press activates the figure
    if (kind == PointerKind::Mouse) hover_ = pos;
    // A second press while a point is held (another button, another pen) changes nothing.
    if (button == 0 && !DraggedPoint().empty()) return;
    core_->SetGrabTolerance(Tolerance(kind));
    core_->PointerPressed(pos, ButtonOf(button));
    if (!DraggedPoint().empty()) drag_pointer_ = pointerId;
}

void WebFigure::PointerMove(kview::Point pos, int buttons, int pointerId, PointerKind kind) {
    const bool dragging = !DraggedPoint().empty();
    if (dragging && pointerId != drag_pointer_) return;  // another finger
    if (kind == PointerKind::Mouse) hover_ = pos;
    // Without a drag, a move only shows the hand, which only a mouse has.
    if (!dragging && kind != PointerKind::Mouse) return;
    core_->SetGrabTolerance(Tolerance(kind));
    core_->PointerMoved(pos, (buttons & 1) != 0);
}

void WebFigure::PointerUp(kview::Point pos, int pointerId) {
    if (DraggedPoint().empty() || pointerId != drag_pointer_) return;
    drag_pointer_ = -1;
    core_->PointerReleased(pos, kview::PointerButton::Primary);
}

// --- Keys and activation.

bool WebFigure::KeyDown(const val& event) {
    if (auto* tools = dynamic_cast<WebToolLayer*>(Tools()); tools && tools->KeyPressed(event))
        return true;
    const std::string key = event["key"].as<std::string>();
    if (key == "Escape") {
        // No tool took it: the figure is left, by the window unless it said how.
        if (!leave_) return false;
        leave_();
        return true;
    }
    const char letter = KeyLetter(event);
    return letter != 0 && core_->KeyPressed(letter);
}

void WebFigure::FocusChanged(bool within) {
    if (within == active_) return;
    active_ = within;
    core_->FocusChanged(within);
}

}  // namespace kweb
