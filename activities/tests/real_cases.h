/*
 * Holds a table of constructions and one check that plays an entry through choice, construction
 * and validation. The caller passes entries of Cases() to CheckRightConstruction with a form and a
 * callback from activity number to engine. That engine must be the one behind form.Figure[k],
 * because lines go in through the engine and are read back through the control. Several entries
 * share an activity, so each needs a form where it is still open; otherwise the completed colour
 * would be there before validation. A fatal failure leaves only the check, and the caller's loop
 * goes on.
 */
#pragma once
// Right constructions of every activity, written as the pupil's definition lines, and
// the check that the window accepts and completes each one over the figure engine:
// after completion the figure holds none of the pupil's objects and no empty line
// before its first key command, the prepared objects are shown, construction is
// forbidden and the conclusion names the method used. The check reads the window
// through its procedures' base alone, so any host runs it. Plain C++.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities/tests/markup_text.h"
#include "figure/engine/figure.h"
#include "layout/form_layout.h"

namespace real_engine {

struct RealCase {
    const char* what;
    int activity;
    // Applied in this order, which matters: a line may use a point made by an earlier one, as D
    // turned about C needs C.
    std::vector<std::string> pupil;
    std::vector<std::string> shown;  // reveal lines found in the completed figure
    // Written as markup and passed through Drawn before the search: "A^OC=75°" is looked for as
    // "AOC==75°", since "^" draws nothing and "=" is printed twice.
    const char* summary;             // a piece of the conclusion's summary, UTF-8
};

// The line end is part of the searched text, so that "bleu" doesn't match a line that goes on with
// "bleu foncé".
inline std::string Shown(const std::string& name, const std::string& words) {
    return "   Objet dessinable " + name + ", particularités: " + words + "\r\n";
}

inline const char* const kCD90 = "D image de B par la rotation de centre C et d'angle 90 (degré)";

inline const std::vector<RealCase>& Cases() {
    // The three squares reach the same points by different roads. With A(0,0), B(1,0) and angles
    // counted counter-clockwise, C is (1,-1); turning B by 90 about C or by -90 about A gives
    // D(0,-1) both times. What differs is the conclusion and the objects shown, so the order of
    // the lines must stay as it is.
    static const std::vector<RealCase> cases{
        {"75 counter-clockwise",
         2,
         {"C image de A par la rotation de centre O et d'angle 75 (degré)",
          "D image de B par la rotation de centre O et d'angle 75 (degré)"},
         {Shown("S", "bleu foncé"),
          Shown("F2", "couleur RVB(220,255,192), rempli avec la couleur du bord")},
         "A^OC=75°"},
        {"135 clockwise",
         3,
         {"C image de A par la rotation de centre O et d'angle -135 (degré)",
          "D image de B par la rotation de centre O et d'angle -135 (degré)"},
         {Shown("T", "bleu foncé"), Shown("m08", "couleur RVB(192,192,128), tireté")},
         "A^OC=135°"},
        {"square, method 1",
         4,
         {"C image de A par la rotation de centre B et d'angle 90 (degré)", kCD90},
         {Shown("S", "noir"), Shown("m07", "couleur RVB(128,128,255), tireté")},
         "puis l'image D du point B par la rotation de centre C et de 90° dans le même sens."},
        {"square, C then D around A",
         4,
         {"C image de A par la rotation de centre B et d'angle 90 (degré)",
          "D image de B par la rotation de centre A et d'angle -90 (degré)"},
         {Shown("m08", "bleu"), Shown("m11", "couleur RVB(128,128,255), tireté")},
         "et l'image D du point B par la rotation de centre A et de 90° dans l'autre sens."},
        {"square, D around A then C",
         4,
         {"D image de B par la rotation de centre A et d'angle -90 (degré)",
          "C image de A par la rotation de centre B et d'angle 90 (degré)"},
         {Shown("m10", "couleur RVB(128,0,255)")},
         "et l'image D du point B par la rotation de centre A et de 90° dans l'autre sens."},
        {"triangle around B",
         5,
         {"C image de A par la rotation de centre B et d'angle 60 (degré)"},
         {Shown("S", "bleu foncé"), Shown("m04", "bleu")},
         "A par l'une des deux rotations de 60° autour du point B"},
        {"triangle around A",
         5,
         {"C image de B par la rotation de centre A et d'angle -60 (degré)"},
         {Shown("S", "bleu foncé"), Shown("m05", "bleu")},
         "B par l'une des deux rotations de 60° autour du point A"},
        {"rhombus, method 1",
         6,
         {"C image de A par la rotation de centre B et d'angle -110 (degré)",
          "D image de B par la rotation de centre C et d'angle -70 (degré)"},
         {Shown("S", "bleu foncé"), Shown("m071", "couleur RVB(255,128,0)")},
         "par la rotation de centre C de 180-110=70° dans le même sens."},
        {"decagon",
         7,
         {"r rotation de centre O et d'angle 36 (degré)", "A2 image de A1 par la transformation r",
          "A3 image de A2 par la transformation r", "A4 image de A3 par la transformation r",
          "A5 image de A4 par la transformation r", "A6 image de A5 par la transformation r",
          "A7 image de A6 par la transformation r", "A8 image de A7 par la transformation r",
          "A9 image de A8 par la transformation r", "A10 image de A9 par la transformation r"},
         {Shown("b", "noir"), Shown("F'1", "noir")},
         "une\u00A0rotation de\u00A0("},
        {"pentagon from B",
         8,
         {"C image de A par la rotation de centre B et d'angle 108 (degré)",
          "D image de B par la rotation de centre C et d'angle 108 (degré)",
          "E image de C par la rotation de centre D et d'angle 108 (degré)"},
         {Shown("c", "noir"), Shown("m15", "couleur RVB(128,0,255)")},
         "trois rotations de 108°"},
    };
    return cases;
}

// The first key command of a completed figure.
inline std::size_t FirstKey(const std::string& text) {
    // The position returned is that of the line break before the command, not of its name; npos
    // when none of the three is there.
    std::size_t first = std::string::npos;
    for (const char* key : {"\r\nCmA (touche A)", "\r\nCmI (touche I)", "\r\nCmD (touche D)"}) {
        const auto at = text.find(key);
        if (at != std::string::npos && (first == std::string::npos || at < first)) first = at;
    }
    return first;
}

// Activity c.activity chosen, the pupil's lines sent to its engine, then validated.
inline void CheckRightConstruction(const RealCase& c, FormLayout& form,
                                   const std::function<kfig::Figure&(int k)>& engine) {
    SCOPED_TRACE(c.what);
    // The handler takes a 0-based index: activity 2 is index 1. This must come first, because
    // CmdTest_Click is given no activity number.
    form.LblNumAct_Click(static_cast<std::int16_t>(c.activity - 1));
    for (const std::string& line : c.pupil) {
        std::string error;
        ASSERT_TRUE(engine(c.activity).ApplyFigureLines(line, &error)) << line << ": " << error;
    }
    FigureControl& fig = *form.Figure[c.activity];
    fig.UpdateFigure();
    // The text before validation is the control for the checks below: a line's absence afterwards
    // proves a removal only if the line was present here.
    const std::string before = fig.FigureText();
    for (const std::string& line : c.pupil) ASSERT_NE(before.find(line), std::string::npos) << line;

    form.CmdTest_Click();
    // Fatal, because the checks that follow describe a completed figure and would only add noise
    // without one.
    ASSERT_EQ(form.LblNumAct[c.activity - 1]->BackColor(), (RgbColor{192, 255, 192}));

    const std::string after = fig.FigureText();
    for (const std::string& line : c.pupil) {
        // The triangle keeps one hidden record line of C; nothing else of the pupil's stays.
        if (c.activity == 5 && line.rfind("C image de ", 0) == 0) continue;
        EXPECT_EQ(after.find(line + "\r\n"), std::string::npos) << line;
    }
    const std::vector<std::string> kept =
        c.activity == 5 ? std::vector<std::string>{"C"} : std::vector<std::string>{};
    EXPECT_EQ(engine(c.activity).PupilObjects(), kept);
    const auto key = FirstKey(after);
    // Fatal, since the next line computes key - 2. There, for "abc\r\nCmA (touche A)", key is 3
    // and the two characters before it are "bc", which passes; an empty line would put "\r\n" in
    // their place.
    ASSERT_NE(key, std::string::npos);
    EXPECT_NE(after.compare(key - 2, 2, "\r\n"), 0) << "empty line before the key commands";
    for (const std::string& line : c.shown) EXPECT_NE(after.find(line), std::string::npos) << line;
    EXPECT_NE(after.find("Options interdites: 2,3,4,5,6"), std::string::npos);
    // The text above states the prohibition; this asks the engine itself, for whole groups such as
    // "3" and for nested options such as "2-1-9-8".
    for (const char* option : {"2-1-9-8", "2-3-5", "3", "4-4", "5-1", "6"})
        EXPECT_FALSE(engine(c.activity).OptionAllowed(option)) << option;
    std::u16string summary;
    // The box returns its text in pieces, and the sentence looked for may run across several, so
    // they are joined first.
    for (const std::u16string& piece : form.PictDonc->Printed()) summary += piece;
    EXPECT_NE(summary.find(activities_text::Drawn(Utf16(c.summary))), std::u16string::npos)
        << Utf8(summary);
}

}  // namespace real_engine
