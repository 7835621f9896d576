/*
 * Makes the window's labels, buttons, frames and picture boxes out of page elements. Each one
 * enters a registry as it is built, and its index there is the id that the page's script sends
 * back with an event; the dispatch functions at the end look the id up and call the element's
 * virtual handler, which passes the event to the callback set by the window, if there is one.
 * DomControl holds what the four share: place, visibility, focus and font size. Setters write to
 * the element at once, but a picture box's hidden text is written later, once for a batch of
 * prints.
 */
#include "dom_controls.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/utf16.h"
#include "layout/layout.h"
#include "text/markup/plain_text.h"
#include "web/host/faces.h"

using emscripten::val;

namespace webhost {
namespace {

// The index is the element's id, so entries are never removed or reordered.
std::vector<DomElement*>& Registry() {
    static std::vector<DomElement*> elements;
    return elements;
}

val Document() {
    return val::global("document");
}

val Create(const char* tag) {
    return Document().call<val>("createElement", std::string(tag));
}

std::string Px(int pixels) {
    return std::to_string(pixels) + "px";
}

// A caption's carriage returns as the page's line breaks.
std::string Displayed(std::u16string_view caption) {
    std::u16string s;
    for (std::size_t k = 0; k < caption.size(); ++k) {
        if (caption[k] == u'\r') {
            s += u'\n';
            // A carriage return with a line feed is one break, so the line feed is skipped:
            // "a\r\nb" shows two lines, not three.
            if (k + 1 < caption.size() && caption[k + 1] == u'\n') ++k;
        } else {
            s += caption[k];
        }
    }
    return Utf8(s);
}

// The window's controls draw in "Comic Sans MS", the page in its substitute.
std::string ControlFont(float points) {
    return CssFont(u"Comic Sans MS", points, false, false);
}

}  // namespace

// clang-format off
EM_JS(double, kv_measure_text, (const char* css, const char16_t* s, int n), {
    const text = String.fromCharCode.apply(null, HEAPU16.subarray(s >> 1, (s >> 1) + n));
    return Module.kvMeasure(UTF8ToString(css), text);
});
// clang-format on

std::string CssColor(RgbColor c) {
    return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// ---------------------------------------------------------------- DomElement

DomElement::DomElement(val parent, const char* tag, const char* controlName)
    : element_(Create(tag)), id_(static_cast<int>(Registry().size())) {
    // id_ was taken from the registry's size just before, so this push puts the element in exactly
    // that slot. The page starts listening last, when the id can already be looked up.
    Registry().push_back(this);
    element_.call<void>("setAttribute", std::string("data-control"), std::string(controlName));
    parent.call<void>("appendChild", element_);
    val::module_property("kvListen")(element_, id_);
}

DomElement::~DomElement() {
    // The slot is emptied, not erased: the other ids stay right, and a late event for this one
    // finds null and is dropped.
    Registry()[id_] = nullptr;
}

// Empty by default, so an event can be sent to an element of a kind that has no use for it.
void DomElement::OnPointerMove(int, int, float, float) {}
void DomElement::OnClick() {}
void DomElement::OnKeyUp(int, int) {}

DomElement* ElementById(int id) {
    return id >= 0 && id < static_cast<int>(Registry().size()) ? Registry()[id] : nullptr;
}

// ---------------------------------------------------------------- DomControl

template <class Interface>
DomControl<Interface>::DomControl(val parent, const char* tag, const char* controlName)
    : DomElement(parent, tag, controlName) {}

// The position and size are kept as given, in twips, while the element gets whole pixels.
// Resized() runs only when the pixel size differs, so a plain move does not touch a picture box's
// canvas.
template <class Interface>
void DomControl<Interface>::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const layout::PixelRect r = layout::ToPixelEdges({left, top, width, height});
    val style = element_["style"];
    style.set("left", Px(r.left));
    style.set("top", Px(r.top));
    style.set("width", Px(r.width));
    style.set("height", Px(r.height));
    if (r.width != pixelWidth_ || r.height != pixelHeight_) {
        // Stored before Resized() is called, because the picture box reads its new pixel size
        // there.
        pixelWidth_ = r.width;
        pixelHeight_ = r.height;
        Resized();
    }
}

// Unlike Move, this keeps the rounded position: a left of 100 is 6.67 pixels, goes to 7 and is
// stored as 105. The size is left alone.
template <class Interface>
void DomControl<Interface>::SetPosition(float left, float top) {
    const int x = static_cast<int>(std::lround(left / 15));
    const int y = static_cast<int>(std::lround(top / 15));
    left_ = static_cast<float>(x * 15);
    top_ = static_cast<float>(y * 15);
    val style = element_["style"];
    style.set("left", Px(x));
    style.set("top", Px(y));
}

template <class Interface>
void DomControl<Interface>::SetVisible(bool visible) {
    visible_ = visible;
    Show();
}

// Wins over SetVisible: a later SetVisible(true) is recorded in visible_, but the element stays
// hidden.
template <class Interface>
void DomControl<Interface>::KeepHidden() {
    keptHidden_ = true;
    Show();
}

template <class Interface>
void DomControl<Interface>::Show() {
    element_.set("hidden", keptHidden_ || !visible_);
}

template <class Interface>
void DomControl<Interface>::SetFocus() {
    val options = val::object();
    // Without this the browser may scroll the page to bring the focused element into view.
    options.set("preventScroll", true);
    element_.call<void>("focus", options);
}

template <class Interface>
bool DomControl<Interface>::HasFocus() const {
    return Document()["activeElement"] == element_;
}

template <class Interface>
void DomControl<Interface>::SetFontSize(float points) {
    // Written as a negation so that a NaN is refused along with zero and negative sizes.
    if (!(points > 0) || points == points_) return;
    points_ = points;
    FontChanged();
}

// The template's bodies are in this source file, so other files can link only to the kinds
// instantiated here. A control over a new interface needs its own line.
template class DomControl<LabelControl>;
template class DomControl<ButtonControl>;
template class DomControl<FrameControl>;
template class DomControl<PictureControl>;

// ---------------------------------------------------------------- WebLabel

WebLabel::WebLabel(val parent, const char* controlName) : DomControl(parent, "div", controlName) {
    element_.set("className", std::string("kv-label kv-centre"));
    // A div is neither announced as a button nor reachable with the Tab key by itself; the role
    // and the tab index give it both.
    element_.call<void>("setAttribute", std::string("role"), std::string("button"));
    element_.set("tabIndex", 0);
    element_["style"].set("backgroundColor", CssColor(back_));
    element_["style"].set("color", CssColor(fore_));
    // Called here because a call from the DomControl constructor would not reach this class's
    // version.
    FontChanged();
}

void WebLabel::SetCaption(std::u16string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    element_.set("textContent", Displayed(caption_));
    Shown();
}

void WebLabel::SetBackColor(RgbColor color) {
    if (color == back_) return;
    back_ = color;
    // While the label is transparent the colour is only remembered; SetTransparent(false) paints
    // it. Listeners are told in both cases, since BackColor can carry meaning, as it does for an
    // activity's state.
    if (!transparent_) element_["style"].set("backgroundColor", CssColor(back_));
    Shown();
}

void WebLabel::SetForeColor(RgbColor color) {
    if (color == fore_) return;
    fore_ = color;
    element_["style"].set("color", CssColor(fore_));
    Shown();
}

void WebLabel::SetToolTipText(std::u16string_view text) {
    tip_ = text;
    if (tip_.empty())
        element_.call<void>("removeAttribute", std::string("title"));
    else
        element_.set("title", Utf8(tip_));
}

void WebLabel::SetBorderStyle(int style) {
    // Any style but 0 counts as 1, so going from 1 to 3 changes nothing and tells nobody.
    style = style ? 1 : 0;
    if (style == border_) return;
    border_ = style;
    element_["classList"].call<void>("toggle", std::string("kv-border"), border_ == 1);
    Shown();
}

void WebLabel::SetAlignment(Alignment alignment) {
    // The second argument of toggle forces the class on or off, so exactly one of the two classes
    // remains. Whatever is not Centre is shown as left.
    const bool centre = alignment == Alignment::Centre;
    element_["classList"].call<void>("toggle", std::string("kv-centre"), centre);
    element_["classList"].call<void>("toggle", std::string("kv-left"), !centre);
}

void WebLabel::SetTransparent(bool on) {
    transparent_ = on;
    element_["style"].set("backgroundColor", on ? std::string("transparent") : CssColor(back_));
}

// The whole text is measured in one call, with its carriage returns, and the pixels become twips.
// CanvasSurface::TextWidth instead adds up single characters and takes the widest line.
float WebLabel::TextWidth(std::u16string_view text) const {
    const std::string css = ControlFont(FontPoints());
    return static_cast<float>(
        kv_measure_text(css.c_str(), text.data(), static_cast<int>(text.size())) * 15);
}

float WebLabel::FittedHeight(std::u16string_view text) const {
    // The label's lines are its face's own (the substitute's), a border pixel on each side.
    const LineMetrics m = MetricsFor(u"Comic Neue", FontPoints(), false, false);
    // Two lines of 17.25 pixels make 34.5, rounded up to 35, plus 2 for the border: 37 pixels, or
    // 555 twips. An empty text still counts as one line.
    const auto lines = std::count(text.begin(), text.end(), u'\r') + 1;
    return static_cast<float>((std::ceil(static_cast<double>(lines) * m.lineHeight) + 2) * 15);
}

void WebLabel::FontChanged() {
    const LineMetrics m = MetricsFor(u"Comic Neue", FontPoints(), false, false);
    element_["style"].set("font", ControlFont(FontPoints()));
    // Must follow the font: the CSS font shorthand resets the line height.
    element_["style"].set("lineHeight", std::to_string(m.lineHeight) + "px");
}

// Tells listeners that the label's caption, colours or border changed. Alignment, transparency and
// the tooltip do not pass through here.
void WebLabel::Shown() {
    if (onShownChanged) onShownChanged();
}

void WebLabel::OnPointerMove(int button, int shift, float x, float y) {
    if (onMouseMove) onMouseMove(button, shift, x, y);
}

void WebLabel::OnClick() {
    if (onClick) onClick();
}

// ---------------------------------------------------------------- WebButton

WebButton::WebButton(val parent, const char* controlName)
    : DomControl(parent, "button", controlName) {
    // A button element submits its form by default; this type makes it do nothing but report the
    // click.
    element_.set("type", std::string("button"));
    element_.set("className", std::string("kv-button"));
    element_["style"].set("backgroundColor", CssColor(back_));
}

void WebButton::SetCaption(std::u16string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    ShowCaption();
}

void WebButton::SetSymbolCaptions(bool on) {
    symbols_ = on;
    ShowCaption();
}

// With symbols on, the caption is a code and not a text to read: "r" goes into data-symbol, the
// visible text is emptied and the accessible name becomes "Quitter".
void WebButton::ShowCaption() {
    if (!symbols_) {
        element_.call<void>("removeAttribute", std::string("data-symbol"));
        element_.set("textContent", Displayed(caption_));
        return;
    }
    const char* name = caption_ == u"0"   ? "Réduire"
                       : caption_ == u"1" ? "Agrandir"
                       : caption_ == u"2" ? "Restaurer"
                       : caption_ == u"r" ? "Quitter"
                                          : "";
    element_.set("textContent", std::string());
    element_.call<void>("setAttribute", std::string("data-symbol"), Utf8(caption_));
    element_.call<void>("setAttribute", std::string("aria-label"), std::string(name));
}

void WebButton::SetBackColor(RgbColor color) {
    if (color == back_) return;
    back_ = color;
    element_["style"].set("backgroundColor", CssColor(back_));
}

void WebButton::SetToolTipText(std::u16string_view text) {
    tip_ = text;
    if (tip_.empty())
        element_.call<void>("removeAttribute", std::string("title"));
    else
        element_.set("title", Utf8(tip_));
}

void WebButton::OnPointerMove(int button, int shift, float x, float y) {
    if (onMouseMove) onMouseMove(button, shift, x, y);
}

void WebButton::OnClick() {
    if (onClick) onClick();
}

// ---------------------------------------------------------------- WebFrame

WebFrame::WebFrame(val parent, const char* controlName)
    : DomControl(parent, "div", controlName),
      edge_(Create("div")),
      caption_element_(Create("span")) {
    element_.set("className", std::string("kv-frame"));
    element_.call<void>("setAttribute", std::string("role"), std::string("group"));
    edge_.set("className", std::string("kv-edge"));
    caption_element_.set("className", std::string("kv-caption"));
    // The group's aria-label already gives the caption; without this a screen reader could read it
    // twice.
    caption_element_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    element_.call<void>("appendChild", edge_);
    element_.call<void>("appendChild", caption_element_);
    element_["style"].set("color", CssColor(fore_));
    FontChanged();
}

void WebFrame::SetCaption(std::u16string_view caption) {
    caption_ = caption;
    caption_element_.set("textContent", Displayed(caption_));
    element_.call<void>("setAttribute", std::string("aria-label"), Utf8(caption_));
}

void WebFrame::FontChanged() {
    // The edge runs through the middle of the caption's line.
    const LineMetrics m = MetricsFor(u"Comic Neue", FontPoints(), false, false);
    const int lineHeight = static_cast<int>(std::ceil(m.lineHeight));
    element_["style"].set("font", ControlFont(FontPoints()));
    caption_element_["style"].set("lineHeight", Px(lineHeight));
    // With a line height of 17.25 the caption's line is 18 pixels and the edge sits at 9.
    edge_["style"].set("top", Px(lineHeight / 2));
}

void WebFrame::OnPointerMove(int button, int shift, float x, float y) {
    if (onMouseMove) onMouseMove(button, shift, x, y);
}

// ---------------------------------------------------------------- WebPictureBox

DomCanvas WebPictureBox::MakeCanvas(val box) {
    val canvas = Create("canvas");
    // The drawn pixels say nothing to a screen reader; the text element beside the canvas speaks
    // for the box.
    canvas.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    box.call<void>("appendChild", canvas);
    return DomCanvas(canvas);
}

// CanvasSurface is built before canvas_, which it receives by reference. That works because its
// constructor only stores the reference; it must not draw or measure there. The canvas joins the
// box in its initialiser and the text in the body, so the text follows the canvas.
WebPictureBox::WebPictureBox(val parent, const char* controlName)
    : DomControl(parent, "div", controlName),
      CanvasSurface(canvas_),
      text_(Create("div")),
      canvas_(MakeCanvas(element_)) {
    element_.set("className", std::string("kv-picture"));
    text_.set("className", std::string("kv-text"));
    element_.call<void>("appendChild", text_);
    onPrintedChanged = [this] { TextChanged(); };
}

void WebPictureBox::Resized() {
    // Both bases have a pixel size. DomControl's is the new one; the surface still holds the old
    // one until this call.
    CanvasSurface::Resize(DomControl::PixelWidth(), DomControl::PixelHeight());
}

// The renderers print a text a character at a time: the hidden text is written once,
// after the event that printed it.
void WebPictureBox::TextChanged() {
    // One update is enough for any number of prints, as it reads all the pieces when it runs.
    if (textPending_) return;
    textPending_ = true;
    emscripten_async_call([](void* box) { static_cast<WebPictureBox*>(box)->UpdateText(); }, this,
                          0);
}

void WebPictureBox::UpdateText() {
    // Cleared first, so that the next print schedules an update again.
    textPending_ = false;
    std::u16string now = markup::PlainText(PrintedPieces());
    // A box erased and printed again with the same text within one event leaves the page's text
    // untouched.
    if (now == shown_) return;
    shown_ = std::move(now);
    text_.set("textContent", Utf8(shown_));
}

void WebPictureBox::OnKeyUp(int keyCode, int shift) {
    if (onKeyUp) onKeyUp(keyCode, shift);
}

}  // namespace webhost

// The page's events, from page/glue.js.
namespace {

// An id that is out of range or whose element is gone gives null, and the event is dropped without
// a word.
void DispatchPointerMove(int id, int button, int shift, float x, float y) {
    if (webhost::DomElement* e = webhost::ElementById(id)) e->OnPointerMove(button, shift, x, y);
}
void DispatchClick(int id) {
    if (webhost::DomElement* e = webhost::ElementById(id)) e->OnClick();
}

}  // namespace

#include <emscripten/bind.h>

// The page's script calls these by their string names, so a rename has to be made on both sides.
EMSCRIPTEN_BINDINGS(kalvero0_controls) {
    emscripten::function("kvPointerMove", &DispatchPointerMove);
    emscripten::function("kvClick", &DispatchClick);
}
