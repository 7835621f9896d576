/*
 * Turns the session's menu tree into Qt menus, once as a bar laid over the figure and once as a
 * pop-up, both filled by the same recursive code. Each leaf action carries its entry's position
 * and hands it to run_ when triggered, so clicks and keys end in the same callback. Call Rebuild()
 * when the session's menu changes and UpdateHistory() when only undo or redo does. The bar starts
 * hidden, and placing it has no effect until it is shown.
 */
#include "figure/tools/menu_strip.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <algorithm>
#include <map>

#include "figure/tools/tool_session.h"

namespace ktools {
namespace {

// The figures' own keys, which the Alt letters leave to them.
constexpr std::string_view kFigureKeys = "ADIR";

// Each top menu's Alt letter, by position, in the order of the table.
const std::map<std::string, QString>& TopCaptions() {
    // Built once, as the table never changes. Letters go out in table order, so an earlier menu
    // limits the later ones: "Figure" takes F, "Créer" C, then "Afficher" passes over A and I
    // (figure keys), F and C (taken) and gets H, giving "Affic&her"; "Modifier" gets M.
    static const std::map<std::string, QString> captions = [] {
        std::map<std::string, QString> out;
        QString taken;
        for (const MenuDecl& decl : MenuTable()) {
            if (decl.position.find('-') != std::string_view::npos) continue;
            const QString caption =
                QString::fromUtf8(decl.caption.data(), static_cast<qsizetype>(decl.caption.size()));
            // Stands when no letter is free: the caption with its ampersands doubled, so that Qt
            // marks no letter.
            QString shown = QString(caption).replace("&", "&&");
            for (qsizetype i = 0; i < caption.size(); ++i) {
                const QChar letter = caption[i].toUpper();
                if (!letter.isLetter() || taken.contains(letter) ||
                    kFigureKeys.find(static_cast<char>(letter.unicode())) != std::string_view::npos)
                    continue;
                taken += letter;
                shown = caption.left(i) + "&" + caption.mid(i);
                break;
            }
            out.emplace(std::string(decl.position), shown);
        }
        return out;
    }();
    return captions;
}

std::string PositionOf(EntryAction action) {
    for (const MenuDecl& decl : MenuTable())
        if (decl.action == action) return std::string(decl.position);
    return {};
}

}  // namespace

std::string MenuCaption(const MenuNode& node) {
    // Only positions without a dash are in the map, so a nested entry falls through to the plain
    // caption.
    const auto top = TopCaptions().find(node.position);
    if (top != TopCaptions().end()) return top->second.toStdString();
    std::string text = QString::fromStdString(node.caption).replace("&", "&&").toStdString();
    // Qt shows what follows the tab in the shortcut column but binds no key to it; KeyPressed()
    // does the work.
    if (node.action == EntryAction::Undo) return text + "\tCtrl+Z";
    if (node.action == EntryAction::Redo) return text + "\tCtrl+Y";
    return text;
}

std::string UndoPosition() {
    static const std::string position = PositionOf(EntryAction::Undo);
    return position;
}

std::string RedoPosition() {
    static const std::string position = PositionOf(EntryAction::Redo);
    return position;
}

}  // namespace ktools

namespace {

QString Caption(const ktools::MenuNode& node) {
    return QString::fromStdString(ktools::MenuCaption(node));
}

}  // namespace

MenuStrip::MenuStrip(QWidget* figure, const ktools::ToolSession& session, RunEntry run)
    : figure_(figure), session_(session), run_(std::move(run)) {
    bar_ = new QMenuBar(figure);
    // Keeps the bar inside the figure widget on platforms that would otherwise move it to the
    // system's own menu bar, where Place() could not position it.
    bar_->setNativeMenuBar(false);
    bar_->setAutoFillBackground(true);
    bar_->hide();
}

// The figure is the bar's Qt parent and may have destroyed it already; the QPointer is then null
// and the delete does nothing.
MenuStrip::~MenuStrip() {
    delete bar_.data();
}

