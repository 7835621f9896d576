#include "web_window.h"

#include <emscripten.h>
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "base/colors.h"
#include "layout/layout.h"
#include "web/host/accessible_names.h"
#include "web/host/key_codes.h"

using emscripten::val;

namespace webhost {
namespace {

const char16_t kSolutionTip[] = u" Pour avoir une solution : essaie `Ctrl+Fin\u00B4";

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
        Figure[k]->Move(1755, 1500, 915, 555);
        Figure[k]->SetVisible(k == 1);
    }

    auto makeButton = [this](const char* name, const char16_t* caption, float left,
                             const char16_t* tip) {
        auto b = std::make_unique<WebButton>(root_, name);
        b->SetCaption(caption);
        b->SetBackColor(colors::kButtonFace);
        b->SetToolTipText(tip);
        b->SetSymbolCaptions(true);
        b->Element().set("tabIndex", -1);
        b->Move(left, 0, 270, 285);
        return b;
    };
    commandFin_ = makeButton("CommandFin", u"r", 7995, u" Quitter ");
    commandAgrandir_ = makeButton("CommandAgrandir", u"1", 7710, u"Agrandir");
    commandRéduire_ = makeButton("CommandRéduire", u"0", 7410, u" Réduire ");
    // A browser's tab has its own: the window's would mean nothing.
    commandAgrandir_->KeepHidden();
    commandRéduire_->KeepHidden();

    pictLogo_ = std::make_unique<WebPictureBox>(root_, "PictLogo");
    pictLogo_->SetBackColor(colors::kWindow);
    pictLogo_->SetForeColor(colors::kLogo);
    pictLogo_->SetFontName(u"Comic Sans MS");
    pictLogo_->SetFontSize(8.25f);
    pictLogo_->Element().call<void>("setAttribute", std::string("role"), std::string("img"));
    pictLogo_->Element().call<void>("setAttribute", std::string("aria-label"),
                                    std::string("Logo kv 2005"));
    pictLogo_->Move(1590, 180, 1140, 945);

