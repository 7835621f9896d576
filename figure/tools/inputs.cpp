/*
 * Checks what the pupil types or clicks for one step of a tool and turns it into text the figure
 * language can use. TakeObject handles names and TakeNumber handles numeric expressions. Both trim
 * the input first and return a Taken whose first part is the accepted text and whose second is a
 * message for the pupil; one of the two is left empty. The model is only questioned here, never
 * changed.
 */
#include "figure/tools/inputs.h"

#include "figure/engine/lines.h"
#include "figure/tools/names.h"

namespace ktools {

// Choice is included because the rank of a meeting point is picked by a click. Kinds not listed,
// such as Number or Transformation, are answered by typing.
bool TakesClicks(InputKind kind) {
    switch (kind) {
        case InputKind::Point:
        case InputKind::LineLike:
        case InputKind::Circle:
        case InputKind::PupilObject:
        case InputKind::PupilPoint:
        case InputKind::Choice:
            return true;
        default:
            return false;
    }
}

bool TakesPointsOnly(InputKind kind) {
    return kind == InputKind::Point || kind == InputKind::PupilPoint;
}

namespace {

std::string Quoted(std::string_view name) {
    return "« " + std::string(name) + " »";
}

std::string WhatIsWanted(InputKind kind) {
    switch (kind) {
        case InputKind::Point:
            return "Clique sur un point ou tape son nom.";
        case InputKind::LineLike:
            return "Clique sur une droite, une demi-droite ou un segment, ou tape son nom.";
        case InputKind::Circle:
            return "Clique sur un cercle ou tape son nom.";
        case InputKind::Transformation:
            return "Tape le nom d'une transformation déjà créée.";
        case InputKind::PupilPoint:
            return "Clique sur un de tes points ou tape son nom.";
        // Reached for PupilObject, and for whatever kind has no sentence of its own.
        default:
            return "Clique sur un de tes objets ou tape son nom.";
    }
}

}  // namespace

// Accepts a name or explains the refusal. The pupil's own objects follow a separate branch, since
// changing or deleting an object asks for more than using it in a construction. An empty input
// gives the instruction for the step.
Taken TakeObject(const FigureModel& model, InputKind kind, std::string_view raw) {
    std::string name = Trimmed(raw);
    if (name.empty()) return {{}, WhatIsWanted(kind)};
    bool own = kind == InputKind::PupilObject || kind == InputKind::PupilPoint;
    if (own) {
        if (!model.Exists(name) || !model.IsUsable(name)) {
            return {{}, "Il n'y a pas d'objet " + Quoted(name) + " dans la figure."};
        }
        // Tested before ownership, so a protected object is reported as protected even when it is
        // not the pupil's.
        if (model.IsProtected(name) || model.IsLimitedRecall(name)) {
            return {{}, Quoted(name) + " est protégé : tu ne peux pas le changer."};
        }
        if (!model.IsPupilObject(name)) {
            return {{}, Quoted(name) + " n'est pas un de tes objets."};
        }
        if (kind == InputKind::PupilPoint && model.KindOf(name) != ObjectKind::Point) {
            return {{}, Quoted(name) + " n'est pas un point."};
        }
        return {name, {}};
    }
    // A line typed by its two points only ("OA" for the half-line [OA)): the one such
    // line the pupil may use.
    if (kind == InputKind::LineLike && !model.Exists(name)) {
        std::string found;
        for (kfig::Construction form : {kfig::Construction::Segment, kfig::Construction::HalfLine,
                                        kfig::Construction::Line}) {
            const std::string line = kfig::DefinitionName(form, {name});
            if (model.Exists(line) && model.IsUsable(line) && IsLineLike(model.KindOf(line))) {
                // A second match makes the short name ambiguous: with both [OA] and [OA) usable,
                // "OA" is refused and the pupil is asked for the brackets. With only one of them,
                // its full name is returned in place of "OA".
                if (!found.empty())
                    return {{},
                            "Tape le nom de la ligne avec ses crochets : [" + name + "] ou [" +
                                name + ")."};
                found = line;
            }
        }
        // When nothing was found, the typed name goes on to the test below and gets the ordinary
        // answer for an unknown object.
        if (!found.empty()) return {found, {}};
    }
    // Hidden objects and those of forbidden access are neither offered nor accepted by
    // name: the pupil gets the same answer as for a name that does not exist.
    if (!model.Exists(name) || !model.IsUsable(name)) {
        return {{}, "Il n'y a pas d'objet " + Quoted(name) + " que tu peux utiliser."};
    }
    // The name is known to be usable from here on; what is left is whether its kind fits the step.
    // A kind of step without a case below takes whatever usable object was named.
    ObjectKind k = model.KindOf(name);
    switch (kind) {
        case InputKind::Point:
            if (k != ObjectKind::Point) return {{}, Quoted(name) + " n'est pas un point."};
            break;
        case InputKind::LineLike:
            if (!IsLineLike(k)) {
                return {{},
                        Quoted(name) + " n'est ni une droite, ni une demi-droite, ni un segment."};
            }
            break;
        case InputKind::Circle:
            if (k != ObjectKind::Circle) return {{}, Quoted(name) + " n'est pas un cercle."};
            break;
        case InputKind::Transformation:
            if (k != ObjectKind::Transformation) {
                return {{}, Quoted(name) + " n'est pas une transformation."};
            }
            break;
        default:
            break;
    }
    return {name, {}};
}

namespace {

// What pupils write for a number beside the figure language: a degree sign after an
// angle ("75°"), a decimal comma ("2,5").
std::string AsFigureNumber(std::string text) {
    // The degree sign and the similar-looking masculine ordinal sign are both accepted. The sign's
    // own length is used because it takes more than one byte in UTF-8, and the second trim lets
    // "75 °" become "75".
    for (std::string_view sign : {"\u00B0", "\u00BA"}) {
        if (text.size() >= sign.size() &&
            text.compare(text.size() - sign.size(), sign.size(), sign) == 0) {
            text = Trimmed(text.substr(0, text.size() - sign.size()));
        }
    }
    std::size_t comma = text.find(',');
    // Only a single comma is considered; a text with two or more is left as it is for the parser
    // to judge.
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos) {
        bool plain = comma > 0 && comma + 1 < text.size();
        for (std::size_t i = 0; i < text.size() && plain; ++i) {
            char c = text[i];
            // The comma is changed only in a plain decimal: digits on both sides, with a minus
            // allowed in first place. "-2,5" becomes "-2.5", while "2,", ",5" and a text with
            // letters keep their comma.
            plain = i == comma || (c >= '0' && c <= '9') || (i == 0 && c == '-');
        }
        // The loop lets "-,5" through because the minus is in first place, so the character before
        // the comma is tested here as well.
        if (plain && text[comma - 1] != '-') text[comma] = '.';
    }
    return text;
}

}  // namespace

// The accepted text is the rewritten one, so "2,5" comes back as "2.5" and "75°" as "75". It
// remains an expression and is not replaced by its value, so a length such as OA is passed on as
// typed.
Taken TakeNumber(const FigureModel& model, std::string_view raw) {
    std::string text = AsFigureNumber(Trimmed(raw));
    // Tested after the rewriting, so a lone degree sign also gets this message.
    if (text.empty()) return {{}, "Tape un nombre, par exemple 75 ou -135."};
    switch (model.CheckExpression(text)) {
        case ExpressionCheck::Ok:
            return {text, {}};
        case ExpressionCheck::NotANumber:
            return {{}, "Il faut un nombre ici, pas un vecteur."};
        case ExpressionCheck::DoesNotRead:
            break;
    }
    return {{}, Quoted(text) + " ne se lit pas : tape un nombre (75, -135) ou une longueur (OA)."};
}

}  // namespace ktools
