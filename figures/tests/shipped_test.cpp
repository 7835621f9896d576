// Data checks on the eight shipped figure texts (and on the engine's ninth
// fixture, written in the same layout): bytes, line ends, layout, the macro
// blocks they share, and the places that validation and completion cut at.
#include "figures/shipped.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Figure texts 1..8 as shipped; 9 is the engine's ninth fixture, which keeps
// the same layout and carries the macros as figure 2 does.
std::string ReadFile(int k) {
    // The ninth text lies outside the figures folder and the library doesn't embed it, so tests
    // that include 9 must read files, not call ShippedFigureText.
    const std::string path =
        k <= 8 ? std::string(KALVERO0_SOURCE_DIR) + "/figures/figure" + std::to_string(k) + ".txt"
               : std::string(KALVERO0_SOURCE_DIR) + "/figure/engine/tests/data/ninth.txt";
    // Binary mode keeps CR LF as stored, which the byte checks rely on. A file that can't be
    // opened gives an empty string, so callers test for that.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Splits on CR LF; the text must end with CR LF (checked elsewhere).
Lines SplitLines(std::string_view text) {
    // Each CR LF closes one line, so "a\r\n\r\n" gives "a" and an empty line, and characters after
    // the last CR LF are dropped.
    Lines lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        lines.emplace_back(text.substr(start, end - start));
    return lines;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of s, so a line shorter than the prefix compares unequal instead of
    // throwing.
    return s.substr(0, prefix.size()) == prefix;
}

// The one reference copy of each macro block, without the menu line.
const std::map<std::string, Lines>& ReferenceMacros() {
    // Built on the first call and kept, so the returned reference stays valid. The keys must match
    // the names in ExpectedMacros, since the lookup with at() throws on an unknown one.
    static const std::map<std::string, Lines> macros = {
        {"Angle de mesure donnée (3e point)",
         {"Début de [Angle de mesure donnée (3e point)]", "angl réel donné", "A point donné",
          "S point donné",
          "A' image de S par la translation de vecteur 2vec(S,A)/dist(S,A) (unité de longueur "
          "Uoxy)",
          "A\" image de A' par la rotation de centre S et d'angle angl (degré)",
          "Description de l'interface",
          "A\"  3e point d'un angle de sommet S, de côté [SA) et de mesure angl°",
          "Mesure (en degrés):", "1e point :", "2e point (sommet) :", "Nom du point à créer :",
          " Place un 3e point pour créer un angle de mesure donnée",
          " en tournant dans le sens inverse des aiguilles d'une montre",
          " (On peut choisir une mesure négative)", "Fin de [Angle de mesure donnée (3e point)]"}},
        {"Marquer un angle",
         {"Début de [Marquer un angle]",
          "A point donné",
          "S point donné",
          "B point donné",
          "ry réel donné",
          "A' image de S par la translation de vecteur ryvec(S,A)/dist(S,A) (unité de longueur "
          "Uoxy)",
          "B' image de S par la translation de vecteur ryvec(S,B)/dist(S,B) (unité de longueur "
          "Uoxy)",
          "angx mesure de l'angle de vecteurs (vec(S,A),vec(S,B)) en degré",
          "A\" image de S par la translation de vecteur µ(angx>=0)vec(S,A')+µ(angx<0)vec(S,B')",
          "B\" image de S par la translation de vecteur µ(angx>=0)vec(S,B')+µ(angx<0)vec(S,A')",
          "rc1 arc d'origine A\" et d'extrémité B\" sur un cercle de centre S",
          "Description de l'interface",
          "rc1 marque l'angle ASB, rayon ry",
          "1e point :",
          "Sommet :",
          "3e point :",
          "Rayon  :",
          "Nom de la marque :",
          "Crée un arc de rayon donné",
          "",
          "Fin de [Marquer un angle]"}},
        {"Marquer un angle droit",
         {"Début de [Marquer un angle droit]", "A point donné", "B point donné", "C point donné",
          "angx mesure de l'angle géométrique ABC en degré",
          "A' image de B par la translation de vecteur "
          "0.2vec(B,A)/(dist(B,A)*µ(abs(angx-90)<0.01)) (unité de longueur Uoxy)",
          "C' image de B par la translation de vecteur "
          "0.2vec(B,C)/(dist(B,C)*µ(abs(angx-90)<0.01)) (unité de longueur Uoxy)",
          "B' image de A' par la translation de vecteur vec(B,C')", "Tr1 polygone A'B'C'B'",
          "Description de l'interface", "Tr1 marque l'angle ABC s'il est droit",
          "Premier point :", "Sommet :", "Troisième point :", "Nom de la marque :",
          "  La marque n'est pas dessinée si l'angle n'est pas droit",
          "Fin de [Marquer un angle droit]"}},
        {"Marquer un segment (1)",
         {"Début de [Marquer un segment (1)]", "A point donné", "B point donné",
          "I milieu du segment [AB]",
          "J image de I par la translation de vecteur 0.2vec(A,B)/dist(A,B) (unité de longueur "
          "Uoxy)",
          "K image de J par la rotation de centre I et d'angle 45 (degré)",
          "L image de K par la symétrie de centre I", "m polygone KILI",
          "Description de l'interface", "m marque simple entre A et B",
          "Extrémité 1:", "Extrémité 2:", "Nom de la marque:", " Le segment n'est pas dessiné",
          "Fin de [Marquer un segment (1)]"}},
        {"Marquer un segment (2)",
         {"Début de [Marquer un segment (2)]", "A point donné", "B point donné",
          "I image de A par la translation de vecteur 0.5vec(A,B)-0.1vec(A,B)/AB (unité de "
          "longueur Uoxy)",
          "J image de I par la translation de vecteur 0.2vec(A,B)/dist(A,B) (unité de longueur "
          "Uoxy)",
          "K image de J par la rotation de centre I et d'angle 45 (degré)",
          "L image de K par la symétrie de centre I",
          "I' image de I par la translation de vecteur 0.1vec(A,B)/AB (unité de longueur Uoxy)",
          "K' image de K par la translation de vecteur 0.1vec(A,B)/AB (unité de longueur Uoxy)",
          "L' image de L par la translation de vecteur 0.1vec(A,B)/AB (unité de longueur Uoxy)",
          "m polygone IKLII'K'L'I'", "Description de l'interface", "m marque double entre A et B",
          "Extrémité 1:", "Extrémité 2:", "Nom de la marque:", " Le segment n'est pas dessiné",
          "Fin de [Marquer un segment (2)]"}},
        {"Dessin Cocotte (1)",
         {"Début de [Dessin Cocotte (1)]", "A point donné", "B point donné", "sens réel donné",
          "a01 milieu du segment [AB]",
          "a02 image de A par la rotation de centre a01 et d'angle 90sens (degré)",
          "a03 image de B par la translation de vecteur vec(a01,a02)",
          "a06 image de A par la translation de vecteur vec(a01,a02)",
          "a04 image de a03 par la symétrie de centre a01", "a05 milieu du segment [a01a06]",
          "a07 milieu du segment [a01a03]", "F1 polygone Aa05a06a02a07a03Ba01a04",
          "Description de l'interface", "F1 Cocotte (1) pied A sommet B type sens",
          "Pied :", "Sommet :", "Sens (1 ou -1):", "nom :", "Fin de [Dessin Cocotte (1)]"}},
        {"Dessin Cocotte (2)",
         {"Début de [Dessin Cocotte (2)]", "A point donné", "B point donné", "sens réel donné",
          "a01 milieu du segment [AB]",
          "a02 image de A par la rotation de centre a01 et d'angle 90sens (degré)",
          "a03 image de B par la translation de vecteur vec(a01,a02)",
          "a06 image de A par la translation de vecteur vec(a01,a02)",
          "a04 image de a03 par la symétrie de centre a01", "a05 milieu du segment [a01a06]",
          "a07 milieu du segment [a01a03]", "F1 polygone a01a05a06a02a07",
          "Description de l'interface", "F1 Cocotte (2) pied A sommet B type sens",
          "Pied :", "Sommet :", "Sens (1 ou -1):", "nom :", "Fin de [Dessin Cocotte (2)]"}},
    };
    return macros;
}

// One macro a figure should carry. in_menu is false when the block has to hold the line that keeps
// the prototype out of the menu.
struct MacroUse {
    std::string name;
    bool in_menu;
};

// Which macros each figure carries, in order, and whether the pupil reaches them.
std::vector<MacroUse> ExpectedMacros(int k) {
    // The order is that of the blocks in the text, and the two Cocotte macros come last so that a
    // shorter count leaves them out.
    const char* const all[] = {"Angle de mesure donnée (3e point)",
                               "Marquer un angle",
                               "Marquer un angle droit",
                               "Marquer un segment (1)",
                               "Marquer un segment (2)",
                               "Dessin Cocotte (1)",
                               "Dessin Cocotte (2)"};
    if (k == 9) k = 2;
    std::vector<MacroUse> uses;
    const int count = k <= 3 ? 7 : 5;
    // Figure 1 has all seven in the menu, figures 2 and 3 just the first of their seven, and
    // figures 4 to 8 none of their five.
    for (int i = 0; i < count; ++i) uses.push_back({all[i], k == 1 || (k <= 3 && i == 0)});
    return uses;
}

// A figure text cut into the groups of its layout.
struct Layout {
    // A vector of pairs, not a map, so that order and repeated names survive for the comparison.
    std::vector<std::pair<std::string, Lines>> macros;  // name, block as written
    // The empty lines that end objects and keys are not stored, but those in closing are, because
    // FollowsTheLayout checks them.
    Lines objects, keys, closing;
};

// Walks the text group by group, reporting each line out of place.
Layout Parse(const Lines& lines) {
    Layout out;
    size_t i = 0;
    // Moves on even when the line is wrong or the text has run out, so one misplaced line is
    // reported and the rest still parsed. i can therefore pass the end, which is why each loop
    // below tests it first.
    auto expect = [&](std::string_view line) {
        EXPECT_LT(i, lines.size());
        EXPECT_EQ(i < lines.size() ? lines[i] : "<end>", line) << "at line " << i + 1;
        ++i;
    };
    expect("Figure GP0");
    expect("Numéro de version: 2");
    expect("");
    // StartsWith comes before back(), which needs a line that isn't empty.
    while (i < lines.size() && StartsWith(lines[i], "Début de [") && lines[i].back() == ']') {
        constexpr std::string_view opening = "Début de [";
        // Cuts the name from between the brackets, counting bytes. The opening takes 11, as é
        // takes two, so "Début de [Marquer un angle]" with its 28 bytes leaves 28 - 11 - 1 = 16
        // for "Marquer un angle".
        const std::string name =
            lines[i].substr(opening.size(), lines[i].size() - opening.size() - 1);
        const std::string end = "Fin de [" + name + "]";
        Lines block;
        // A macro runs to its own closing line: its help may hold an empty line.
        while (i < lines.size() && lines[i] != end) block.push_back(lines[i++]);
        // The closing line belongs to the block. If it never came, the block has swallowed the
        // rest of the text and the later expectations fail.
        if (i < lines.size()) block.push_back(lines[i++]);
        out.macros.emplace_back(name, block);
        expect("");
    }
    // Roxy's lines are consumed here and don't reach objects, so
    // RememberedValuesRepeatTheParameterLines adds its values by hand.
    expect("Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5");
    expect("Objet dessinable Roxy, particularités: rouge, non dessiné");
    expect("");
    while (i < lines.size() && !lines[i].empty()) out.objects.push_back(lines[i++]);
    expect("");
    while (i < lines.size() && !lines[i].empty()) out.keys.push_back(lines[i++]);
    expect("");
    while (i < lines.size()) out.closing.push_back(lines[i++]);
    return out;
}

std::string FigureName(const ::testing::TestParamInfo<int>& info) {
    return info.param == 9 ? std::string("ninth") : "figure" + std::to_string(info.param);
}

// Tests of the embedded texts, run for 1 to 8 because Range leaves out its end; FigureFile below
// goes on to 9.
class ShippedFigure : public ::testing::TestWithParam<int> {};

TEST_P(ShippedFigure, EmbeddedBytesAreTheFile) {
    const std::string file = ReadFile(GetParam());
    const std::string_view text = figures::ShippedFigureText(GetParam());
    // Without this, a missing file and an empty embedded text would compare equal.
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(text == file);  // not EXPECT_EQ: a 10 kB diff helps nobody
    EXPECT_EQ(text.size(), file.size());
}

INSTANTIATE_TEST_SUITE_P(All, ShippedFigure, ::testing::Range(1, 9), FigureName);

// Holds one text read from disk for the length of a test, so the view from Text() must not outlive
// the fixture.
class FigureFile : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        text_ = ReadFile(GetParam());
        ASSERT_FALSE(text_.empty());
    }
    std::string_view Text() const { return text_; }

  private:
    std::string text_;
};

