#include "figure/tools/qt/menu_strip.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QProxyStyle>
#include <QString>
#include <QToolButton>
#include <algorithm>

#include "figure/tools/menu_view.h"

namespace {

QString Caption(const ktools::MenuItemView& item) {
    return QString::fromStdString(ktools::MenuCaption(item));
}

// True while a strip's menu bar is being made: the style gives its extension button no
// icon then, and the button asks for it again when it first shows.
bool making_strip = false;

class MenuStripStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (making_strip && which == SP_ToolBarHorizontalExtensionButton) return {};
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// Gives a menu bar's extension button, the first time it shows, the icon that the menu
// bar gives it when it is made.
class ExtensionIconWhenShown : public QObject {
  public:
    explicit ExtensionIconWhenShown(QToolButton* button) : QObject(button) {
        button->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QToolButton*>(watched);
            button->removeEventFilter(this);
            if (button->icon().isNull())
                button->setIcon(button->style()->standardIcon(
                    QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, button->parentWidget()));
            deleteLater();
        }
        return false;
    }
};

QMenuBar* MakeBar(QWidget* figure) {
    making_strip = true;
    auto* bar = new QMenuBar(figure);
    making_strip = false;
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->icon().isNull()) new ExtensionIconWhenShown(button);
    return bar;
}

}  // namespace

void InstallMenuStripStyle() {
    QApplication::setStyle(new MenuStripStyle);
}

MenuStrip::MenuStrip(QWidget* figure, RunEntry run) : figure_(figure), run_(std::move(run)) {
    bar_ = MakeBar(figure);
    bar_->setNativeMenuBar(false);
    bar_->setAutoFillBackground(true);
    bar_->hide();
}

MenuStrip::~MenuStrip() {
    delete bar_.data();
}

void MenuStrip::Fill(QMenu* menu, const std::vector<ktools::MenuItemView>& items, bool strip) {
    for (const ktools::MenuItemView& item : items) {
        if (!item.children.empty()) {
            Fill(menu->addMenu(Caption(item)), item.children, strip);
            continue;
        }
        QAction* action = menu->addAction(Caption(item));
        action->setData(QString::fromStdString(item.position));
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (strip) actions_.emplace_back(item.position, action);
        std::string position = item.position;
        connect(action, &QAction::triggered, this, [this, position] { run_(position); });
    }
}

void MenuStrip::SetMenu(const std::vector<ktools::MenuItemView>& top) {
    top_ = top;
    bar_->clear();
    actions_.clear();
    // clear() leaves the menus themselves to their parent; they go later, since this may
    // run from one of their own actions.
    for (QPointer<QMenu>& menu : menus_) {
        if (menu) menu->deleteLater();
    }
    menus_.clear();
    for (const ktools::MenuItemView& item : top) {
        QMenu* menu = bar_->addMenu(Caption(item));
        menus_.emplace_back(menu);
        Fill(menu, item.children, true);
    }
}

void MenuStrip::SetEnabled(const std::string& position, bool enabled) {
    for (auto& [at, action] : actions_)
        if (at == position && action) action->setEnabled(enabled);
    std::function<void(std::vector<ktools::MenuItemView>&)> keep =
        [&](std::vector<ktools::MenuItemView>& items) {
            for (ktools::MenuItemView& item : items) {
                if (item.position == position) item.enabled = enabled;
                keep(item.children);
            }
        };
    keep(top_);
}

void MenuStrip::SetShown(bool shown) {
    if (shown) ApplyTextSize();
    bar_->setVisible(shown);
    if (shown) bar_->raise();
}

void MenuStrip::OpenTopMenu(std::size_t index) {
    const QList<QAction*> tops = bar_->actions();
    if (index < static_cast<std::size_t>(tops.size()))
        bar_->setActiveAction(tops[static_cast<qsizetype>(index)]);
}

void MenuStrip::PopUp(kview::Point at) {
    if (top_.empty()) return;
    auto* menu = new QMenu(figure_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const ktools::MenuItemView& item : top_) {
        Fill(menu->addMenu(Caption(item)), item.children, false);
    }
    menu->popup(figure_->mapToGlobal(QPointF(at.x, at.y).toPoint()));
}

void MenuStrip::Place(const kview::IntRect& area) {
    if (!bar_->isVisible()) return;
    // As narrow as its titles and in the top right corner, where the shipped figures
    // keep nothing the pupil must see or grab (the top left holds B in figures 2, 3).
    const QSize hint = bar_->sizeHint();
    const int width = std::min(area.width, hint.width() + 8);
    bar_->setGeometry(area.x + area.width - width, area.y, width, hint.height());
}

// A hidden strip takes its size when it is shown: setting a font on a menu bar lays its
// titles out, which loads the face at that size for nothing while the figure is not active.
void MenuStrip::SetTextSize(double points) {
    text_points_ = points;
    if (!bar_->isHidden()) ApplyTextSize();
}

void MenuStrip::ApplyTextSize() {
    if (!text_points_) return;
    QFont font = figure_->font();
    font.setPointSizeF(*text_points_);
    bar_->setFont(font);
}
