#include "app/program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <optional>

#include "app/backing_store_pages.h"
#include "app/figure_read_ahead.h"
#include "app/form1.h"
#include "app/identity.h"
#include "app/single_instance.h"
#include "app/title_bar.h"
#include "figure/tools/qt/menu_strip.h"
#include "text/fonts.h"
#include "text/prefaulted_memory.h"

namespace {

// A second start's request: the window comes back from the task bar and to the front,
// in the state it had (normal or maximised). Before the window is first shown it is
// already on its way.
void BringToFront(Form1& form) {
    if (!form.isVisible()) return;
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    form.raise();
    form.activateWindow();
}

// Work that the first paint does not need is done once the window has painted for the
// first time: the window shows sooner. The program's icon is read from its pictures
// then (the title bar gets it a moment later), and the memory prepared for the first
// images that no image took is given back.
class AfterFirstPaint : public QObject {
  public:
    explicit AfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                identity::SetApplicationIcon();
                prefaulted::Close();
                deleteLater();
            });
        }
        return false;
    }

  private:
    QWidget* window_;
};

// The memory prepared for the first images: the two text boxes' at a 1920 x 1080
// screen's window (the larger ones, or more of them, take memory of their own).
constexpr std::size_t kFirstImagesMemory = 2 * 1024 * 1024;

}  // namespace

int RunProgram(int argc, char** argv, const StartHooks& hooks) {
    // Once the font configuration is read, its thread goes on with what the window
    // needs and the display does not, while the application and the window are made:
    // activity 1's figure, where the window starts, read from its text (the engine
    // reads numbers in a locale of its own, so the application's setting the
    // process's locale meanwhile does not reach it), and the memory of the first
    // images made present.
    std::optional<FigureReadingAhead> firstFigure;
    if (!hooks.figures) firstFigure.emplace(1);
    FontConfigurationReading fontConfiguration([&firstFigure] {
        if (firstFigure) firstFigure->Read();
        prefaulted::Prepare(kFirstImagesMemory);
    });
    identity::SetApplicationIdentity();
    QApplication app(argc, argv);
    std::unique_ptr<SingleInstance> instance;
    if (hooks.singleInstance) {
        instance =
            std::make_unique<SingleInstance>(SingleInstance::RuntimeFolder(), identity::kAppId);
        if (instance->Start() == SingleInstance::Role::Second && instance->RaiseFirst()) {
            // The font configuration is still being read while the application goes:
            // let it end first, or the application's end races with it in fontconfig.
            fontConfiguration.Wait();
            return 0;
        }
    }
    fontConfiguration.Wait();
    InstallFontSubstitutions();
    InstallMenuStripStyle();
    if (hooks.applicationReady) hooks.applicationReady();
    Form1 form(hooks.figures);
    if (instance) instance->onRaise = [&form] { BringToFront(form); };
    new AfterFirstPaint(&form);
    if (hooks.beforeLoad) hooks.beforeLoad(form);
    form.Form_Load();
    // Once shown: a native window made earlier would be placed by its client area, not
    // by its frame, at the top left corner.
    AskForTitleBarWithoutButtons(form);
    // While the window waits for the display to show it.
    const BackingStorePages firstPaintPages(form);
    return app.exec();
}
