// The constructions table: every definition form of the figure language, declared
// once, with its argument kinds. The reader matches a line against the rows; the
// writer fills a row back in after a rename. Slots in a phrase:
//   %P a point's name          %2 %3 two or three joined point names
//   %* any number (>= 1) of joined point names (a polygon's vertices)
//   %C a circle   %A an arc   %T a transformation   %L a segment, half-line or line
//   %E an expression           %I an integer
#include <array>
#include <charconv>
#include <cstring>

#include "lines.h"
#include "objects.h"
#include "phrases.h"

namespace kfig::detail {
namespace {

// A tool's input: the slot it fills (two inputs fill a "%2" slot, in order) and
// its prompt.
struct ToolInput {
    // Counts the slots of the phrase from 0, not the inputs. The order of asking may differ from
    // the order of writing: TransformationImage asks for slot 1, the transformation, before slot
    // 0, the point.
    int slot = -1;
    // Null marks an unused entry of Row::inputs, and the loops over the inputs skip it.
    const char* prompt = nullptr;
};

struct Row {
    Construction id;
    // Not unique to a row: both translation forms share Kind::Translation, and both "= %E" forms
    // share Kind::NumberExpression. To get back to the phrase, use the row's place, not its kind.
    Kind kind;
    ObjectKind type;
    bool named;  // false: the line has no name word; its name is its bracketed part
    const char* phrase;
    // The pupil's tool that builds the form, if any: its title, its inputs in the
    // order it asks for them, and the prompt for the new name.
    const char* title = nullptr;
    std::array<ToolInput, 4> inputs{};
    // Null for the rows without a tool, and also for the segment and half-line tools, whose name
    // follows from their inputs.
    const char* name_prompt = nullptr;
};

constexpr const char* kNewPoint = "Nom du point à créer :";

// More specific rows before the ones they would otherwise fall into.
constexpr Row kRows[] = {
    {Construction::FreeInteger, Kind::FreeInteger, ObjectKind::Number, true,
     "entier libre de [%I,%I]"},
    {Construction::FreePoint, Kind::FreePoint, ObjectKind::Point, true, "point libre"},
    {Construction::PointOnSegment, Kind::PointOnSegment, ObjectKind::Point, true,
     "point libre sur le segment [%2]"},
    {Construction::PointOnCircle, Kind::PointOnCircle, ObjectKind::Point, true,
     "point libre sur le cercle %C"},
    {Construction::PointOnArc, Kind::PointOnArc, ObjectKind::Point, true,
     "point libre sur l'arc %A"},
    {Construction::FixedPoint, Kind::FixedPoint, ObjectKind::Point, true,
     "point de coordonnées (%E,%E) dans le repère Roxy"},
    {Construction::Rectangle, Kind::Rectangle, ObjectKind::Rectangle, true,
     "cadre de diagonale [%2]"},
    {Construction::Midpoint, Kind::Midpoint, ObjectKind::Point, true, "milieu du segment [%2]"},
    {Construction::Segment,
     Kind::Segment,
     ObjectKind::Segment,
     false,
     "Segment [%2]",
     "Segment défini par ses extrémités",
     {{{0, "Première extrémité :"}, {0, "Deuxième extrémité :"}}}},
    {Construction::HalfLine,
     Kind::HalfLine,
     ObjectKind::HalfLine,
     false,
     "Demi-droite [%2)",
     "Demi-droite définie par son origine et un autre point",
     {{{0, "Origine :"}, {0, "Autre point :"}}}},
    {Construction::Line, Kind::Line, ObjectKind::Line, false, "Droite (%2)"},
    {Construction::Polygon,
     Kind::Polygon,
     ObjectKind::Polygon,
     true,
     "polygone %*",
     "Polygone défini par ses sommets",
     {{{0, "Sommet suivant (ou Entrée pour finir) :"}}},
     "Nom du polygone à créer :"},
    {Construction::CircleRadius, Kind::CircleRadius, ObjectKind::Circle, true,
     "cercle de centre %P et de rayon %E (unité Uoxy)"},
    {Construction::CircleThrough,
     Kind::CircleThrough,
     ObjectKind::Circle,
     true,
     "cercle de centre %P passant par %P",
     "Cercle défini par son centre et un de ses points",
     {{{0, "Centre :"}, {1, "Point du cercle :"}}},
     "Nom du cercle à créer :"},
    {Construction::Arc, Kind::Arc, ObjectKind::Arc, true,
     "arc d'origine %P et d'extrémité %P sur un cercle de centre %P"},
    {Construction::RotationImage,
     Kind::RotationImage,
     ObjectKind::Point,
     true,
     "image de %P par la rotation de centre %P et d'angle %E (degré)",
     "Image d'un point par une rotation",
     {{{0, "Point dont tu veux l'image :"}, {1, "Centre :"}, {2, "Angle (en degrés) :"}}},
     kNewPoint},
    {Construction::PointReflection, Kind::PointReflection, ObjectKind::Point, true,
     "image de %P par la symétrie de centre %P"},
    {Construction::LineReflection, Kind::LineReflection, ObjectKind::Point, true,
     "image de %P par la symétrie d'axe (%2)"},
    {Construction::TranslationInUnits, Kind::Translation, ObjectKind::Point, true,
     "image de %P par la translation de vecteur %E (unité de longueur Uoxy)"},
    {Construction::Translation, Kind::Translation, ObjectKind::Point, true,
     "image de %P par la translation de vecteur %E"},
    {Construction::Similarity, Kind::Similarity, ObjectKind::Point, true,
     "image de %P dans la similitude (centre %P angle %E (degré) rapport %E)"},
    {Construction::Rotation,
     Kind::Rotation,
     ObjectKind::Transformation,
     true,
     "rotation de centre %P et d'angle %E (degré)",
     "Rotation définie par son centre et son angle",
     {{{0, "Centre :"}, {1, "Angle (en degrés) :"}}},
     "Nom de la rotation à créer :"},
    {Construction::TransformationImage,
     Kind::TransformationImage,
     ObjectKind::Point,
     true,
     "image de %P par la transformation %T",
     "Image d'un point par une transformation déjà créée",
     {{{1, "Transformation :"}, {0, "Point dont tu veux l'image :"}}},
     kNewPoint},
    {Construction::OnHalfLine,
     Kind::OnHalfLine,
     ObjectKind::Point,
     true,
     "sur demi-droite [%2), distance à l'origine %E (unité Uoxy)",
     "Point sur une demi-droite, à une distance donnée de son origine",
     {{{0, "Origine de la demi-droite :"},
       {0, "Autre point de la demi-droite :"},
       {1, "Distance à l'origine :"}}},
     kNewPoint},
    {Construction::ParallelProjection, Kind::ParallelProjection, ObjectKind::Point, true,
     "projeté de %P sur (%2) parallèlement à (%2)"},
    {Construction::OrthogonalProjection, Kind::OrthogonalProjection, ObjectKind::Point, true,
     "projeté orthogonal de %P sur (%2)"},
    {Construction::Length, Kind::Length, ObjectKind::Number, true,
     "longueur du segment [%2] (unité de longueur Uoxy)"},
    {Construction::NumberExpressionInUnits, Kind::NumberExpression, ObjectKind::Number, true,
     "= %E (unité de longueur Uoxy)"},
    {Construction::NumberExpression, Kind::NumberExpression, ObjectKind::Number, true, "= %E"},
    {Construction::VectorAngle, Kind::VectorAngle, ObjectKind::Number, true,
     "mesure de l'angle de vecteurs (%E,%E) en degré"},
    {Construction::GeometricAngle, Kind::GeometricAngle, ObjectKind::Number, true,
     "mesure de l'angle géométrique %3 en degré"},
    {Construction::LineCircleIntersection,
     Kind::LineCircleIntersection,
     ObjectKind::Point,
     true,
     "point d'intersection de %L et %C, numéro %I",
     "Point d'intersection d'une droite et d'un cercle",
     {{{0, "Ligne :"}, {1, "Cercle :"}, {2, "Clique près du point d'intersection voulu :"}}},
     kNewPoint},
    {Construction::LineIntersection,
     Kind::LineIntersection,
     ObjectKind::Point,
     true,
     "point d'intersection de %L et %L",
     "Point d'intersection de deux droites",
     {{{0, "Première ligne :"}, {1, "Deuxième ligne :"}}},
     kNewPoint},
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// Construction names the rows by their place.
constexpr bool RowsInOrder() {
    for (int i = 0; i < kRowCount; ++i)
        if (static_cast<int>(kRows[i].id) != i) return false;
    return true;
}
// Write, Describe and DefinitionName index kRows directly with a Construction value, so a row
// added or moved without the same change in the enum would produce the text of another form. The
// check turns that into a build error.
static_assert(RowsInOrder(), "kRows lists the constructions in the order of Construction");

// A piece of a phrase: either a slot with its code letter or a run of literal text. The literal is
// a view into the phrase, which must outlive the token; the phrases of kRows are string literals,
// so theirs do.
struct Token {
    bool slot = false;
    char code = 0;
    std::string_view literal;
};

// Cuts a phrase at its slots: "milieu du segment [%2]" gives the literal "milieu du segment [",
// the slot '2' and the literal "]". A '%' that ends the phrase stays literal text.
std::vector<Token> Tokens(std::string_view phrase) {
    std::vector<Token> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        if (phrase[i] == '%' && i + 1 < phrase.size()) {
            if (i > start) out.push_back({false, 0, phrase.substr(start, i - start)});
            out.push_back({true, phrase[i + 1], {}});
            ++i;
            start = i + 1;
        }
    }
    if (start < phrase.size()) out.push_back({false, 0, phrase.substr(start)});
    return out;
}

// With depth0, a match inside parentheses is passed over. Expression slots need this: in
// "(vec(A,B),vec(A,C))" the comma that separates the two slots is the one after the first
// vec(A,B), not the one inside it.
std::size_t FindLiteral(std::string_view s, std::string_view lit, std::size_t from, bool depth0) {
    return depth0 ? FindAtDepth0(s, lit, from) : s.find(lit, from);
}

// Matches the text against the phrase; the slot texts on success.
bool MatchPhrase(const std::vector<Token>& tokens, std::string_view text,
                 std::vector<std::string_view>& slots) {
    slots.clear();
    std::size_t pos = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.slot) {
            // Most rows fail on their first byte: no comparison of the whole literal.
            if (!t.literal.empty() && (pos >= text.size() || text[pos] != t.literal[0]))
                return false;
            if (text.compare(pos, t.literal.size(), t.literal) != 0) return false;
            pos += t.literal.size();
            continue;
        }
        std::size_t end;
        if (i + 1 == tokens.size()) {
            end = text.size();
        } else {
            // The literal after a slot marks where the slot ends, so a phrase needs literal text
            // between two slots. With two slots side by side one of them would come out empty, and
            // the row would match no line.
            const std::string_view next = tokens[i + 1].literal;
            if (i + 2 == tokens.size()) {
                // The last literal closes the line.
                if (text.size() < pos + next.size() ||
                    text.compare(text.size() - next.size(), next.size(), next) != 0)
                    return false;
                // The last literal is looked for at the end of the line, not at its first
                // occurrence, so the slot before it may contain the same text.
                end = text.size() - next.size();
            } else {
                // The slot stops at the first occurrence of the next literal, and no later one is
                // tried if the rest then fails to match.
                end = FindLiteral(text, next, pos, t.code == 'E');
                if (end == std::string_view::npos) return false;
            }
        }
        // An empty slot is a mismatch, so the rows below may still be tried.
        if (end <= pos) return false;
        slots.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    // Text left over means another form: "point libre" fits the start of "point libre sur le
    // segment [AB]" but stops at 11 characters, so the free point row does not take that line.
    return pos == text.size();
}

// Accepts a whole number with nothing behind it: "3.5" stops from_chars at the point and is
// refused, as is a value too large for long. out is left alone on failure.
bool ReadInteger(std::string_view s, double& out) {
    s = Trim(s);
    long v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || ptr != e) return false;
    out = static_cast<double>(v);
    return true;
}

