#include "web_window.h"

#include <emscripten.h>
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "activities/accessible_texts.h"
#include "base/colors.h"
#include "base/utf16.h"
#include "layout/form_design.h"
#include "layout/layout.h"
#include "web/host/key_codes.h"

using emscripten::val;

namespace webhost {
namespace {

using Kind = keyboard::Place::Kind;

val Document() {
    return val::global("document");
}

bool OnScreen(const val& element) {
    return !element.isNull() && !element.isUndefined() &&
           element.call<val>("getClientRects")["length"].as<int>() > 0;
}

bool Contains(const val& outer, const val& inner) {
    return !outer.isNull() && !inner.isNull() && !inner.isUndefined() &&
           outer.call<bool>("contains", inner);
}

// A string property, empty when the event has none (a browser's autofill sends key
// events without a key).
std::string Text(const val& object, const char* name) {
    const val v = object[name];
    return v.isString() ? v.as<std::string>() : std::string();
}

int ShiftOf(const val& event) {
    return (event["shiftKey"].as<bool>() ? 1 : 0) | (event["ctrlKey"].as<bool>() ? 2 : 0) |
           (event["altKey"].as<bool>() ? 4 : 0);
}

// A key press as the window's keyboard reads it.
keyboard::KeyPress Read(const val& event) {
    using keyboard::Key;
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"Tab", Key::Tab},       {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}, {"Home", Key::Home},
        {"End", Key::End},       {"Enter", Key::Enter},    {" ", Key::Space},
        {"Escape", Key::Escape},
    };
    keyboard::KeyPress press;
    const std::string key = Text(event, "key");
    for (const auto& [name, k] : kKeys)
        if (key == name) press.key = k;
    press.shift = event["shiftKey"].as<bool>();
    press.other =
        event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["metaKey"].as<bool>();
    return press;
}

WebWindow* current = nullptr;

}  // namespace

WebWindow::WebWindow(val root, WebFigureFactory factory) : root_(std::move(root)) {
    BuildControls(std::move(factory));
    BindEvents();
    Place();
    TakeSizeAsNotified();
}

WebWindow::~WebWindow() {
    if (current == this) current = nullptr;
}

