#pragma once
// The lines of the figure language as the pupil's tools and the activities write
// them: each definition form as the constructions table declares it (its phrase,
// its inputs, the tool's title and prompts), the line made from the inputs, and
// the attribute, test, options and key lines. Nothing outside the engine spells a
// phrase of the language. Plain C++: no Qt here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kfig {

struct MacroInfo;  // figure.h

// Every definition form, one per row of the constructions table, in its order.
enum class Construction : std::uint8_t {
    FreeInteger,         // "n entier libre de [0,10]"
    FreePoint,           // "P point libre"
    PointOnSegment,      // "M point libre sur le segment [AB]"
    PointOnCircle,       // "M point libre sur le cercle c1"
    PointOnArc,          // "M point libre sur l'arc a1"
    FixedPoint,          // "P point de coordonnées (1,2) dans le repère Roxy"
    Rectangle,           // "k cadre de diagonale [AB]"
    Midpoint,            // "I milieu du segment [AB]"
    Segment,             // "Segment [AB]", named [AB]
    HalfLine,            // "Demi-droite [OA)", named [OA)
    Line,                // "Droite (AB)", named (AB)
    Polygon,             // "P1 polygone ABCD"
    CircleRadius,        // "c cercle de centre O et de rayon 2 (unité Uoxy)"
    CircleThrough,       // "c1 cercle de centre O passant par A"
    Arc,                 // "a arc d'origine A et d'extrémité B sur un cercle de centre O"
    RotationImage,       // "C image de A par la rotation de centre O et d'angle 75 (degré)"
    PointReflection,     // "A' image de A par la symétrie de centre O"
    LineReflection,      // "A' image de A par la symétrie d'axe (BC)"
    TranslationInUnits,  // "... par la translation de vecteur v (unité de longueur Uoxy)"
    Translation,         // "A' image de A par la translation de vecteur vec(B,C)"
    Similarity,  // "A' image de A dans la similitude (centre O angle 30 (degré) rapport 2)"
    Rotation,    // "r rotation de centre O et d'angle 36 (degré)"
    TransformationImage,      // "A2 image de A1 par la transformation r"
    OnHalfLine,               // "C sur demi-droite [OA'), distance à l'origine OA (unité Uoxy)"
    ParallelProjection,       // "P projeté de M sur (AB) parallèlement à (CD)"
    OrthogonalProjection,     // "H projeté orthogonal de M sur (AB)"
    Length,                   // "l longueur du segment [AB] (unité de longueur Uoxy)"
    NumberExpressionInUnits,  // "k = 2OA (unité de longueur Uoxy)"
    NumberExpression,         // "k = 2OA"
    VectorAngle,              // "a mesure de l'angle de vecteurs (u,v) en degré"
    GeometricAngle,           // "a mesure de l'angle géométrique AOB en degré"
    LineCircleIntersection,   // "I point d'intersection de [OA') et c1, numéro 1"
    LineIntersection,         // "I point d'intersection de [OA') et [BC]"
};

// What one input of a construction is.
enum class InputSlot : std::uint8_t {
    Point,
    Points,  // any number of points, joined ("ABCD")
    LineLike,
    Circle,
    Arc,
    Transformation,
    Number,   // an expression
    Integer,  // the bounds of a free integer; the rank of a meeting point
};

struct ConstructionInput {
    InputSlot slot;
    std::string_view prompt;  // the tool's prompt; empty for a form no tool builds
};

struct ConstructionInfo {
    std::string_view phrase;  // as the table declares it: "image de %P par la rotation ..."
    bool named = true;        // false: no name word, the name is made of the inputs ("[AB]")
    std::string_view title;   // the tool's title; empty when no tool builds the form
    // In the order a tool asks for them; Definition takes them in the same order.
    std::vector<ConstructionInput> inputs;
    std::string_view name_prompt;  // the tool's prompt for the new name
};

// What the table declares of a form.
ConstructionInfo Describe(Construction form);

// The definition line of a new object `name` from its inputs, in the order of
// Describe(form).inputs ("C", {"A", "O", "75"} gives "C image de A par la rotation de
// centre O et d'angle 75 (degré)"). For a form without a name word, `name` is unused.
std::string Definition(Construction form, std::string_view name,
                       const std::vector<std::string>& inputs);
// The beginning of that line, up to the last input given: ("C", {"A", "B"}) gives
// "C image de A par la rotation de centre B", what any angle's line begins with.
std::string DefinitionHead(Construction form, std::string_view name,
                           const std::vector<std::string>& inputs);
// The name a form without a name word gives its object: "[AB]" for Segment {A, B}.
std::string DefinitionName(Construction form, const std::vector<std::string>& inputs);

// An instance line of a macro of the figure: its pattern with the result named
// `name` and each given object's name, where it stands as a whole name or in a
// joined list of given names ("[SA)"), replaced by its argument, as the figure
// reads it back.
std::string MacroInstance(const MacroInfo& macro, const std::vector<std::string>& arguments,
                          std::string_view name);

// "   Objet dessinable X, particularités: words".
std::string AttributeLine(std::string_view name, std::string_view words);
// "Teste égalité de X et Y (tolérance: t)".
std::string EqualityTest(std::string_view a, std::string_view b, double tolerance);
// "Teste existence d'un objet égal à X (tolérance: t)".
std::string ExistenceTest(std::string_view name, double tolerance);
// "Options interdites: 2,3,4,5,6" from the positions.
std::string ForbiddenOptions(const std::vector<std::string>& positions);
// "CmA (touche A)", how a key command's line begins.
std::string KeyCommandHead(std::string_view command, char key);
// "Position de Roxy: ", how the frame's line begins; the objects follow it.
std::string_view FrameLineHead();

// The lines of a figure text, without their CR LF (or lone LF) ends, as the reader
// takes them.
namespace detail {
std::vector<std::string_view> SplitLines(std::string_view text);
}
using detail::SplitLines;

}  // namespace kfig
