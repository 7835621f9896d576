#include "app/program.h"

#include <QApplication>

#include "app/form1.h"
#include "text/fonts.h"

int RunProgram(int argc, char** argv, const StartHooks& hooks) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    if (hooks.applicationReady) hooks.applicationReady();
    Form1 form(hooks.figures);
    if (hooks.beforeLoad) hooks.beforeLoad(form);
    form.Form_Load();
    return app.exec();
}
