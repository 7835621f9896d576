// The program exactly as it starts, ending at its first painted window, with the
// moments in between: application ready, window built (with its eight figures),
// window shown (laid out, texts written). With --recording-figures, the figures are
// stand-ins that do nothing, to tell the figures' share from the window's.
#include "app/bench/startup/first_paint.h"
#include "app/form1.h"
#include "app/program.h"
#include "testsupport/recording_figure.h"

int main(int argc, char** argv) {
    const QString shot = ScreenshotArgument(argc, argv);
    StartHooks hooks;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--recording-figures")
            hooks.figures = [](int, QWidget*) {
                return std::unique_ptr<FigureControl>(std::make_unique<RecordingFigure>());
            };
    hooks.applicationReady = [] { PrintMoment("application"); };
    hooks.beforeLoad = [&shot](Form1& form) {
        PrintMoment("built");
        new FirstPaint(&form, shot);
    };
    return RunProgram(argc, argv, hooks);
}
