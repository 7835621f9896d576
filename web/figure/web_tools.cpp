/*
 * Turns browser key events into the tools' own key form and joins a DOM menu and prompt panel to
 * one shared tool controller. Keys reach that controller by two routes, tagged as pressed on the
 * figure or in the panel, while menu choices and typed answers come back to it through callbacks.
 * The factory at the end builds this layer for a figure when handed its host.
 */
#include "web_tools.h"

namespace kweb {
namespace {

// The first character of a UTF-8 text, or 0 when it holds more than one.
char32_t OnlyCharacter(const std::string& s) {
    if (s.empty()) return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    // The lead byte gives the sequence length, so names such as "Shift" (length 1, size 5) yield
    // 0. For é, bytes C3 A9: length 2, then (0x03 << 6) | 0x29 = 0xE9.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
    if (n != s.size()) return 0;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    // Latin-1 and the letters of French: à..þ but ÷.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0x153) return 0x152;  // œ
    return c;
}

}  // namespace

ktools::ToolKey ToolKeyOf(const val& event) {
    ktools::ToolKey key;
    key.shift = event["shiftKey"].as<bool>();
    key.ctrl = event["ctrlKey"].as<bool>();
    key.alt = event["altKey"].as<bool>();
    key.other_modifier = event["metaKey"].as<bool>();
    const std::string name = event["key"].as<std::string>();
    using Code = ktools::ToolKey::Code;
    if (name == "Escape") {
        key.code = Code::Escape;
    } else if (name == "Enter") {
        key.code = Code::Enter;
    } else if (name == "F10") {
        key.code = Code::F10;
    } else {
        char32_t c = Upper(OnlyCharacter(name));
        // With Alt or Ctrl some layouts give another character: the key's own letter then.
        const std::string code = event["code"].as<std::string>();
        // With Ctrl+Alt held, a key giving "€" with code "KeyE" becomes E; a character already in
        // A to Z is kept, so the layout's own letter wins.
        if ((key.alt || key.ctrl) && code.size() == 4 && code.compare(0, 3, "Key") == 0 &&
            !(c >= U'A' && c <= U'Z'))
            c = static_cast<char32_t>(code[3]);
        const bool letter =
            (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x152;
        if (letter) {
            key.code = Code::Letter;
            key.letter = c;
        }
    }
    return key;
}

// The menu is built first because the controller takes a reference to it. The menu's callback
// reads controller_ only when run, so no entry may be chosen before the constructor ends.
WebTools::WebTools(WebToolHost& host) : host_(host) {
    menu_ = std::make_unique<DomMenu>(
        host_.Element(),
        [this](const std::string& position) { controller_->ChooseEntry(position); },
        [this] { host_.FocusFigure(); });
    controller_ = ktools::MakeToolController(
        host_, *menu_, [this]() -> ktools::PromptPresenter& { return Prompt(); });
}

// The controller goes first, since it holds a reference to the menu and a callback to the prompt.
WebTools::~WebTools() {
    controller_.reset();
    prompt_.reset();
    menu_.reset();
}

// The panel is built on the first request and then reused, so its element is not created until the
// controller asks for it.
DomPrompt& WebTools::Prompt() {
    if (!prompt_) {
        DomPrompt::Handlers handlers;
        handlers.submit = [this](const std::string& typed) { controller_->Submit(typed); };
        handlers.cancel = [this] { controller_->Cancel(); };
        handlers.key = [this](const val& event) {
            return controller_->KeyPressed(ToolKeyOf(event), ktools::KeyTarget::Panel);
        };
        prompt_ = std::make_unique<DomPrompt>(host_.Element(), std::move(handlers));
    }
    return *prompt_;
}

bool WebTools::KeyPressed(const val& event) {
    return controller_->KeyPressed(ToolKeyOf(event), ktools::KeyTarget::Figure);
}

ToolLayerFactory WebToolLayerFactory() {
    return [](ToolHost& host) -> std::unique_ptr<ToolLayer> {
        auto* web = dynamic_cast<WebToolHost*>(&host);
        // A host without a page element has nowhere to hold the menu or panel, so it gets no
        // tools.
        if (!web) return nullptr;
        return std::make_unique<WebTools>(*web);
    };
}

std::unique_ptr<FigureControl> CreateWebFigure(int k, val parent) {
    return std::make_unique<WebFigure>(k, std::move(parent), WebToolLayerFactory());
}

}  // namespace kweb
