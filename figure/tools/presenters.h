#pragma once
// What a host shows of the pupil's tools, as the tool controller (tool_controller.h)
// tells it: the menu strip with its pop-ups, and the prompt panel with its messages.
// A presenter decides nothing: it shows what it is given and reports the pupil's acts
// (an entry chosen, OK or Enter, Annuler) to the controller, by the calls named below.
// The desktop implements them with Qt widgets (figure/tools/qt/), the web page with
// DOM elements.
//
// Texts are UTF-8, in French, exactly as the pupil reads them. Places and sizes are in
// the figure's logical pixels (kview::Point, figure/view/points.h), from its top
// left corner.
// Every call comes from the controller, on the thread of the user interface.
#include <cstddef>
#include <string>
#include <vector>

#include "figure/view/points.h"

namespace ktools {

// One entry of the figure's menu as it is shown.
struct MenuItemView {
    // The entry's position in the menu tree ("2-1-9-8"): what the host reports when the
    // pupil chooses it (ToolController::ChooseEntry).
    std::string position;
    // The caption, plain: no mnemonic marker, no shortcut ("Créer", "… une rotation").
    std::string title;
    // A top menu's Alt letter: the byte offset in `title` of the letter to underline
    // (Alt + that letter opens the menu, through the controller); -1 when none.
    int mnemonic = -1;
    // The key that runs the entry from the figure, as the pupil reads it beside the
    // title ("Ctrl+Z"); empty when none. The controller takes those keys itself.
    std::string shortcut;
    // A disabled entry is shown greyed and cannot be chosen (undo with nothing to undo).
    bool enabled = true;
    // Shown with a check mark; no entry of the tree is checkable today.
    bool checked = false;
    // A submenu when not empty; an entry with children runs nothing itself.
    std::vector<MenuItemView> children;

    friend bool operator==(const MenuItemView&, const MenuItemView&) = default;
};

// The strip of menus in the figure's top right corner while the figure is active, and
// the same menus as a pop-up on a right click. Within an open menu the host moves with
// its platform's keys (arrows, Enter, Escape: the same as any menu of the desktop) and
// keeps the strip shown; choosing an entry closes the menus and reports the entry's
// position to ToolController::ChooseEntry.
class MenuPresenter {
  public:
    virtual ~MenuPresenter() = default;
    // The whole menu, top menus first, replacing what was shown: once at the start, then
    // each time the allowed options change or a text replaces the figure. An open menu
    // may close.
    virtual void SetMenu(const std::vector<MenuItemView>& top) = 0;
    // Only the enabled state of the entry at `position` changed (undo and redo).
    virtual void SetEnabled(const std::string& position, bool enabled) = 0;
    virtual void SetShown(bool shown) = 0;
    // Opens the top menu at `index` of the last SetMenu, as F10 or its Alt letter do,
    // for the keyboard to go on in it. Only called while shown.
    virtual void OpenTopMenu(std::size_t index) = 0;
    // Offers the whole menu as a pop-up with its top left at `at`; it goes when closed
    // or when an entry is chosen.
    virtual void PopUp(kview::Point at) = 0;
    // As narrow as its titles, in the top right corner of `area`. Called after each
    // change of what is shown and of the figure's size.
    virtual void Place(const kview::IntRect& area) = 0;
    // The size of the texts, in typographic points of the figure's own face.
    virtual void SetTextSize(double points) = 0;
};

// The buttons of the panel, by what they do.
enum class PromptButton { Ok, Cancel };

// What the prompt panel shows: either a tool at work (a title, its help, the question
// and the field for the answer, the last refusal) or a note outside any tool.
struct PromptView {
    // The tool's title, shown in bold; it names the panel for assistive technology.
    // Empty for a note.
    std::string title;
    // The tool's help, lines separated by "\n"; empty: not shown.
    std::string help;
    // The question beside the field; it names the field. For a note, the note itself.
    std::string prompt;
    // Whether the text field is shown; a tool waiting for a confirmation, and a note,
    // show none.
    bool field = false;
    // What the empty field says the pupil may do ("tape le nom").
    std::string placeholder;
    // The field's description for assistive technology: the last refusal, or else the
    // placeholder.
    std::string field_description;
    // The last refusal, shown in red under the field; empty: not shown.
    std::string message;
    // The buttons shown, in order, with their captions ("OK", "Annuler").
    struct Button {
        PromptButton role;
        std::string caption;
        friend bool operator==(const Button&, const Button&) = default;
    };
    std::vector<Button> buttons;

    friend bool operator==(const PromptView&, const PromptView&) = default;
};

// The panel across the bottom of the figure where the tool at work asks for its inputs.
// OK, and Enter in the field or on OK, report the field's text to
// ToolController::Submit; Annuler and Escape call ToolController::Cancel.
class PromptPresenter {
  public:
    virtual ~PromptPresenter() = default;
    // The texts and parts to show. Leaves the field's typed text as it is.
    virtual void Show(const PromptView& view) = 0;
    // Puts `text` in the field, selected whole so that typing replaces it (a new
    // prompt's suggestion, or empty).
    virtual void SetValue(const std::string& text) = 0;
    virtual void SetShown(bool shown) = 0;
    // Gives the keyboard focus to the field, or to OK when no field is shown.
    virtual void Focus() = 0;
    // Whether the keyboard focus is inside the panel.
    virtual bool HasFocus() const = 0;
    // Across the bottom of `area`, as tall as its lines within three fifths of it.
    // Called after each change of what is shown and of the figure's size.
    virtual void Place(const kview::IntRect& area) = 0;
    // The size of the texts, in typographic points of the figure's own face.
    virtual void SetTextSize(double points) = 0;
};

}  // namespace ktools
