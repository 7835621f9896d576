#include "app/program.h"

#include <QApplication>

#include "app/form1.h"
#include "text/fonts.h"

int RunProgram(int argc, char** argv, const std::function<void(Form1&)>& beforeLoad) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    Form1 form;
    if (beforeLoad) beforeLoad(form);
    form.Form_Load();
    return app.exec();
}
