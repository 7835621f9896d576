// Main of the window's benchmarks: a QApplication on the offscreen platform with
// the font substitutions, then Google Benchmark. Weak, so that another folder of
// the same executable may bring its own main without a clash.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "text/fonts.h"

__attribute__((weak)) int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