bool TypeFits(char code, ObjectKind t) {
    switch (code) {
        case 'P':
            return t == ObjectKind::Point;
        case 'C':
            return t == ObjectKind::Circle;
        case 'A':
            return t == ObjectKind::Arc;
        case 'T':
            return t == ObjectKind::Transformation;
        case 'L':
            return IsLineLike(t);
        default:
            return false;
    }
}

const char* KindWord(char code) {
    switch (code) {
        case 'P':
            return "a point";
        case 'C':
            return "a circle";
        case 'A':
            return "an arc";
        case 'T':
            return "a transformation";
        case 'L':
            return "a segment, half-line or line";
        default:
            return "an object";
    }
}

// Turns the slot texts of a matched row into references, expressions and integers, in the order of
// the phrase. The ids from scope index objects directly, so both must describe the same figure. On
// failure out is left half filled, which is why the caller passes a fresh Object for each row.
bool Resolve(const Row& row, const std::vector<Token>& tokens,
             const std::vector<std::string_view>& texts, const NameScope& scope,
             const std::vector<Object>& objects, Object& out, std::string* error) {
    std::size_t k = 0;
    int integers = 0;
    for (const Token& t : tokens) {
        if (!t.slot) continue;
        const std::string_view s = texts[k++];
        // The text is kept for integers and expressions too, so that slots lines up with the slot
        // tokens when WriteConstruction fills the phrase again.
        out.slots.emplace_back(s);
        switch (t.code) {
            case 'P':
            case 'C':
            case 'A':
            case 'T':
            case 'L': {
                const int id = scope.Lookup(s);
                if (id < 0) return Fail(error, "unknown name '" + std::string(s) + "'");
                if (!TypeFits(t.code, objects[id].type))
                    return Fail(error, "'" + std::string(s) + "' is not " + KindWord(t.code));
                out.refs.push_back(id);
                break;
            }
            case '2':
            case '3':
            case '*': {
                auto parts = SplitJoinedNames(s, scope);
                if (!parts) return Fail(error, "cannot split '" + std::string(s) + "' into names");
                // Zero means no fixed count, for "%*", where one point is enough. For "%2", a text
                // that splits into three names is refused with that count in the message.
                const std::size_t want = t.code == '2' ? 2 : t.code == '3' ? 3 : 0;
                if ((want && parts->size() != want) || parts->empty())
                    return Fail(error, "'" + std::string(s) + "' names " +
                                           std::to_string(parts->size()) + " points");
                for (const auto& n : *parts) {
                    const int id = scope.Lookup(n);
                    if (id < 0 || objects[id].type != ObjectKind::Point)
                        return Fail(error, "'" + n + "' is not a point");
                    // The order of the names is kept, and it carries meaning: for "[AB)" the
                    // origin A comes before B.
                    out.refs.push_back(id);
                }
                break;
            }
            case 'E': {
                std::string message;
                auto e = Expression::Parse(s, scope, &message);
                if (!e) return Fail(error, "expression '" + std::string(s) + "': " + message);
                out.exprs.push_back(std::move(*e));
                break;
            }
            case 'I': {
                double v = 0;
                if (!ReadInteger(s, v))
                    return Fail(error, "'" + std::string(s) + "' is not an integer");
                // A free integer has two integer slots: "[1,6]" puts 1 in lo and 6 in hi. In the
                // other rows the integer goes to number.
                if (row.kind == Kind::FreeInteger) {
                    (integers == 0 ? out.lo : out.hi) = v;
                } else {
                    out.number = static_cast<int>(v);
                }
                ++integers;
                break;
            }
            default:
                return Fail(error, "internal: bad slot");
        }
    }
    // Equal bounds pass, leaving a free integer with one possible value.
    if (row.kind == Kind::FreeInteger && out.lo > out.hi)
        return Fail(error, "the bounds of a free integer are reversed");
    if (row.kind == Kind::LineCircleIntersection && out.number != 1 && out.number != 2)
        return Fail(error, "the intersection number must be 1 or 2");
    return true;
}

