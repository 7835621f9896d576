#pragma once
// The figure language's fixed words outside the constructions table: the text's
// frame lines, the parameter and attribute lines, key commands, macro blocks and
// the closing lines. The reader, the writer and the line dispatch spell them here.
#include <string_view>

namespace kfig::detail::phrase {

inline constexpr std::string_view kHeader = "Figure GP0";
inline constexpr std::string_view kEnd = "Fin de la figure";
inline constexpr std::string_view kComment = "Commentaire";
inline constexpr std::string_view kFrame = "Position de Roxy: ";
inline constexpr std::string_view kFrameXmin = "Xmin: ";
inline constexpr std::string_view kFrameXmax = "Xmax: ";
inline constexpr std::string_view kFrameYmax = "Ymax: ";
inline constexpr std::string_view kListSeparator = ", ";

// "   Objet libre P, paramètres: x, y" / "   Objet libre n, paramètre: v".
inline constexpr std::string_view kParameters = "   Objet libre ";
inline constexpr std::string_view kParametersMid = ", paramètres: ";
inline constexpr std::string_view kParameterMid = ", paramètre: ";
// "   Objet dessinable X, particularités: words" and the frame's own line.
inline constexpr std::string_view kAttributes = "   Objet dessinable ";
inline constexpr std::string_view kAttributesMid = ", particularités: ";
inline constexpr std::string_view kRoxyAttributes = "Objet dessinable Roxy, particularités: ";

// "CmA (touche A) valeur(s) de E affectée(s) à N" / "... position mémorisée de X, Y",
// then "   Paramètres pour CmA: 1 2".
inline constexpr std::string_view kKey = " (touche ";
inline constexpr std::string_view kKeyAssign = "valeur(s) de ";
inline constexpr std::string_view kKeyAssignMid = " affectée(s) à ";
inline constexpr std::string_view kKeyRecall = "position mémorisée de ";
inline constexpr std::string_view kKeyNumbers = "   Paramètres pour ";

// Macro blocks.
inline constexpr std::string_view kMacroOpen = "Début de [";
inline constexpr std::string_view kMacroClose = "Fin de [";
inline constexpr std::string_view kNotInMenu = "Prototype non accessible par le menu";
inline constexpr std::string_view kInterface = "Description de l'interface";
inline constexpr std::string_view kGivenPoint = " point donné";
inline constexpr std::string_view kGivenReal = " réel donné";

// Closing lines.
inline constexpr std::string_view kClip = "Dessins limités au cadre ";
inline constexpr std::string_view kDegrees = "Angles en degrés par défaut";
inline constexpr std::string_view kFramingLocked = "Changement de cadrage interdit";
inline constexpr std::string_view kProtected = "Objets protégés: ";
inline constexpr std::string_view kLimitedRecall = "Objets protégés à rappel limité: ";
inline constexpr std::string_view kForbidden = "Objets d'accès interdit: ";
inline constexpr std::string_view kStick = "Le point ";
inline constexpr std::string_view kStickMid = " doit coller au point ";
inline constexpr std::string_view kDisplayName = "A la place de ";
inline constexpr std::string_view kDisplayNameMid = ", afficher: ";
inline constexpr std::string_view kOptions = "Options interdites: ";

// Validation tests.
inline constexpr std::string_view kTestEquality = "Teste égalité de ";
inline constexpr std::string_view kTestEqualityMid = " et ";
inline constexpr std::string_view kTestExistence = "Teste existence d'un objet égal à ";
inline constexpr std::string_view kTolerance = " (tolérance: ";

}  // namespace kfig::detail::phrase
