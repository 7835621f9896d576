// The completions that depend on the answer validated and on how the pupil built
// the points: square, rhombus, equilateral triangle and pentagon. The pupil's
// rotations are found by the beginnings of their definition lines, up to the
// centre's name, so any angle matches.
#include <string>

#include "activities/figure_lines.h"
#include "activities/form_activities.h"
#include "activities/reveal.h"

namespace {

const char* const kViolet = "couleur RVB(128,0,255)";
const char* const kDashed = "couleur RVB(128,128,255), tireté";
const char* const kOrange = "couleur RVB(255,128,0)";

using activities::kFilled;
using activities::RevealObject;
using activities::RotationHead;
using activities::TrimFigure;
const std::string kCfromAaroundB = RotationHead("C", "A", "B");
const std::string kCfromAaroundD = RotationHead("C", "A", "D");
const std::string kDfromBaroundC = RotationHead("D", "B", "C");
const std::string kDfromBaroundA = RotationHead("D", "B", "A");

// Search of the figure text as it stands now; positions count from 1, 0 when absent.
std::size_t Pos(FigureControl& fig, const std::string& x) {
    const auto at = fig.FigureText().find(x);
    return at == std::string::npos ? 0 : at + 1;
}
bool Has(FigureControl& fig, const std::string& x) {
    return Pos(fig, x) != 0;
}

// The way C and D were built: 1 C around B then D around C; 2 and 3 C around B
// and D around A (C first, D first); 4 C around D and D around A. Unchanged when
// none of these pairs is found.
void DetectMethod(FigureControl& fig, std::int16_t& method) {
    if (Has(fig, kDfromBaroundC) && Has(fig, kCfromAaroundB)) {
        method = 1;
    } else if (Has(fig, kCfromAaroundB)) {
        if (Pos(fig, kCfromAaroundB) < Pos(fig, kDfromBaroundA))
            method = 2;
        else if (Has(fig, kDfromBaroundA))
            method = 3;
    } else if (Has(fig, kCfromAaroundD) && Has(fig, kDfromBaroundA)) {
        method = 4;
    }
}

}  // namespace

void FormActivities::CompleteSquare() {
    FigureControl& fig = *Figure[CurrentActivity];
    DetectMethod(fig, SquareMethod);
    if (SquareMethod == 0) SquareMethod = 1;
    const std::int16_t sm = SquareMethod;
    const bool first = AlternateAnswer == 0;
    auto send = [&](bool when, const char* a, const char* b, const char* words) {
        if (when) RevealObject(fig, first ? a : b, words);
    };
    const char* vertex = first ? "noir" : "bleu foncé";
    send(true, "S", "V", vertex);
    send(true, "T", "U", vertex);
    send(true, "F1", "F2", kFilled);
    send(sm != 4, "m01", "m'01", "bleu");
    send(sm == 1, "m02", "m'02", "bleu");
    send(sm == 1 || sm == 4, "m03", "m'03", kViolet);
    send(true, "m04", "m04", kViolet);
    send(sm != 4, "m05", "m'05", kViolet);
    send(sm != 4, "m06", "m'06", kDashed);
    send(sm == 1, "m07", "m'07", kDashed);
    send(sm != 1, "m08", "m'08", "bleu");
    send(sm == 4, "m09", "m'09", "bleu");
    send(sm != 1, "m10", "m'10", kViolet);
    send(sm != 1, "m11", "m'11", kDashed);
    send(sm == 4, "m12", "m'12", kDashed);
    send(true, "F'1", "F'2", "noir");
}

