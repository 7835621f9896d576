// A whole view of activity 2 written into the two picture boxes of a 1920 x 1080
// window, at a text size of 14 points; goal: under 2 ms a view.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "base/units.h"
#include "text/fonts.h"
#include "text/markup/tests/recording_surface.h"
#include "text/picture_box.h"
#include "text/renderers.h"

namespace {

constexpr float kTextSize = 14.0f;
// A carriage return. WriteView appends it to the title and the task, but not to the last text of
// either box.
const QString kCR(QChar(13));

const QString kTitle =
    "!$S$BRotation de 75º dans le sens inverse des aiguilles d'une montre autour du point O$N$S";
const QString kTask = "Construis les images C et D des points A et B par cette rotation.";
const QString kKeys =
    "&$iUne fois la figure activée, tu peux déplacer les points A et B, utiliser les touches A ou "
    "D "
    "pour agrandir ou réduire la figure, la touche I pour la retourner, la touche R pour replacer "
    "les "
    "points comme au début. L'image F_2 de la figure F_1 par cette rotation sera créée après "
    "validation.$i";
const QString kSummary =
    "&Le point C est l'image du point A par cette rotation : OC=OA, A^OC=75° et\u00A0on passe de A "
    "à C "
    "en tournant de 75° dans le sens inverse des aiguilles d'une montre autour du point O.";

// Sized as the layout sizes the instruction box: 85 letters "A" wide, 5.8 lines high.
void SizeAsLaidOut(PictureBox& box) {
    // The size comes first because the width and height below are measured in the box's current
    // font.
    box.SetFontSize(kTextSize);
    box.SetBackColor(QColor(229, 229, 229));
    box.SetForeColor(QColor(0, 0, 128));
    const float w = box.TextWidth(QString(85, u'A'));
    const float h = 5.8f * box.TextHeight("A");
    box.resize(units::ToPixelsRounded(w), units::ToPixelsRounded(h));
}

// A template, so that the same sequence of writes runs on real picture boxes and on recording
// surfaces; the gap between the two timings is roughly the cost of drawing.
template <class Surface>
void WriteView(Surface& hypo, Surface& donc) {
    QString t1 = kTitle + kCR;
    EcritConsigne(hypo, t1, 0);
    // Leaves a gap of 0.6 line before the task: from a position of 40 with a text height of 20,
    // writing resumes at 52. The sum is made in double, then narrowed to float.
    hypo.SetCurrentY(static_cast<float>(hypo.CurrentY() + 0.6 * hypo.TextHeight(u"a")));
    QString t2 = kTask + kCR;
    EcritConsigne(hypo, t2, -1);
    QString t3 = kKeys;
    EcritConsigne(hypo, t3, -1);
    QString empty;
    EcritRésumé(donc, empty, 0);
    QString t4 = kSummary;
    EcritRésumé(donc, t4, 0);
}

// The boxes are made and sized once, outside the timed loop, so only the writing is measured.
void BM_ViewIntoPictureBoxes(benchmark::State& state) {
    PictureBox hypo, donc;
    SizeAsLaidOut(hypo);
    SizeAsLaidOut(donc);
    for (auto _ : state) {
        WriteView(hypo, donc);
        benchmark::DoNotOptimize(hypo.Image().constBits());
    }
    // Worked out after the loop, from where the last view left the writing position: 120 at a text
    // height of 20 reports 6.
    state.counters["lines"] = hypo.CurrentY() / hypo.TextHeight(u"|");
}
BENCHMARK(BM_ViewIntoPictureBoxes)->Unit(benchmark::kMicrosecond);

// The scan alone, on the surface that draws nothing.
void BM_ViewScanOnly(benchmark::State& state) {
    RecordingSurface hypo(26000, kTextSize), donc(26000, kTextSize);
    for (auto _ : state) {
        // Both calls are inside the timed loop, so their cost counts in the result.
        hypo.Forget();
        donc.Forget();
        WriteView(hypo, donc);
        benchmark::DoNotOptimize(hypo.prints.data());
    }
}
BENCHMARK(BM_ViewScanOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set is kept; an empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of argc and argv, leaving the rest for the benchmark library.
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