// Cuts the phrases once, on the first call, and keeps them, since ReadConstruction goes through
// the rows for each line read. Entry i belongs to kRows[i].
const std::vector<std::vector<Token>>& RowTokens() {
    static const std::vector<std::vector<Token>> tokens = [] {
        std::vector<std::vector<Token>> t;
        for (const Row& r : kRows) t.push_back(Tokens(r.phrase));
        return t;
    }();
    return tokens;
}

}  // namespace

// Reads one definition line in two steps: it first separates the name from the phrase, then tries
// the rows of that sort in table order until one both matches and resolves. out is assigned on
// success alone, so a failed line leaves the caller's object as it was.
bool ReadConstruction(std::string_view line, const NameScope& scope,
                      const std::vector<Object>& objects, Object& out, std::string* error) {
    const auto& all_tokens = RowTokens();
    std::string name;
    std::string_view phrase;
    bool named = true;
    // The forms without a name word are known by their head, with the first bracket of the line
    // right behind it. In "Segment [AB]" the head "Segment " has 8 characters and the bracket is
    // at 8, so the name is "[AB]" and the whole line is matched as the phrase.
    const std::size_t bracket = line.find_first_of("[(");
    for (const Row& r : kRows) {
        if (r.named) continue;
        const std::string_view head(r.phrase, std::strcspn(r.phrase, "[("));
        if (line.substr(0, head.size()) == head && bracket == head.size()) {
            named = false;
            name = std::string(line.substr(bracket));
            phrase = line;
        }
    }
    if (named) {
        // Otherwise the name runs to the first blank: "C1 milieu du segment [AB]" gives the name
        // C1 and the phrase "milieu du segment [AB]". A line with no blank, or starting with one,
        // has no name to read.
        const std::size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string_view::npos)
            return Fail(error, "'" + std::string(line) + "' is not a definition line");
        name = std::string(line.substr(0, blank));
        phrase = line.substr(blank + 1);
    }
    std::string first_error;
    std::vector<std::string_view> texts;
    for (int i = 0; i < kRowCount; ++i) {
        const Row& row = kRows[i];
        // Keeps the two sorts apart, because phrase holds the whole line for one and the line
        // without its name for the other.
        if (row.named != named) continue;
        if (!MatchPhrase(all_tokens[i], phrase, texts)) continue;
        Object o;
        o.name = name;
        o.kind = row.kind;
        o.type = row.type;
        o.line = std::string(line);
        o.construction = i;
        std::string message;
        if (!Resolve(row, all_tokens[i], texts, scope, objects, o, &message)) {
            // A row that matches but does not resolve is not the end: a more general row below may
            // accept the line. If none does, the first message is reported, as it comes from the
            // most specific row that matched.
            if (first_error.empty()) first_error = message;
            continue;
        }
        // Sets how many parameters the object has of its own: one for a free integer, starting at
        // its lower bound and so within its range, two for a free point, and one for a point on a
        // segment, circle or arc. The other kinds leave nparam as it is.
        switch (o.kind) {
            case Kind::FreeInteger:
                o.nparam = 1;
                o.param[0] = o.lo;
                break;
            case Kind::FreePoint:
                o.nparam = 2;
                break;
            case Kind::PointOnSegment:
            case Kind::PointOnCircle:
            case Kind::PointOnArc:
                o.nparam = 1;
                break;
            default:
                break;
        }
        // Names inside expressions count as dependencies just like the slot names. Repeats are
        // kept: a point used both as centre and in the angle appears twice in deps.
        for (int id : o.refs) o.deps.push_back(id);
        for (const auto& e : o.exprs)
            for (const auto& n : e.names()) o.deps.push_back(n.id);
        out = std::move(o);
        return true;
    }
    if (!first_error.empty()) return Fail(error, "'" + std::string(line) + "': " + first_error);
    return Fail(error, "'" + std::string(line) + "' is of no known form");
}