void FormActivities::CompleteRhombus() {
    FigureControl& fig = *Figure[CurrentActivity];
    DetectMethod(fig, RhombusMethod);
    const bool unknown = RhombusMethod == 0;
    const bool first = AlternateAnswer == 0;
    auto send = [&](const char* a, const char* b, const char* words) {
        RevealObject(fig, first ? a : b, words);
    };
    send("S", "U", "bleu foncé");
    send("T", "V", "bleu foncé");
    send("F1", "F2", kFilled);
    send("m1", "m1", kViolet);
    // Each rotation found shows its own group of marks, decided when the group comes.
    if (Has(fig, kDfromBaroundA)) {
        send("m11", "m12", kViolet);
        send("m05", "m06", kDashed);
        send("m051", "m062", kOrange);
        send("m053", "m064", kOrange);
    }
    if (Has(fig, kCfromAaroundB) || unknown) {
        send("m21", "m22", kViolet);
        send("m01", "m02", kDashed);
        send("m011", "m022", "bleu");
    }
    if (Has(fig, kDfromBaroundC) || unknown) {
        send("m31", "m32", kViolet);
        send("m07", "m08", kDashed);
        send("m071", "m082", kOrange);
        send("m073", "m084", kOrange);
    }
    if (Has(fig, kCfromAaroundD)) {
        send("m31", "m32", kViolet);
        send("m03", "m04", kDashed);
        send("m031", "m042", "bleu");
    }
    send("F'1", "F'2", "noir");
    if (RhombusMethod == 0) RhombusMethod = 1;
}

void FormActivities::CompleteTriangle() {
    FigureControl& fig = *Figure[CurrentActivity];
    const bool first = AlternateAnswer == 0;
    auto send = [&](bool when, const char* a, const char* b, const char* words) {
        if (when) RevealObject(fig, first ? a : b, words);
    };
    const char* const kMark = "couleur RVB(192,0,192)";
    send(true, "S", "T", "bleu foncé");
    send(true, "F1", "F2", kFilled);
    send(true, "m01", "m01", kMark);
    // C built as an image of A, by any transformation.
    const bool f = Has(fig, activities::ImageHead("C", "A"));
    send(f, "m02", "m'02", kMark);
    send(f, "m04", "m'04", "bleu");
    send(!f, "m03", "m'03", kMark);
    send(!f, "m05", "m'05", "bleu");
    send(true, "F'1", "F'2", first ? "noir " : "noir");
    TrimFigure(fig, activities::SegmentAB(), activities::FirstKey());
    // The record line, hidden, tells the conclusion which rotation was used.
    fig.ApplyFigureLines(f ? activities::RotationImage("C", "A", "B", "60")
                           : activities::RotationImage("C", "B", "A", "60"));
    fig.ApplyFigureLines(kfig::AttributeLine("C", "non dessiné"));
}

void FormActivities::CompletePentagon() {
    FigureControl& fig = *Figure[CurrentActivity];
    const std::string kCfromEaroundD = RotationHead("C", "E", "D");
    const std::string kDfromAaroundE = RotationHead("D", "A", "E");
    const std::string kEfromCaroundD = RotationHead("E", "C", "D");
    const std::string kEfromBaroundA = RotationHead("E", "B", "A");
    int found = 0;
    for (const std::string& key : {kCfromAaroundB, kCfromEaroundD, kDfromBaroundC, kDfromAaroundE,
                                   kEfromCaroundD, kEfromBaroundA})
        if (Has(fig, key)) ++found;
    if (found < 3) PentagonMethod = 1;

    const bool first = AlternateAnswer == 0;
    auto send = [&](const char* a, const char* b, const char* words) {
        RevealObject(fig, first ? a : b, words);
    };
    send("c", "f", "noir");
    send("d", "g", "noir");
    send("e", "h", "noir");
    send("F1", "F2", kFilled);
    send("m0", "m0", kViolet);
    const bool fromB = PentagonMethod == 1;  // too few steps found: show the construction from B
    if (Has(fig, kCfromAaroundB) || fromB) {
        send("m01", "m02", kViolet);
        send("m11", "m12", kViolet);
    }
    if (Has(fig, kDfromBaroundC) || fromB) {
        send("m03", "m04", kViolet);
        send("m13", "m14", kViolet);
    }
    if (Has(fig, kEfromCaroundD) || fromB) {
        send("m05", "m06", kViolet);
        send("m15", "m16", kViolet);
    }
    if (Has(fig, kCfromEaroundD)) {
        send("m05", "m06", kViolet);
        send("m13", "m14", kViolet);
    }
    if (Has(fig, kDfromAaroundE)) {
        send("m07", "m08", kViolet);
        send("m15", "m16", kViolet);
    }
    if (Has(fig, kEfromBaroundA)) {
        send("m09", "m10", kViolet);
        send("m17", "m18", kViolet);
    }
    send("F'1", "F'2", "noir");
}
