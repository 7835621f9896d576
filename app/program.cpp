#include "app/program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/figure_read_ahead.h"
#include "app/form1.h"
#include "app/identity.h"
#include "app/single_instance.h"
#include "app/title_bar.h"
#include "figure/tools/qt/menu_strip.h"
#include "text/fonts.h"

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

// The program's icon is read from its pictures once the window has painted for the
// first time: the window shows sooner, and the title bar gets the icon a moment later.
class IconAfterFirstPaint : public QObject {
  public:
    explicit IconAfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                identity::SetApplicationIcon();
                deleteLater();
            });
        }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

int RunProgram(int argc, char** argv, const StartHooks& hooks) {
    // The window starts on activity 1: its figure is read from its text on the font
    // configuration's thread, once the configuration is read, while the application
    // and the window are made (the engine reads numbers in a locale of its own, so
    // the application's setting the process's locale meanwhile does not reach it).
    std::optional<FigureReadingAhead> firstFigure;
    if (!hooks.figures) firstFigure.emplace(1);
    FontConfigurationReading fontConfiguration([&firstFigure] {
        if (firstFigure) firstFigure->Read();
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
    new IconAfterFirstPaint(&form);
    if (hooks.beforeLoad) hooks.beforeLoad(form);
    form.Form_Load();
    // Once shown: a native window made earlier would be placed by its client area, not
    // by its frame, at the top left corner.
    AskForTitleBarWithoutButtons(form);
    return app.exec();
}
