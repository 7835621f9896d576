// Takes the README's pictures of the program: the window as the pupil sees it for
// each activity's task view, and a few completed activities (solution asked), saved
// as PNG files into the folder given. Run under a real X server (scripts/screenshots.sh).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <cstdio>

#include "app/form1.h"
#include "text/fonts.h"

namespace {

bool Save(Form1& form, const QString& path) {
    form.Refresh();
    QApplication::processEvents();
    if (!form.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    if (argc < 2) {
        std::fprintf(stderr, "usage: kalvero0_screenshots FOLDER [NAME]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    Form1 form;
    form.EndProgram = [] {};
    form.Form_Load();
    QApplication::processEvents();
    if (argc >= 3) {
        // One screen and scale: the presentation and the completed decagon, NAME-suffixed.
        const QString name = QString::fromLocal8Bit(argv[2]);
        bool ok = Save(form, folder + "/activity1-" + name + ".png");
        form.LblNumAct_Click(6);
        form.PictTab_KeyUp(35, 2);
        return Save(form, folder + "/activity7-solution-" + name + ".png") && ok ? 0 : 1;
    }
    bool ok = Save(form, folder + "/activity1.png");
    for (int k = 2; k <= 8; ++k) {
        form.LblNumAct_Click(static_cast<std::int16_t>(k - 1));
        ok = Save(form, folder + QString("/activity%1.png").arg(k)) && ok;
    }
    // Completed figures, as the solution request leaves them (Ctrl+End).
    for (int k : {2, 4, 7}) {
        form.LblNumAct_Click(static_cast<std::int16_t>(k - 1));
        form.PictTab_KeyUp(35, 2);
        ok = Save(form, folder + QString("/activity%1-solution.png").arg(k)) && ok;
    }
    return ok ? 0 : 1;
}