// Writes the line from the name and the slot texts alone; refs and exprs play no part, so a change
// must reach slots to show up. An object that belongs to no row keeps its line as it stands. Rows
// without a name word skip the name, which is already in their slots.
std::string WriteConstruction(const Object& o) {
    if (o.construction < 0 || o.construction >= kRowCount) return o.line;
    const Row& row = kRows[o.construction];
    std::string out;
    if (row.named) out = o.name + " ";
    std::size_t k = 0;
    for (const Token& t : RowTokens()[o.construction]) {
        if (!t.slot)
            out += t.literal;
        else if (k < o.slots.size())
            out += o.slots[k++];
    }
    return out;
}

// Replaces the references by their recorded places instead of searching the text, so renaming A
// leaves the A of A00 alone. The objects must still carry the old name when this runs, since each
// reference is compared through its id.
std::string RenameInText(std::string_view text, const Expression& e,
                         const std::vector<Object>& objects, std::string_view from,
                         std::string_view to) {
    std::string out(text);
    const auto& refs = e.names();
    // Goes from the last reference to the first so that a new name of another length does not
    // shift the offsets still to be used. Renaming A to A1 in "dist(A,B)+dist(A,C)" replaces at
    // 15, then at 5; the other way round, the second A would have moved to 16. This relies on
    // names() being in text order.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (it->id >= 0 && it->id < static_cast<int>(objects.size()) &&
            objects[it->id].name == from && it->offset + it->length <= out.size())
            out.replace(it->offset, it->length, to);
    return out;
}