    frame1_ = std::make_unique<WebFrame>(root_, "Frame1");
    frame1_->SetCaption(u"Activité");
    frame1_->Element().call<void>("setAttribute", std::string("role"), std::string("tablist"));
    frame1_->Move(15, 3375, 1530, 1455);
    static constexpr float kLabelPlaces[8][2] = {{60, 315},   {345, 300}, {630, 300}, {915, 300},
                                                 {1200, 300}, {60, 558},  {345, 570}, {645, 555}};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "LblNumAct" + std::to_string(i + 1);
        auto l = std::make_unique<WebLabel>(frame1_->Inside(), name.c_str());
        l->Element().call<void>("setAttribute", std::string("role"), std::string("tab"));
        l->SetCaption(std::u16string(1, static_cast<char16_t>(u'1' + i)));
        l->SetBackColor(colors::kNeutral);
        l->SetForeColor(i == 2 || i == 3 ? colors::kWindowText : colors::kNoAssistance);
        l->SetBorderStyle(i == 0 ? 1 : 0);
        if (i > 0) l->SetToolTipText(kSolutionTip);
        l->Move(kLabelPlaces[i][0], kLabelPlaces[i][1], 255, 225);
        l->onShownChanged = [this] { StateShown(); };
        lblNumAct_[i] = std::move(l);
    }

    // The keyboard sink: reached by the program, never by Tab.
    pictTab_ = std::make_unique<WebPictureBox>(root_, "PictTab");
    pictTab_->SetBackColor(colors::kWindow);
    pictTab_->SetForeColor(colors::kWindowText);
    pictTab_->SetFontName(u"MS Sans Serif");
    pictTab_->SetFontSize(8.25f);
    pictTab_->Element().set("tabIndex", -1);
    // It tells the current activity and its state where the focus rests.
    pictTab_->Element().call<void>("setAttribute", std::string("role"), std::string("group"));
    pictTab_->Move(60, 1365, 315, 375);

    pictDonc_ = std::make_unique<WebPictureBox>(root_, "PictDonc");
    pictDonc_->SetBackColor(colors::kWindow);
    pictDonc_->SetForeColor(colors::kBoxText);
    pictDonc_->SetFontName(u"Comic Sans MS");
    pictDonc_->SetFontSize(8.25f);
    pictDonc_->Element().call<void>("setAttribute", std::string("role"), std::string("region"));
    pictDonc_->Element().call<void>("setAttribute", std::string("aria-label"),
                                    std::string("Résumé"));
    pictDonc_->Element().call<void>("setAttribute", std::string("aria-live"),
                                    std::string("polite"));
    pictDonc_->Move(1215, 4785, 6975, 435);
    pictDonc_->SetVisible(false);

    pictHypo_ = std::make_unique<WebPictureBox>(root_, "PictHypo");
    pictHypo_->SetBackColor(colors::kWindow);
    pictHypo_->SetForeColor(colors::kBoxText);
    pictHypo_->SetFontName(u"Comic Sans MS");
    pictHypo_->SetFontSize(8.25f);
    pictHypo_->Element().call<void>("setAttribute", std::string("role"), std::string("region"));
    pictHypo_->Element().call<void>("setAttribute", std::string("aria-label"),
                                    std::string("Consigne"));
    pictHypo_->Element().call<void>("setAttribute", std::string("aria-live"),
                                    std::string("polite"));
    pictHypo_->Move(1200, 780, 6975, 495);
    pictHypo_->SetVisible(false);

    cmdTest_ = std::make_unique<WebButton>(root_, "CmdTest");
    cmdTest_->SetCaption(u"Valider la construction");
    cmdTest_->SetBackColor(colors::kWhite);
    cmdTest_->Element().set("tabIndex", 0);
    cmdTest_->Move(3780, 570, 2595, 225);

    label1_ = std::make_unique<WebLabel>(root_, "Label1");
    label1_->SetTransparent(true);
    label1_->SetForeColor(colors::kFrameText);
    label1_->SetBorderStyle(1);
    label1_->Move(30, 2970, 1455, 390);
    label1_->SetVisible(false);
    label1_->onShownChanged = [this] { StateShown(); };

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
}

// Events, under the handlers' own names.
void WebWindow::BindEvents() {
    commandFin_->onClick = [this] { CommandFin_Click(); };
    commandAgrandir_->onClick = [this] { CommandAgrandir_Click(); };
    commandRéduire_->onClick = [this] { CommandRéduire_Click(); };
    frame1_->onMouseMove = [this](int b, int s, float x, float y) { Frame1_MouseMove(b, s, x, y); };
    for (int i = 0; i < 8; ++i) {
        const auto index = static_cast<std::int16_t>(i);
        lblNumAct_[i]->onClick = [this, index] { LblNumAct_Click(index); };
        lblNumAct_[i]->onMouseMove = [this, index](int b, int s, float x, float y) {
            LblNumAct_MouseMove(index, b, s, x, y);
        };
    }
    pictTab_->onKeyUp = [this](int keyCode, int shift) { PictTab_KeyUp(keyCode, shift); };
    cmdTest_->onClick = [this] { CmdTest_Click(); };
    cmdTest_->onMouseMove = [this](int b, int s, float x, float y) {
        CmdTest_MouseMove(b, s, x, y);
    };
    label1_->onClick = [this] { Label1_Click(); };
    label1_->onMouseMove = [this](int b, int s, float x, float y) { Label1_MouseMove(b, s, x, y); };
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
    for (int i = 0; i < 8; ++i) {
        val e = lblNumAct_[i]->Element();
        e.call<void>("setAttribute", std::string("aria-label"), ActivityName(i + 1));
        e.call<void>("setAttribute", std::string("aria-description"), ActivityState(*this, i + 1));
        e.call<void>("setAttribute", std::string("aria-selected"),
                     std::string(CurrentActivity == i + 1 ? "true" : "false"));
    }
    const int k = CurrentActivity;
    val sink = pictTab_->Element();
    sink.call<void>("setAttribute", std::string("aria-label"), ActivityName(k));
    sink.call<void>("setAttribute", std::string("aria-description"), ActivityState(*this, k));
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