// The controls with their design values, as the desktop window builds them.
void WebWindow::BuildControls(WebFigureFactory factory) {
    root_.call<void>("setAttribute", std::string("aria-label"), std::string("Kalvero (0)"));
    root_["style"].set("backgroundColor", CssColor(colors::kWindow));
    root_.set("hidden", true);

    // The figures first and in reverse, so that Figure(1) lies in front of the others.
    for (int k = 8; k >= 1; --k) {
        Figure[k] = factory(k, root_);
        form_design::PlaceFigure(*Figure[k], k);
    }

    // The controls, in the order that stacks them; then their design values.
    commandFin_ = std::make_unique<WebButton>(root_, "CommandFin");
    commandAgrandir_ = std::make_unique<WebButton>(root_, "CommandAgrandir");
    commandRéduire_ = std::make_unique<WebButton>(root_, "CommandRéduire");
    pictLogo_ = std::make_unique<WebPictureBox>(root_, "PictLogo");
    frame1_ = std::make_unique<WebFrame>(root_, "Frame1");
    for (int i = 0; i < 8; ++i) {
        const std::string name = "LblNumAct" + std::to_string(i + 1);
        lblNumAct_[i] = std::make_unique<WebLabel>(frame1_->Inside(), name.c_str());
    }
    pictTab_ = std::make_unique<WebPictureBox>(root_, "PictTab");
    pictDonc_ = std::make_unique<WebPictureBox>(root_, "PictDonc");
    pictHypo_ = std::make_unique<WebPictureBox>(root_, "PictHypo");
    cmdTest_ = std::make_unique<WebButton>(root_, "CmdTest");
    label1_ = std::make_unique<WebLabel>(root_, "Label1");

    CommandFin = commandFin_.get();
    CommandAgrandir = commandAgrandir_.get();
    CommandRéduire = commandRéduire_.get();
    PictLogo = pictLogo_.get();
    Frame1 = frame1_.get();
    for (int i = 0; i < 8; ++i) LblNumAct[i] = lblNumAct_[i].get();
    PictTab = pictTab_.get();
    PictDonc = pictDonc_.get();
    PictHypo = pictHypo_.get();
    CmdTest = cmdTest_.get();
    Label1 = label1_.get();
    form_design::Apply(*this, colors::kWindowText);

    for (WebButton* b : {commandFin_.get(), commandAgrandir_.get(), commandRéduire_.get()}) {
        b->SetSymbolCaptions(true);
        b->Element().set("tabIndex", -1);
    }
    // A browser's tab has its own: the window's would mean nothing.
    commandAgrandir_->KeepHidden();
    commandRéduire_->KeepHidden();

    // What a screen reader reads of them, and the keyboard's own stops.
    auto attribute = [](const DomElement& c, const char* name, const std::string& value) {
        c.Element().call<void>("setAttribute", std::string(name), value);
    };
    attribute(*pictLogo_, "role", "img");
    attribute(*pictLogo_, "aria-label", Utf8(accessible::kLogoName));
    attribute(*frame1_, "role", "tablist");
    for (const auto& l : lblNumAct_) {
        attribute(*l, "role", "tab");
        l->onShownChanged = [this] { StateShown(); };
    }
    // The keyboard sink: reached by the program, never by Tab. It tells the current
    // activity and its state where the focus rests.
    pictTab_->Element().set("tabIndex", -1);
    attribute(*pictTab_, "role", "group");
    attribute(*pictDonc_, "role", "region");
    attribute(*pictDonc_, "aria-label", Utf8(accessible::kSummaryName));
    attribute(*pictDonc_, "aria-live", "polite");
    attribute(*pictHypo_, "role", "region");
    attribute(*pictHypo_, "aria-label", Utf8(accessible::kInstructionName));
    attribute(*pictHypo_, "aria-live", "polite");
    cmdTest_->Element().set("tabIndex", 0);
    label1_->SetTransparent(true);
    label1_->onShownChanged = [this] { StateShown(); };
}

// Events, under the handlers' own names.
void WebWindow::BindEvents() {
    form_design::BindEvents(*this);
}

void WebWindow::Start() {
    current = this;
    Form_Load();
    UpdateAccessibility();
    val::module_property("kvFollowWindow")();
}

// ---------------------------------------------------------------- primitives

void WebWindow::Place() {
    const layout::PixelRect r = layout::ToPixelEdges({left_, top_, width_, height_});
    val style = root_["style"];
    style.set("left", std::to_string(r.left) + "px");
    style.set("top", std::to_string(r.top) + "px");
    style.set("width", std::to_string(r.width) + "px");
    style.set("height", std::to_string(r.height) + "px");
    pixels_ = {std::max(1, r.width), std::max(1, r.height)};
}

void WebWindow::SetWinWidth(float w) {
    width_ = w;
    Place();
    NotifyResizeIfChanged();
}

void WebWindow::SetWinHeight(float h) {
    height_ = h;
    Place();
    NotifyResizeIfChanged();
}

void WebWindow::SetWinLeft(float x) {
    left_ = x;
    Place();
}

void WebWindow::SetWinTop(float y) {
    top_ = y;
    Place();
}

// The page's window has one state: it neither hides in a task bar nor covers a screen
// other than its viewport. A request is still a resize notification, as on the desktop.
void WebWindow::SetWindowState(int) {
    NotifyResize();
}

ScreenSize WebWindow::Screen() const {
    const val w = val::global("window");
    return {static_cast<float>(w["innerWidth"].as<double>() * 15),
            static_cast<float>(w["innerHeight"].as<double>() * 15)};
}

void WebWindow::Show() {
    shown_ = true;
    root_.set("hidden", false);
}

void WebWindow::ResetPointer() {
    root_["style"].set("cursor", std::string("default"));
}

// The end of the program, as the page can end it: the window goes, and the page says
// so with a button that starts the program afresh.
void WebWindow::Quit() {
    if (ended_) return;
    ended_ = true;
    root_.set("hidden", true);
    val::module_property("kvEndScreen")();
}