TEST_P(FigureFile, EveryLineEndsWithCrLfAndTheTextIsUtf8) {
    const std::string_view text = Text();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Bytes can be searched before decoding, as UTF-8 uses values below 0x80 for ASCII characters
    // alone.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
        }
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
        }
    }
    // Only the letters and signs the texts use; a Greek mu or an ordinal º would
    // pass for the right sign by eye but not in a comparison.
    const std::u32string allowed = U"éèàô°µ";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << "control byte at " << i;
            ++i;
            continue;
        }
        // The lead byte gives the length. 0 stands for a byte that can't start a character: 0x80
        // to 0xBF continue one, and 0xC0 and 0xC1 could start just overlong forms.
        const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        ASSERT_NE(len, 0) << "bad UTF-8 lead byte at " << i;
        ASSERT_LE(i + len, text.size());
        // Keeps the payload bits of the lead byte; the loop then adds six from each continuation
        // byte. For é, C3 A9, the mask is 0x1F, which gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = c & (0x7F >> len);
        for (int j = 1; j < len; ++j) {
            const auto cc = static_cast<unsigned char>(text[i + j]);
            ASSERT_EQ(cc & 0xC0, 0x80) << "bad UTF-8 continuation at " << i + j;
            cp = (cp << 6) | (cc & 0x3F);
        }
        EXPECT_NE(allowed.find(cp), std::u32string::npos)
            << "unexpected U+" << std::hex << static_cast<unsigned>(cp);
        i += len;
    }
}