// Compares whole names after splitting: with A and A00 in scope, renaming A to K turns "AA00" into
// "KA00". The scope must still know the old name, or the split fails and the text comes back
// unchanged.
std::string RenameJoined(std::string_view text, const NameScope& scope, std::string_view from,
                         std::string_view to) {
    auto parts = SplitJoinedNames(text, scope);
    if (!parts) return std::string(text);
    std::string out;
    for (const auto& p : *parts) out += p == from ? std::string(to) : p;
    return out;
}

// Gives the line as it will read after the rename, without changing the object. It has to run
// while scope and objects still hold the old name, because splitting joined names and finding
// references in expressions both depend on it.
std::string RenameInConstruction(const Object& o, const NameScope& scope,
                                 const std::vector<Object>& objects, std::string_view from,
                                 std::string_view to) {
    if (o.construction < 0 || o.construction >= kRowCount) return o.line;
    Object copy = o;
    if (copy.name == from) copy.name = std::string(to);
    // Two counters, since exprs has entries for the 'E' slots alone: in a rotation image the angle
    // is slot 2 but expression 0.
    std::size_t k = 0, e = 0;
    for (const Token& t : RowTokens()[o.construction]) {
        if (!t.slot || k >= copy.slots.size()) continue;
        std::string& slot = copy.slots[k++];
        switch (t.code) {
            case 'P':
            case 'C':
            case 'A':
            case 'T':
            case 'L':
                if (slot == from) slot = std::string(to);
                break;
            case '2':
            case '3':
            case '*':
                slot = RenameJoined(slot, scope, from, to);
                break;
            case 'E':
                if (e < o.exprs.size()) slot = RenameInText(slot, o.exprs[e++], objects, from, to);
                break;
            default:
                break;
        }
    }
    return WriteConstruction(copy);
}

