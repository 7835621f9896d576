// The program exactly as it starts, ending at its first painted window.
#include "app/bench/startup/first_paint.h"
#include "app/form1.h"
#include "app/program.h"

int main(int argc, char** argv) {
    const QString shot = ScreenshotArgument(argc, argv);
    return RunProgram(argc, argv, [&shot](Form1& form) { new FirstPaint(&form, shot); });
}