TEST_P(FigureFile, FollowsTheLayout) {
    const Layout layout = Parse(SplitLines(Text()));

    ASSERT_FALSE(layout.objects.empty());
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const std::string& line = layout.objects[i];
        if (StartsWith(line, "   Objet libre ")) {
            // A parameter line follows its definition line directly.
            ASSERT_GT(i, 0u);
            // The line before must be a definition, which rules out two parameter lines in a row
            // and one placed after the attributes.
            EXPECT_FALSE(StartsWith(layout.objects[i - 1], "   ")) << line;
            // The s before the colon keeps the two forms apart, so neither search finds the other.
            // Exactly one must match.
            const bool two = line.find(", paramètres: ") != std::string::npos;
            const bool one = line.find(", paramètre: ") != std::string::npos;
            EXPECT_TRUE(one != two) << line;
            const std::string values = line.substr(line.find(": ") + 2);
            // The plural goes with two or more values and the singular with one: "1, 2" has the
            // separator, "1" doesn't.
            EXPECT_EQ(values.find(", ") != std::string::npos, two) << line;
        } else if (StartsWith(line, "   Objet dessinable ")) {
            ASSERT_GT(i, 0u);
            // An attribute line may follow a definition or its parameter line, but not another
            // attribute line.
            EXPECT_FALSE(StartsWith(layout.objects[i - 1], "   Objet dessinable")) << line;
            EXPECT_NE(line.find(", particularités: "), std::string::npos) << line;
        } else {
            EXPECT_FALSE(StartsWith(line, " ")) << line;
        }
    }

    // Needed before the last two lines are indexed. They belong to Cm0, which has to be the last
    // command because the remembered values are read from there.
    ASSERT_GE(layout.keys.size(), 2u);
    EXPECT_TRUE(
        StartsWith(layout.keys[layout.keys.size() - 2], "Cm0 (touche R) position mémorisée de "));
    EXPECT_TRUE(StartsWith(layout.keys.back(), "   Paramètres pour Cm0: "));
    for (size_t i = 0; i + 2 < layout.keys.size(); ++i)
        EXPECT_TRUE(StartsWith(layout.keys[i], "Cm")) << layout.keys[i];

    // Closing groups: one empty line between them, and the comment last.
    ASSERT_GE(layout.closing.size(), 3u);
    const size_t n = layout.closing.size();
    EXPECT_EQ(layout.closing[n - 3], "Commentaire");
    EXPECT_EQ(layout.closing[n - 2], "");
    EXPECT_EQ(layout.closing[n - 1], "Fin de la figure");
    // Together with the loop below, this rules out an empty group, which would show as a leading
    // empty line or as two in a row.
    EXPECT_FALSE(layout.closing.front().empty());
    for (size_t i = 1; i < n; ++i)
        EXPECT_FALSE(layout.closing[i].empty() && layout.closing[i - 1].empty())
            << "at closing line " << i;
}