// `strip` is true for the bar's menus only. Their undo and redo actions are remembered for
// UpdateHistory(); a pop-up's are set once as it opens and must not replace them.
void MenuStrip::Fill(QMenu* menu, const std::vector<ktools::MenuNode>& nodes, bool strip) {
    for (const ktools::MenuNode& node : nodes) {
        if (!node.children.empty()) {
            Fill(menu->addMenu(Caption(node)), node.children, strip);
            continue;
        }
        QAction* action = menu->addAction(Caption(node));
        action->setData(QString::fromStdString(node.position));
        if (node.action == ktools::EntryAction::Undo) {
            action->setEnabled(session_.CanUndo());
            if (strip) undo_action_ = action;
        }
        if (node.action == ktools::EntryAction::Redo) {
            action->setEnabled(session_.CanRedo());
            if (strip) redo_action_ = action;
        }
        std::string position = node.position;
        // The lambda holds its own copy of the position, so it does not depend on the node
        // outliving this loop. With `this` as context, the connection ends when the strip is
        // destroyed.
        connect(action, &QAction::triggered, this, [this, position] { run_(position); });
    }
}

void MenuStrip::Rebuild() {
    bar_->clear();
    // clear() leaves the menus themselves to their parent; they go later, since this may
    // run from one of their own actions.
    for (QPointer<QMenu>& menu : menus_) {
        if (menu) menu->deleteLater();
    }
    menus_.clear();
    for (const ktools::MenuNode& top : session_.Menu()) {
        QMenu* menu = bar_->addMenu(Caption(top));
        menus_.emplace_back(menu);
        Fill(menu, top.children, true);
    }
}

void MenuStrip::UpdateHistory() {
    // Null when the menu has no undo entry, or once the menu that owned the action is gone.
    if (undo_action_) undo_action_->setEnabled(session_.CanUndo());
    if (redo_action_) redo_action_->setEnabled(session_.CanRedo());
}

void MenuStrip::PopUp(QWidget* parent, QPoint globalPos) {
    if (session_.Menu().empty()) return;
    // On the heap because popup() returns at once, while the menu is still open; closing it
    // deletes it together with its submenus.
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const ktools::MenuNode& top : session_.Menu()) {
        Fill(menu->addMenu(Caption(top)), top.children, false);
    }
    menu->popup(globalPos);
}

bool MenuStrip::KeyPressed(const QKeyEvent& key) {
    // The figure keeps every key from the window's shortcuts, so the strip's keys are
    // taken here: F10 and the Alt letters open its menus.
    if (bar_->isVisible() && !bar_->actions().isEmpty()) {
        if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier) {
            bar_->setActiveAction(bar_->actions().first());
            return true;
        }
        if (key.modifiers() == Qt::AltModifier) {
            for (QAction* action : bar_->actions()) {
                QString text = action->text();
                const qsizetype amp = text.indexOf('&');
                // Compares the marked letter as a Qt key code: "Affic&her" yields H, so Alt+H
                // opens that menu.
                if (amp >= 0 && amp + 1 < text.size() &&
                    QKeySequence(text.at(amp + 1).toUpper())[0].key() == key.key()) {
                    bar_->setActiveAction(action);
                    return true;
                }
            }
        }
    }
    // These comparisons are exact, so an extra modifier makes another key of it. Undo and redo
    // stand outside the visibility test above and work while the bar is hidden.
    bool ctrl = key.modifiers() == Qt::ControlModifier;
    bool ctrl_shift = key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrl && key.key() == Qt::Key_Z) {
        run_(ktools::UndoPosition());
        return true;
    }
    if ((ctrl && key.key() == Qt::Key_Y) || (ctrl_shift && key.key() == Qt::Key_Z)) {
        run_(ktools::RedoPosition());
        return true;
    }
    return false;
}

void MenuStrip::Place(const QRect& area) {
    if (!bar_->isVisible()) return;
    // As narrow as its titles and in the top right corner, where the shipped figures
    // keep nothing the pupil must see or grab (the top left holds B in figures 2, 3).
    const QSize hint = bar_->sizeHint();
    const int width = std::min(area.width(), hint.width() + 8);
    // QRect::right() is the last column inside the rectangle, hence the + 1. For an area from x =
    // 0, 600 wide, and a hint of 200, the width is 208 and the bar starts at 599 + 1 - 208 = 392,
    // ending flush with the edge.
    bar_->setGeometry(area.right() + 1 - width, area.top(), width, hint.height());
}