// The viewport is the window's screen: the window fills it again as at start-up, and
// is laid out once for its new size.
void WebWindow::ViewportChanged() {
    if (ended_ || !shown_) return;
    const int passes = Trace().passes;
    const ScreenSize screen = Screen();
    const std::int16_t enabled = ResizeEnabled;
    ResizeEnabled = 0;
    SetWinLeft(0);
    SetWinTop(0);
    SetWinHeight(screen.height - 15);
    ResizeEnabled = enabled;
    SetWinWidth(screen.width);
    // Only the height changed: its notification ran with the layout held.
    if (Trace().passes == passes && ClientPixels() != PixelSize{}) NotifyResize();
}

// ---------------------------------------------------------------- keyboard

val WebWindow::FigureElement(int k) const {
    const std::string selector = "[data-control=\"Figure" + std::to_string(k) + "\"]";
    return root_.call<val>("querySelector", selector);
}

// The fields and buttons of the front figure's prompt that Tab reaches.
std::vector<val> WebWindow::PromptElements() const {
    std::vector<val> fields;
    const int k = CurrentActivity;
    if (k < 1 || k > 8) return fields;
    const val figure = FigureElement(k);
    if (figure.isNull()) return fields;
    const val inside = figure.call<val>("querySelectorAll",
                                        std::string("input, button, select, textarea, [tabindex]"));
    for (int i = 0, n = inside["length"].as<int>(); i < n; ++i) {
        val e = inside[i];
        if (e["tabIndex"].as<int>() >= 0 && !e["disabled"].as<bool>()) fields.push_back(e);
    }
    return fields;
}

keyboard::Place WebWindow::PlaceOf(const val& element) const {
    if (element.isNull() || element.isUndefined() || !Contains(root_, element)) return {};
    for (int i = 0; i < 8; ++i)
        if (lblNumAct_[i]->Element() == element) return {Kind::Selector, i};
    if (label1_->Element() == element) return {Kind::Sos};
    if (cmdTest_->Element() == element) return {Kind::Validation};
    if (pictTab_->Element() == element) return {Kind::Sink};
    const std::vector<val> fields = PromptElements();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == element) return {Kind::Field, static_cast<int>(i)};
    const val figure = element.call<val>("closest", std::string("[data-control^=\"Figure\"]"));
    if (!figure.isNull() && Contains(root_, figure)) {
        const std::string name =
            figure.call<std::string>("getAttribute", std::string("data-control"));
        const int k = name.size() == 7 ? name[6] - '0' : 0;
        if (k >= 1 && k <= 8) return {Kind::Figure, k};
    }
    return {Kind::Elsewhere};
}

val WebWindow::ElementOf(keyboard::Place place) const {
    switch (place.kind) {
        case Kind::Selector:
            return lblNumAct_[place.index]->Element();
        case Kind::Sos:
            return label1_->Element();
        case Kind::Validation:
            return cmdTest_->Element();
        case Kind::Sink:
            return pictTab_->Element();
        case Kind::Figure:
            return FigureElement(place.index);
        case Kind::Field: {
            const std::vector<val> fields = PromptElements();
            const auto i = static_cast<std::size_t>(place.index);
            return i < fields.size() ? fields[i] : val::null();
        }
        default:
            return val::null();
    }
}

keyboard::Place WebWindow::Focused() const {
    return PlaceOf(Document()["activeElement"]);
}

int WebWindow::PromptFields() const {
    return static_cast<int>(PromptElements().size());
}

bool WebWindow::Usable(keyboard::Place stop) const {
    return OnScreen(ElementOf(stop));
}

void WebWindow::Focus(keyboard::Place stop, keyboard::FocusReason) {
    val element = ElementOf(stop);
    if (element.isNull()) return;
    val options = val::object();
    options.set("preventScroll", true);
    element.call<void>("focus", options);
}

void WebWindow::SetFocusFrame(keyboard::Place control, bool on) {
    const val element = ElementOf(control);
    if (!element.isNull()) element["classList"].call<void>("toggle", std::string("kv-focus"), on);
}