TEST_P(FigureFile, CarriesItsMacrosExactly) {
    const Layout layout = Parse(SplitLines(Text()));
    const std::vector<MacroUse> expected = ExpectedMacros(GetParam());
    ASSERT_EQ(layout.macros.size(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE(expected[m].name);
        ASSERT_EQ(layout.macros[m].first, expected[m].name);
        Lines block = layout.macros[m].second;
        const std::string prototype = "Prototype non accessible par le menu";
        const auto description =
            std::find(block.begin(), block.end(), "Description de l'interface");
        ASSERT_NE(description, block.end());
        // The marker counts just in the line right above the description. Anywhere else it stays
        // in the block and makes the comparison with the reference fail. The test against begin()
        // guards description - 1.
        const bool marked = description != block.begin() && *(description - 1) == prototype;
        EXPECT_EQ(marked, !expected[m].in_menu);
        if (marked) block.erase(description - 1);
        EXPECT_EQ(block, ReferenceMacros().at(expected[m].name));
    }
}

// The remembered values of Cm0 repeat the stored values of the objects it lists.
TEST_P(FigureFile, RememberedValuesRepeatTheParameterLines) {
    // Parameter lines fill stored by object name, the list in the Cm0 line then picks and orders
    // those values, and the result is compared with the numbers on the line after it.
    const Layout layout = Parse(SplitLines(Text()));
    ASSERT_GE(layout.keys.size(), 2u);
    std::map<std::string, std::vector<double>> stored;
    std::string last_definition;
    for (const std::string& line : layout.objects) {
        // A parameter line directly follows its definition, so the latest line without indent is
        // the one it belongs to.
        if (!StartsWith(line, "   ")) last_definition = line;
        if (!StartsWith(line, "   Objet libre ")) continue;
        // 15 is the length of "   Objet libre ". In "   Objet libre A, paramètres: 1, 2" the first
        // comma is at 16, so the name is the one character A.
        const std::string name = line.substr(15, line.find(", param") - 15);
        std::vector<double> values;
        std::istringstream in(line.substr(line.find(": ") + 2));
        for (std::string v; std::getline(in, v, ',');)
            values.push_back(std::strtod(v.c_str(), nullptr));
        // A free integer is remembered as its place in its range.
        int lo, hi;
        // %*s skips the name without counting it, so 2 means that both bounds were read. A value
        // of 3 in [1,9] becomes (3 - 1) / (9 - 1) = 0.25.
        if (std::sscanf(last_definition.c_str(), "%*s entier libre de [%d,%d]", &lo, &hi) == 2)
            values = {(values[0] - lo) / (hi - lo)};
        stored[name] = values;
    }
    stored["Roxy"] = {20, 0, 0};

    const std::string& cm0 = layout.keys[layout.keys.size() - 2];
    std::vector<double> expected;
    std::istringstream names(cm0.substr(cm0.find(" de ") + 4));
    for (std::string name; std::getline(names, name, ',');) {
        if (name.front() == ' ') name.erase(0, 1);
        // For an unknown name, operator[] would add an empty entry and shift the later values
        // against the remembered ones.
        ASSERT_TRUE(stored.count(name)) << name;
        expected.insert(expected.end(), stored[name].begin(), stored[name].end());
    }
    std::vector<double> remembered;
    const std::string& remembered_line = layout.keys.back();
    std::istringstream in(remembered_line.substr(remembered_line.find(": ") + 2));
    // These values are separated by blanks, not commas. Reading ends at the first thing that isn't
    // a number, and the size check then shows that some are missing.
    for (double v; in >> v;) remembered.push_back(v);
    ASSERT_EQ(remembered.size(), expected.size());
    // The values are decimal text, so a quotient such as 1/3 can't be exact; hence a tolerance.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(remembered[i], expected[i], 1e-10) << i;
}

INSTANTIATE_TEST_SUITE_P(All, FigureFile, ::testing::Range(1, 10), FigureName);

TEST(ShippedFigures, OnlyActivitiesOneToEightHaveATextAndProperties) {
    // 9 is tested because the tests use that number for the engine's fixture, which the library
    // must not know.
    for (int k : {-1, 0, 9}) {
        EXPECT_TRUE(figures::ShippedFigureText(k).empty()) << k;
        EXPECT_EQ(figures::Stored(k).width_hundredths_mm, 0) << k;
    }
}

TEST(ShippedFigures, FigureThreeIsFigureTwoWithThreeLinesChanged) {
    const Lines two = SplitLines(figures::ShippedFigureText(2));
    const Lines three = SplitLines(figures::ShippedFigureText(3));
    ASSERT_EQ(two.size(), three.size());
    std::vector<std::pair<std::string, std::string>> changed;
    for (size_t i = 0; i < two.size(); ++i)
        if (two[i] != three[i]) changed.emplace_back(two[i], three[i]);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"O point de coordonnées (0,2) dans le repère Roxy",
         "O point de coordonnées (0,1) dans le repère Roxy"},
        {"S image de A par la rotation de centre O et d'angle 75 (degré)",
         "S image de A par la rotation de centre O et d'angle -135 (degré)"},
        {"T image de B par la rotation de centre O et d'angle 75 (degré)",
         "T image de B par la rotation de centre O et d'angle -135 (degré)"},
    };
    // One comparison covers the number of changed lines, their order and their wording, and so
    // shows that the macros of the two texts agree.
    EXPECT_EQ(changed, expected);
}

// Completion cuts each text between its last prepared object and its first key
// command; these are the places it looks for.
TEST(ShippedFigures, PreparedObjectsEndWhereCompletionCuts) {
    // Each string joins the last object line, the empty line that ends the group and the first key
    // command, so a line added between them breaks the match.
    const std::string square =
        "Segment [AB]\r\n\r\nCmA (touche A) valeur(s) de kCD+5 affectée(s) à kCD\r\n";
    const std::string decagon =
        "   Objet dessinable [OA1], particularités: gris\r\n\r\nCmA (touche A) valeur(s) de kCD+5 "
        "affectée(s) à kCD\r\n";
    const std::string rotation =
        "   Objet dessinable m08, particularités: couleur RVB(192,192,128), tireté, non "
        "dessiné\r\n\r\n"
        "CmI (touche I) valeur(s) de -sens affectée(s) à sens\r\n";
    const std::map<int, std::string> cuts = {{2, rotation}, {3, rotation}, {4, square}, {5, square},
                                             {6, square},   {7, decagon},  {8, square}};
    for (const auto& [k, cut] : cuts)
        EXPECT_NE(figures::ShippedFigureText(k).find(cut), std::string_view::npos)
            << "figure " << k;
}

}  // namespace