std::string_view ConstructionPhrase(int row) {
    return row >= 0 && row < kRowCount ? kRows[row].phrase : std::string_view();
}

// Finds lit outside parentheses, counting depth from `from` and not from the start of s. Looking
// for "," in "vec(A,B),vec(A,C)" passes the comma at 5 and returns 8. A closing parenthesis
// without an opening one is ignored, so depth stays at 0 or above.
std::size_t FindAtDepth0(std::string_view s, std::string_view lit, std::size_t from) {
    int depth = 0;
    for (std::size_t i = from; i + lit.size() <= s.size(); ++i) {
        // Compared before the character is counted, so that a literal which itself contains or
        // starts with a parenthesis, such as " (degré) rapport ", can still be found.
        if (depth == 0 && s.compare(i, lit.size(), lit) == 0) return i;
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && depth > 0) --depth;
    }
    return std::string_view::npos;
}

namespace {

// Tells what one input must be, which is not the same as what the slot holds: "%2" and "%3" are
// filled point by point, so their inputs are single points, whereas "%*" takes its points as one
// input.
InputSlot SlotOf(char code) {
    switch (code) {
        case 'P':
        case '2':
        case '3':
            return InputSlot::Point;
        case '*':
            return InputSlot::Points;
        case 'L':
            return InputSlot::LineLike;
        case 'C':
            return InputSlot::Circle;
        case 'A':
            return InputSlot::Arc;
        case 'T':
            return InputSlot::Transformation;
        case 'I':
            return InputSlot::Integer;
        default:
            return InputSlot::Number;
    }
}

bool HasTool(const Row& row) {
    return row.inputs[0].prompt != nullptr;
}

// The slot each input fills: the tool's order, or else one input per point of a
// slot ("%2" takes two), in the phrase's order.
std::vector<int> InputSlots(const Row& row) {
    std::vector<int> out;
    // The slots come in the order the tool asks: 0, 0, 1 for the point on a half-line, whose first
    // two inputs share the "%2" slot, and 1, 0 for the image by a transformation.
    if (HasTool(row)) {
        for (const ToolInput& in : row.inputs)
            if (in.prompt) out.push_back(in.slot);
        return out;
    }
    int k = 0;
    for (const Token& t : Tokens(row.phrase)) {
        if (!t.slot) continue;
        // The parallel projection, with "%P", "%2" and "%2", gives 0, 1, 1, 2, 2: five inputs for
        // three slots.
        const int n = t.code == '2' ? 2 : t.code == '3' ? 3 : 1;
        for (int i = 0; i < n; ++i) out.push_back(k);
        ++k;
    }
    return out;
}

// The line from the inputs; with `head`, it stops after the last input given.
std::string Write(Construction form, std::string_view name, const std::vector<std::string>& inputs,
                  bool head) {
    const Row& row = kRows[static_cast<int>(form)];
    const std::vector<int> slots = InputSlots(row);
    std::string out;
    if (row.named) {
        out = std::string(name);
        out += ' ';
    }
    int k = 0;
    const auto& tokens = RowTokens()[static_cast<std::size_t>(form)];
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (!tokens[t].slot) {
            if (head) {
                // Only up to the last slot given.
                bool later = false;
                // A literal is written only if a given input fills the slot behind it or a later
                // one. For a circle through a point with just the centre O given, the head is "C
                // cercle de centre O", without " passant par ". With no inputs, a named form gives
                // its name and a blank.
                for (std::size_t i = 0; i < slots.size() && i < inputs.size(); ++i)
                    if (slots[i] >= k) later = true;
                if (!later) break;
            }
            out += tokens[t].literal;
            continue;
        }
        // Inputs for the same slot are joined in the order given, so A and B become "AB" in
        // "[%2]". Inputs beyond the row's slot list are ignored: "%*" has one entry there, so the
        // vertices of a polygon must arrive already joined in one string.
        for (std::size_t i = 0; i < slots.size() && i < inputs.size(); ++i)
            if (slots[i] == k) out += inputs[i];
        ++k;
    }
    return out;
}

}  // namespace

}  // namespace kfig::detail