bool WebWindow::KeyDown(val event) {
    if (ended_) return false;
    const std::string key = Text(event, "key");
    const val target = event["target"];
    const keyboard::Place at = PlaceOf(target);
    const keyboard::KeyPress press = Read(event);
    if (keys_.KeyPressed(at, press)) return true;
    // In a figure, the figure's tools came first.
    if (at.InFigure())
        return !event["defaultPrevented"].as<bool>() && keys_.KeyLeftByFigure(at, press);
    // Keys that would scroll the page or move in it do nothing in the window; a
    // button keeps its own (Space clicks it).
    const std::string tag = Text(target, "tagName");
    if (tag == "BUTTON" || tag == "INPUT" || tag == "TEXTAREA" || tag == "SELECT") return false;
    return key == " " || key == "ArrowUp" || key == "ArrowDown" || key == "PageUp" ||
           key == "PageDown" || key == "Home" || key == "End" || key == "Backspace";
}

// The page's sink has no keys of its own: every release that reaches the sink comes
// through here.
void WebWindow::KeyUp(val event) {
    if (ended_ || !keyboard::WindowKeyboard::ReachesSink(PlaceOf(event["target"]))) return;
    const int code = VirtualKey(Text(event, "key"), Text(event, "code"));
    pictTab_->OnKeyUp(code, ShiftOf(event));
}

void WebWindow::PointerDown(val event) {
    if (ended_) return;
    const val target = event["target"];
    if (!Contains(root_, target)) return;
    keys_.PointerPressed(PlaceOf(target.call<val>("closest", std::string("[data-control]"))));
}

// The pointer over the window's background.
void WebWindow::PointerMove(val event) {
    if (ended_ || !(event["target"] == root_)) return;
    const val r = root_.call<val>("getBoundingClientRect");
    const double x = event["clientX"].as<double>() - r["left"].as<double>();
    const double y = event["clientY"].as<double>() - r["top"].as<double>();
    Form_MouseMove(event["buttons"].as<int>() & 7, ShiftOf(event), static_cast<float>(x * 15),
                   static_cast<float>(y * 15));
}

// ---------------------------------------------------------------- accessibility

void WebWindow::StateShown() {
    if (accessibilityPending_) return;
    accessibilityPending_ = true;
    emscripten_async_call([](void* w) { static_cast<WebWindow*>(w)->UpdateAccessibility(); }, this,
                          0);
}

// Each selector label is a tab named after its activity, its state as description,
// selected while its activity is the current one; the sink tells the current activity.
void WebWindow::UpdateAccessibility() {
    accessibilityPending_ = false;
    auto set = [](val& e, const char* name, const std::u16string& text) {
        e.call<void>("setAttribute", std::string(name), Utf8(text));
    };
    for (int i = 0; i < 8; ++i) {
        val e = lblNumAct_[i]->Element();
        set(e, "aria-label", accessible::ActivityName(i + 1));
        set(e, "aria-description", accessible::ActivityState(*this, i + 1));
        e.call<void>("setAttribute", std::string("aria-selected"),
                     std::string(CurrentActivity == i + 1 ? "true" : "false"));
    }
    val sink = pictTab_->Element();
    set(sink, "aria-label", accessible::ActivityName(CurrentActivity));
    set(sink, "aria-description", accessible::SinkDescription(*this));
}

}  // namespace webhost

// The page's window-wide events, from page/glue.js.
namespace {

void ViewportChanged() {
    if (webhost::current) webhost::current->ViewportChanged();
}
bool KeyDown(val event) {
    return webhost::current && webhost::current->KeyDown(std::move(event));
}
void KeyUp(val event) {
    if (webhost::current) webhost::current->KeyUp(std::move(event));
}
void PointerDown(val event) {
    if (webhost::current) webhost::current->PointerDown(std::move(event));
}
void PointerMove(val event) {
    if (webhost::current) webhost::current->PointerMove(std::move(event));
}

}  // namespace

EMSCRIPTEN_BINDINGS(kalvero0_window) {
    emscripten::function("kvViewportChanged", &ViewportChanged);
    emscripten::function("kvKeyDown", &KeyDown);
    emscripten::function("kvKeyUp", &KeyUp);
    emscripten::function("kvPointerDown", &PointerDown);
    emscripten::function("kvWindowPointerMove", &PointerMove);
}
