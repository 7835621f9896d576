#include "web_figure.h"

#include <emscripten/console.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/units.h"
#include "figure/view/hit_test.h"
#include "figure_style.h"
#include "figures/shipped.h"

namespace kweb {
namespace {

// Pixels around a point that grab it: the desktop's for a mouse, more under a finger
// or a pen's tip, which cover more of the screen than a mouse's hot spot.
constexpr double kGrabTolerance = 6.0;
constexpr double kTouchGrabTolerance = 14.0;
const kview::Color kActiveFrame{0, 120, 215, 255};
constexpr int kActiveFrameWidth = 2;

std::map<int, WebFigure*>& Page() {
    static std::map<int, WebFigure*> figures;
    return figures;
}

bool IsWholeFigure(const std::string& lines) {
    const auto start = lines.find_first_not_of(" \r\n");
    return start != std::string::npos && lines.compare(start, 10, "Figure GP0") == 0;
}

double Tolerance(PointerKind kind) {
    return kind == PointerKind::Mouse ? kGrabTolerance : kTouchGrabTolerance;
}

const char* KindWord(kfig::ShapeKind kind) {
    switch (kind) {
        case kfig::ShapeKind::Point:
            return "point";
        case kfig::ShapeKind::Segment:
            return "segment";
        case kfig::ShapeKind::HalfLine:
            return "demi-droite";
        case kfig::ShapeKind::Line:
            return "droite";
        case kfig::ShapeKind::Circle:
            return "cercle";
        case kfig::ShapeKind::Arc:
            return "arc";
        case kfig::ShapeKind::Polygon:
            return "polygone";
        case kfig::ShapeKind::Rectangle:
            return "cadre";
    }
    return "objet";
}

// "point A", "segment [AB]": what a screen reader reads of a drawn object; empty for
// one it does not read (no name, or a point drawn without its name).
std::string ObjectName(const kfig::Shape& shape) {
    if (shape.name.empty() || shape.style.hidden) return {};
    std::string shown;
    for (const kfig::LabelRun& run : shape.label) shown += run.text;
    if (shape.kind == kfig::ShapeKind::Point && shown.empty()) return {};
    return std::string(KindWord(shape.kind)) + " " + (shown.empty() ? shape.name : shown);
}

kview::IntRect United(const kview::IntRect& a, const kview::IntRect& b) {
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.width, b.x + b.width);
    const int bo = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, bo - t};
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
    : k_(k), make_tools_(std::move(tools)), frame_([this] { Paint(); }) {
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

    const figures::StoredProperties stored = figures::Stored(k);
    if (stored.backcolor != 0 || !stored.tooltip.empty()) {
        background_ = {static_cast<std::uint8_t>(stored.backcolor & 0xFF),
                       static_cast<std::uint8_t>((stored.backcolor >> 8) & 0xFF),
                       static_cast<std::uint8_t>((stored.backcolor >> 16) & 0xFF), 255};
        if (!stored.tooltip.empty()) SetAttribute(element_, "title", stored.tooltip);
    }
    element_["style"].set("backgroundColor",
                          CssColor({background_.r, background_.g, background_.b}));

    if (!parent.isNull() && !parent.isUndefined()) {
        parent.call<void>("appendChild", element_);
        on_page_ = true;
        Page()[k] = this;
    }
    Listen();
    face_watch_ = WatchFaceLoaded([this] { ForgetPicture(); });
}

WebFigure::~WebFigure() {
    UnwatchFaceLoaded(face_watch_);
    if (on_page_) {
        const auto it = Page().find(k_);
        if (it != Page().end() && it->second == this) Page().erase(it);
    }
    tools_.reset();  // its elements go before the figure's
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
        if (!drag_point_.empty()) canvas_element_.call<void>("setPointerCapture", id);
    });
    listeners_.emplace_back(canvas_element_, "pointermove", [this, position](val event) {
        if (!event["isPrimary"].as<bool>()) return;
        PointerMove(position(event), event["buttons"].as<int>(), event["pointerId"].as<int>(),
                    PointerKindOf(event["pointerType"].as<std::string>()));
    });
    for (const char* type : {"pointerup", "pointercancel", "lostpointercapture"})
        listeners_.emplace_back(canvas_element_, type,
                                [this](val event) { PointerUp(event["pointerId"].as<int>()); });
    listeners_.emplace_back(canvas_element_, "pointerleave", [this](val) {
        if (drag_point_.empty()) SetCursor("");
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

// The shipped text is read, and the tools made, the first time the figure is used or
// shown: the page starts without waiting for the seven figures behind the first.
void WebFigure::EnsureLoaded() const {
    if (loaded_) return;
    loaded_ = true;
    const std::string_view text = figures::ShippedFigureText(k_);
    if (!text.empty()) {
        std::string error;
        if (!figure_.Load(text, &error))
            emscripten_console_warnf("figure %d: its shipped text does not read: %s", k_,
                                     error.c_str());
    }
    auto* self = const_cast<WebFigure*>(this);
    self->objects_dirty_ = true;
    if (make_tools_) tools_ = make_tools_(*self);
    if (tools_) {
        tools_->Relayout({0, 0, static_cast<int>(std::lround(size_.width)),
                          static_cast<int>(std::lround(size_.height))});
        if (active_) tools_->ActiveChanged(true);
    }
}

// --- Component operations.

void WebFigure::ApplyFigureLines(const std::string& lines) {
    std::string error;
    if (!Fig().ApplyFigureLines(lines, &error))
        emscripten_console_warnf("figure %d: lines refused: %s", k_, error.c_str());
    EndDrag();
    SceneChanged();
    if (Tools()) {
        if (IsWholeFigure(lines))
            Tools()->FigureReplaced();
        else
            Tools()->OptionsChanged();
    }
}

void WebFigure::UpdateFigure() {
    Fig().UpdateFigure();
    SceneChanged();
}

std::string WebFigure::FigureText() {
    return Fig().FigureText();
}

std::int16_t WebFigure::EvaluateTest(const std::string& line) {
    return Fig().EvaluateTest(line);
}

void WebFigure::SetSavedFigureText(const std::string& text) {
    Fig().SetSavedFigureText(text);
}

// --- Container properties.

void WebFigure::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    SetHidden(element_, !visible);
    if (!visible) {
        EndDrag();
        // A hidden element gives the focus up without telling: the figure is left.
        if (active_) FocusChanged(false);
    } else {
        RequestRepaint();
    }
}

void WebFigure::ZOrder() {
    static int front = 1;
    element_["style"].set("zIndex", ++front);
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
    const kview::Size size{static_cast<double>(w), static_cast<double>(h)};
    // The same size at another device pixel ratio (the page zoomed) is painted anew too.
    if (size == size_ && (ratio_ == 0 || DevicePixelRatio() == ratio_)) return;
    size_ = size;
    EndDrag();
    if (loaded_ && tools_) tools_->Relayout({0, 0, w, h});
    RequestRepaint();
}

// --- ToolHost.

void WebFigure::FigureChanged() {
    EndDrag();
    SceneChanged();
}

std::optional<std::string> WebFigure::ObjectAt(kview::Point pos, bool pointsOnly) const {
    return kview::ShapeAt(CurrentScene(), Mapping(), pos, kGrabTolerance, pointsOnly, false);
}

bool WebFigure::IsActive() const {
    return Document()["activeElement"].strictlyEquals(element_);
}

void WebFigure::FocusFigure() {
    Focus(element_);
}

// --- Drawing.

kview::ViewMapping WebFigure::Mapping() const {
    return kview::ViewMapping(Fig().Frame(), size_);
}

const kfig::Scene& WebFigure::CurrentScene() const {
    if (scene_dirty_) {
        scene_ = Fig().BuildScene();
        scene_dirty_ = false;
    }
    return scene_;
}

void WebFigure::SceneChanged() {
    scene_dirty_ = true;
    objects_dirty_ = true;  // read again at the next paint, when the figure is shown
    RequestRepaint();
}

void WebFigure::PointDragged() {
    if (scene_dirty_) return SceneChanged();  // no scene to tell what moved from
    kfig::Scene before = std::move(scene_);
    scene_ = Fig().BuildScene();
    const auto moved = kview::ChangedRegion(before, scene_, Mapping(), measure_);
    if (!moved)
        RequestRepaint();
    else if (!moved->IsEmpty())
        RequestRepaint(*moved);
}

void WebFigure::RequestRepaint() {
    repaint_all_ = true;
    repaint_part_.reset();
    frame_.Request();
}

void WebFigure::RequestRepaint(kview::IntRect r) {
    if (!repaint_all_) repaint_part_ = repaint_part_ ? United(*repaint_part_, r) : r;
    frame_.Request();
}

void WebFigure::ForgetPicture() {
    paint_cache_ = {};
    RequestRepaint();
}

void WebFigure::PaintNow() {
    Paint();
}

void WebFigure::Paint() {
    if (!visible_ || size_.width <= 0 || size_.height <= 0) return;
    if (!repaint_all_ && !repaint_part_) return;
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
    paint_cache_.Paint(canvas, CurrentScene(), Mapping(), background_, size_, {part});
    if (Tools()) Tools()->Paint(canvas);
    if (active_) {
        const int f = kActiveFrameWidth;
        canvas.FillRect({0, 0, w, f}, kActiveFrame);
        canvas.FillRect({0, h - f, w, f}, kActiveFrame);
        canvas.FillRect({0, 0, f, h}, kActiveFrame);
        canvas.FillRect({w - f, 0, f, h}, kActiveFrame);
    }
    canvas.Restore();
    if (objects_dirty_) UpdateObjectList();
}

void WebFigure::UpdateObjectList() {
    objects_dirty_ = false;
    Clear(objects_);
    std::vector<std::string> seen;
    for (const kfig::Shape& shape : CurrentScene().shapes) {
        std::string name = ObjectName(shape);
        if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        val item = NewElement("li");
        SetText(item, shape.pupil ? name + ", construit par toi" : name);
        objects_.call<void>("appendChild", item);
        seen.push_back(std::move(name));
    }
}

// --- Gestures.

std::optional<std::string> WebFigure::MovablePointAt(kview::Point pos, PointerKind kind) const {
    auto name = kview::ShapeAt(CurrentScene(), Mapping(), pos, Tolerance(kind), true, true);
    if (name && !Fig().IsMovable(*name)) return std::nullopt;
    return name;
}

void WebFigure::SetCursor(const char* cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    canvas_element_["style"].set("cursor", cursor_);
}

void WebFigure::EndDrag() {
    if (drag_point_.empty()) return;
    drag_point_.clear();
    drag_pointer_ = -1;
    SetCursor("");
}

void WebFigure::PointerDown(kview::Point pos, int button, int pointerId, PointerKind kind) {
    if (!HasFocusWithin(element_)) FocusFigure();  // a press activates the figure
    if (button == 2) {
        EndDrag();
        if (Tools()) Tools()->ContextMenu(pos);
        return;
    }
    if (button != 0 || !drag_point_.empty()) return;
    if (Tools() && Tools()->FigureClicked(pos)) return;
    const auto name = MovablePointAt(pos, kind);
    if (!name) return;
    const auto at = Fig().PointOf(*name);
    if (!at) return;
    const kfig::Vec2 pointer = ToFigure(pos);
    drag_point_ = *name;
    drag_pointer_ = pointerId;
    drag_offset_ = {at->x - pointer.x, at->y - pointer.y};
    SetCursor("grabbing");
}

void WebFigure::PointerMove(kview::Point pos, int buttons, int pointerId, PointerKind kind) {
    if (!drag_point_.empty()) {
        if (pointerId != drag_pointer_) return;
        if (!(buttons & 1)) {
            EndDrag();  // the release went elsewhere
        } else {
            // The point stays in the figure: dropped outside it, the pupil could not see
            // it nor grab it again.
            const kview::Point inside{std::clamp(pos.x, 0.0, std::max(0.0, size_.width - 1.0)),
                                      std::clamp(pos.y, 0.0, std::max(0.0, size_.height - 1.0))};
            const kfig::Vec2 p = ToFigure(inside);
            Fig().MovePoint(drag_point_, p.x + drag_offset_.x, p.y + drag_offset_.y);
            PointDragged();
            return;
        }
    }
    if (kind == PointerKind::Mouse) SetCursor(MovablePointAt(pos, kind) ? "grab" : "");
}

void WebFigure::PointerUp(int pointerId) {
    if (drag_point_.empty() || pointerId != drag_pointer_) return;
    EndDrag();
    SetCursor("grab");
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
    if (letter == 0) return false;
    const std::vector<char> keys = Fig().Keys();
    if (std::find(keys.begin(), keys.end(), letter) == keys.end()) return false;
    if (Fig().RunKey(letter)) FigureChanged();
    return true;
}

void WebFigure::FocusChanged(bool within) {
    if (within == active_) return;
    active_ = within;
    if (!within) EndDrag();
    RequestRepaint();
    if (active_ || (loaded_ && tools_)) {
        if (Tools()) Tools()->ActiveChanged(active_);
    }
}

}  // namespace kweb