namespace kfig {

using detail::kRows;

// Lists the inputs in the order InputSlots uses, so that a caller can collect them by this
// description and hand them to Definition unchanged.
ConstructionInfo Describe(Construction form) {
    const detail::Row& row = kRows[static_cast<int>(form)];
    ConstructionInfo info;
    info.phrase = row.phrase;
    info.named = row.named;
    if (row.title) info.title = row.title;
    if (row.name_prompt) info.name_prompt = row.name_prompt;
    std::vector<char> codes;
    // Leaves the code of slot k at codes[k], the numbering that ToolInput::slot and InputSlots
    // use.
    for (const auto& t : detail::Tokens(row.phrase))
        if (t.slot) codes.push_back(t.code);
    if (detail::HasTool(row)) {
        for (const detail::ToolInput& in : row.inputs)
            if (in.prompt)
                info.inputs.push_back(
                    {detail::SlotOf(codes[static_cast<std::size_t>(in.slot)]), in.prompt});
    } else {
        // Without a tool there are no prompts, so the inputs follow the phrase and their prompt is
        // empty.
        for (int slot : detail::InputSlots(row))
            info.inputs.push_back({detail::SlotOf(codes[static_cast<std::size_t>(slot)]), {}});
    }
    return info;
}

// Does not check the inputs: a missing one leaves its slot empty, and the line is then refused
// when ReadConstruction reads it.
std::string Definition(Construction form, std::string_view name,
                       const std::vector<std::string>& inputs) {
    return detail::Write(form, name, inputs, false);
}

std::string DefinitionHead(Construction form, std::string_view name,
                           const std::vector<std::string>& inputs) {
    return detail::Write(form, name, inputs, true);
}

// Gives the name that the inputs determine, for the forms without a name word: A and B for a
// segment make "Segment [AB]", hence "[AB]", the same name ReadConstruction takes from that line.
// Named forms return an empty string, since their name is the user's choice.
std::string DefinitionName(Construction form, const std::vector<std::string>& inputs) {
    const detail::Row& row = kRows[static_cast<int>(form)];
    const std::string line = detail::Write(form, {}, inputs, false);
    if (row.named) return {};
    // The bracket's place is measured in the phrase but used in the line; this works because the
    // text before it is literal and therefore the same in both.
    return line.substr(std::strcspn(row.phrase, "[("));
}

}  // namespace kfig
