// Reading a whole figure text, and one definition line, into the figure's data.
// The layout of the text (which groups stand where, and the empty lines between
// them) is kept, so that the writer gives the text back in the same layout.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "numbers.h"
#include "objects.h"

namespace kfig::detail {
namespace {

constexpr std::string_view kHeader = "Figure GP0";
constexpr std::string_view kEnd = "Fin de la figure";
constexpr std::string_view kComment = "Commentaire";
constexpr std::string_view kFramePrefix = "Position de Roxy: ";
constexpr std::string_view kRoxyAttributes = "Objet dessinable Roxy, particularités: ";
constexpr std::string_view kParameters = "   Objet libre ";
constexpr std::string_view kAttributes = "   Objet dessinable ";
constexpr std::string_view kAttributesMid = ", particularités: ";
constexpr std::string_view kKeyNumbers = "   Paramètres pour ";
constexpr std::string_view kMacroOpen = "Début de [";
constexpr std::string_view kMacroClose = "Fin de [";
constexpr std::size_t kMaxDefinitionLine = 1000;

bool StartsWith(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::vector<std::string_view> SplitList(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

struct ClosingHead {
    std::string_view head;
    Closing kind;
    bool exact;  // the whole line
};
constexpr ClosingHead kClosingHeads[] = {
    {"Dessins limités au cadre ", Closing::Clip, false},
    {"Angles en degrés par défaut", Closing::Degrees, true},
    {"Changement de cadrage interdit", Closing::FramingLocked, true},
    {"Objets protégés: ", Closing::Protected, false},
    {"Objets protégés à rappel limité: ", Closing::LimitedRecall, false},
    {"Objets d'accès interdit: ", Closing::Forbidden, false},
    {"Le point ", Closing::Stick, false},
    {"A la place de ", Closing::DisplayName, false},
    {"Options interdites: ", Closing::Options, false},
};

// The key command's name and key when `line` is a key command line.
bool IsKeyLine(std::string_view line, std::string_view& name, char& key) {
    const std::size_t at = line.find(" (touche ");
    if (at == 0 || at == std::string_view::npos) return false;
    name = line.substr(0, at);
    if (name.find(' ') != std::string_view::npos) return false;
    const std::size_t k = at + 9;
    if (k + 1 >= line.size() || line[k + 1] != ')') return false;
    key = line[k];
    return true;
}

bool ReadClosingLine(std::string_view line, ClosingLine& out, std::string* error) {
    for (const auto& h : kClosingHeads) {
        if (h.exact ? line != h.head : !StartsWith(line, h.head)) continue;
        out = ClosingLine{};
        out.kind = h.kind;
        out.text = std::string(line);
        const std::string_view rest = line.substr(h.head.size());
        switch (h.kind) {
            case Closing::Clip: {
                const std::size_t colon = rest.find(": ");
                if (colon == std::string_view::npos || colon == 0)
                    return Fail(error, "bad clipping line '" + std::string(line) + "'");
                out.subject = std::string(rest.substr(0, colon));
                for (auto item : SplitList(rest.substr(colon + 2), ", "))
                    out.items.emplace_back(item);
                break;
            }
            case Closing::Protected:
            case Closing::LimitedRecall:
            case Closing::Forbidden:
                for (auto item : SplitList(rest, ", ")) out.items.emplace_back(item);
                break;
            case Closing::Options:
                for (auto item : SplitList(rest, ",")) out.items.emplace_back(item);
                break;
            case Closing::Stick: {
                constexpr std::string_view mid = " doit coller au point ";
                const std::size_t at = rest.find(mid);
                if (at == std::string_view::npos || at == 0 || at + mid.size() >= rest.size())
                    return Fail(error, "bad sticking line '" + std::string(line) + "'");
                out.subject = std::string(rest.substr(0, at));
                out.target = std::string(rest.substr(at + mid.size()));
                break;
            }
            case Closing::DisplayName: {
                constexpr std::string_view mid = ", afficher: ";
                const std::size_t at = rest.find(mid);
                if (at == std::string_view::npos || at == 0)
                    return Fail(error, "bad display-name line '" + std::string(line) + "'");
                out.subject = std::string(rest.substr(0, at));
                out.target = std::string(rest.substr(at + mid.size()));
                break;
            }
            default:
                break;
        }
        return true;
    }
    return false;
}

bool ReadKeyCommand(const FigureData& d, std::string_view line, std::string_view name, char key,
                    KeyCommand& out, std::string* error) {
    if (line.size() > kMaxDefinitionLine) return Fail(error, "key command line too long");
    out = KeyCommand{};
    out.name = std::string(name);
    out.key = key;
    out.line = std::string(line);
    constexpr std::string_view assign = "valeur(s) de ";
    constexpr std::string_view assign_mid = " affectée(s) à ";
    constexpr std::string_view recall = "position mémorisée de ";
    const FigureScope scope(d);
    if (line.size() < name.size() + 12 || line[name.size() + 11] != ' ')
        return Fail(error, "bad key command '" + std::string(line) + "'");
    const std::string_view rest = line.substr(name.size() + 12);  // after " (touche K) "
    if (StartsWith(rest, assign)) {
        const std::size_t at = rest.rfind(assign_mid);
        if (at == std::string_view::npos || at < assign.size())
            return Fail(error, "bad key command '" + std::string(line) + "'");
        const std::string_view target = rest.substr(at + assign_mid.size());
        out.target = d.Find(target);
        if (out.target < 0)
            return Fail(error, "key command '" + out.name + "': unknown name '" +
                                   std::string(target) + "'");
        std::string message;
        out.expr =
            Expression::Parse(rest.substr(assign.size(), at - assign.size()), scope, &message);
        if (!out.expr) return Fail(error, "key command '" + out.name + "': " + message);
        return true;
    }
    if (StartsWith(rest, recall)) {
        out.recall = true;
        for (auto item : SplitList(rest.substr(recall.size()), ", ")) {
            const int id = d.Find(item);
            if (id < 0)
                return Fail(error, "key command '" + out.name + "': unknown name '" +
                                       std::string(item) + "'");
            out.recall_names.emplace_back(item);
            out.recall_ids.push_back(id);
        }
        return true;
    }
    return Fail(error, "key command '" + out.name + "' of no known form");
}

}  // namespace

bool ReadParameters(FigureData& d, std::string_view line, std::string* error) {
    const std::string_view rest = line.substr(kParameters.size());
    std::size_t at = rest.find(", paramètres: ");
    std::size_t skip = 14;
    bool plural = true;
    if (at == std::string_view::npos) {
        at = rest.find(", paramètre: ");
        skip = 13;
        plural = false;
    }
    if (at == std::string_view::npos)
        return Fail(error, "bad parameter line '" + std::string(line) + "'");
    const std::string_view name = rest.substr(0, at);
    const int id = d.Find(name);
    if (id < 0) return Fail(error, "parameter line of unknown object '" + std::string(name) + "'");
    Object& o = d.objects[id];
    if (o.nparam == 0) return Fail(error, "'" + std::string(name) + "' is not a free object");
    const auto values = SplitList(rest.substr(at + skip), ", ");
    if (static_cast<int>(values.size()) != o.nparam || plural != (o.nparam == 2))
        return Fail(error, "'" + std::string(name) + "' takes " + std::to_string(o.nparam) +
                               " parameter(s)");
    double v[2] = {0, 0};
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!ReadNumber(values[i], v[i]))
            return Fail(error, "bad number '" + std::string(values[i]) + "'");
    if (o.kind == Kind::FreeInteger) v[0] = std::round(std::clamp(v[0], o.lo, o.hi));
    o.param[0] = v[0];
    o.param[1] = v[1];
    return true;
}

bool ReadAttributeLine(FigureData& d, std::string_view line, std::string* error) {
    std::string_view rest;
    int id;
    if (StartsWith(line, kRoxyAttributes)) {
        id = d.roxy;
        rest = line.substr(kRoxyAttributes.size());
    } else {
        const std::string_view body = line.substr(kAttributes.size());
        const std::size_t at = body.find(kAttributesMid);
        if (at == std::string_view::npos)
            return Fail(error, "bad attribute line '" + std::string(line) + "'");
        const std::string_view name = body.substr(0, at);
        id = d.Find(name);
        if (id < 0)
            return Fail(error, "attribute line of unknown object '" + std::string(name) + "'");
        rest = body.substr(at + kAttributesMid.size());
    }
    std::vector<std::string> words;
    Style style;
    if (!ReadAttributes(rest, words, style, error)) return false;
    Object& o = d.objects[id];
    o.has_attributes = true;
    o.words = std::move(words);
    o.style = style;
    return true;
}

namespace {

// Resolves what the closing lines name, once every object is known.
bool ResolveClosing(FigureData& d, std::string* error) {
    d.sticks.clear();
    d.frame.framing_locked = false;
    for (const auto& c : d.closing) {
        if (c.kind == Closing::FramingLocked) d.frame.framing_locked = true;
        if (c.kind != Closing::Stick) continue;
        const int p = d.Find(c.subject), t = d.Find(c.target);
        if (p < 0 || t < 0 || d.objects[p].type != Type::Point || d.objects[t].type != Type::Point)
            return Fail(error, "sticking line names no points: '" + c.text + "'");
        if (!IsFreePointKind(d.objects[p].kind) || d.objects[p].inner)
            return Fail(error, "'" + c.subject + "' cannot stick: it is not a free point");
        d.sticks.push_back({p, t});
    }
    return true;
}

}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ReadNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    return ReadDouble(text, out, NumberForm::Fixed);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view l = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.push_back(l);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

void AddPredefined(FigureData& d) {
    auto add = [&](const char* name, Type type) -> Object& {
        Object o;
        o.name = name;
        o.kind = Kind::Predefined;
        o.type = type;
        o.ok = true;
        d.objects.push_back(std::move(o));
        d.names.emplace(name, static_cast<int>(d.objects.size() - 1));
        return d.objects.back();
    };
    add("Roxy", Type::None);
    d.roxy = static_cast<int>(d.objects.size() - 1);
    add("Uoxy", Type::Number).value = Value::Number(1);
    Object& origin = add("o", Type::Point);
    origin.p = {0, 0};
    origin.value = Value::Vector(0, 0);
    Object& ox = add("ox", Type::Line);
    ox.p = {0, 0};
    ox.q = {1, 0};
    Object& oy = add("oy", Type::Line);
    oy.p = {0, 0};
    oy.q = {0, 1};
    add("vec(i)", Type::Number).value = Value::Vector(1, 0);
    add("vec(j)", Type::Number).value = Value::Vector(0, 1);
    add("time", Type::Number).value = Value::Number(0);
}

bool AddDefinitionLine(FigureData& d, std::string_view line, bool pupil, std::string* error) {
    // Joined names split in quadratic time: a line far longer than any figure's
    // is refused before it is read.
    if (line.size() > kMaxDefinitionLine)
        return Fail(error, "a definition line has at most " + std::to_string(kMaxDefinitionLine) +
                               " characters");
    Object o;
    std::string message;
    const FigureScope scope(d);
    const std::size_t before = d.objects.size();
    if (ReadConstruction(line, scope, d.objects, o, &message)) {
        if (d.Find(o.name) >= 0 || d.HasKey(o.name))
            return Fail(error, "the name '" + o.name + "' is already used");
        o.pupil = pupil;
        d.objects.push_back(std::move(o));
    } else {
        const std::size_t blank = line.find(' ');
        const std::string_view name = line.substr(0, blank);
        std::string macro_message;
        const int r = ReadMacroInstance(d, line, &macro_message);
        if (r < 0) return Fail(error, message);
        if (r == 0) return Fail(error, macro_message);
        if (d.Find(name) >= 0 || d.HasKey(name)) {
            d.objects.resize(before);
            return Fail(error, "the name '" + std::string(name) + "' is already used");
        }
        for (std::size_t i = before; i < d.objects.size(); ++i) d.objects[i].pupil = pupil;
    }
    d.names.emplace(d.objects.back().name, static_cast<int>(d.objects.size() - 1));
    for (std::size_t i = before; i < d.objects.size(); ++i) EvaluateObject(d, static_cast<int>(i));
    return true;
}

bool ReadFigureText(std::string_view text, FigureData& out, std::string* error) {
    FigureData d;
    AddPredefined(d);
    const auto lines = SplitLines(text);
    if (lines.empty() || lines[0] != kHeader)
        return Fail(error, "a figure text begins with \"Figure GP0\"");
    enum class Phase { Head, Objects, Keys, Closing, Comment, Done };
    Phase phase = Phase::Head;
    bool have_frame = false, have_objects = false;
    int pending_blanks = 0;
    auto push_line = [&](std::string_view l) {
        Entry e;
        e.type = Entry::Type::Line;
        e.text = std::string(l);
        d.layout.push_back(std::move(e));
    };
    auto push = [&](Entry::Type t, int index = -1) {
        Entry e;
        e.type = t;
        e.index = index;
        d.layout.push_back(std::move(e));
    };
    auto flush_blanks = [&] {
        for (; pending_blanks > 0; --pending_blanks) push(Entry::Type::Blank);
    };
    // Leaving the objects: their group stands before the empty lines that end it.
    auto close_objects = [&] {
        if (phase == Phase::Head || phase == Phase::Objects) {
            if (!have_objects) {
                push(Entry::Type::Objects);
                have_objects = true;
            }
            flush_blanks();
        }
    };
    push_line(lines[0]);
    std::size_t i = 1;
    for (; i < lines.size() && phase != Phase::Done; ++i) {
        const std::string_view l = lines[i];
        const std::string where = " (line " + std::to_string(i + 1) + ")";
        if (phase == Phase::Comment) {
            if (l == kEnd) {
                push(Entry::Type::End);
                phase = Phase::Done;
            } else if (l.empty()) {
                push(Entry::Type::Blank);
            } else {
                push_line(l);
            }
            continue;
        }
        if (l.empty()) {
            if (phase == Phase::Objects || (phase == Phase::Head && have_frame))
                ++pending_blanks;
            else
                push(Entry::Type::Blank);
            continue;
        }
        if (phase == Phase::Head && !have_frame) {
            if (StartsWith(l, kMacroOpen)) {
                const std::string close =
                    std::string(kMacroClose) + std::string(l.substr(kMacroOpen.size()));
                std::vector<std::string_view> block;
                std::size_t j = i;
                for (; j < lines.size(); ++j) {
                    block.push_back(lines[j]);
                    if (j > i && lines[j] == close) break;
                }
                if (j == lines.size()) return Fail(error, "macro block not closed" + where);
                Macro m;
                if (!ReadMacroBlock(block, m, error)) return false;
                d.macros.push_back(std::move(m));
                push(Entry::Type::Macro, static_cast<int>(d.macros.size() - 1));
                i = j;
                continue;
            }
            if (StartsWith(l, kFramePrefix)) {
                const auto parts = SplitList(l.substr(kFramePrefix.size()), ", ");
                if (parts.size() != 3 || !StartsWith(parts[0], "Xmin: ") ||
                    !StartsWith(parts[1], "Xmax: ") || !StartsWith(parts[2], "Ymax: ") ||
                    !ReadNumber(parts[0].substr(6), d.frame.xmin) ||
                    !ReadNumber(parts[1].substr(6), d.frame.xmax) ||
                    !ReadNumber(parts[2].substr(6), d.frame.ymax))
                    return Fail(error, "bad frame line" + where);
                push(Entry::Type::Frame);
                continue;
            }
            if (StartsWith(l, kRoxyAttributes)) {
                if (!ReadAttributeLine(d, l, error)) return false;
                push(Entry::Type::RoxyAttributes);
                have_frame = true;
                continue;
            }
            push_line(l);
            continue;
        }
        std::string_view key_name;
        char key = 0;
        if (l == kEnd || l == kComment) {
            close_objects();
            if (l == kEnd) {
                push(Entry::Type::End);
                phase = Phase::Done;
            } else {
                push_line(l);
                phase = Phase::Comment;
            }
            continue;
        }
        if (IsKeyLine(l, key_name, key)) {
            if (phase == Phase::Closing)
                return Fail(error, "key command after the closing lines" + where);
            close_objects();
            if (phase != Phase::Keys) push(Entry::Type::Keys);
            phase = Phase::Keys;
            KeyCommand k;
            k.name = std::string(key_name);
            k.key = key;
            k.line = std::string(l);
            d.keys.push_back(std::move(k));
            continue;
        }
        if (StartsWith(l, kKeyNumbers)) {
            if (phase != Phase::Keys || d.keys.empty())
                return Fail(error, "key parameters out of place" + where);
            KeyCommand& k = d.keys.back();
            const std::string head = std::string(kKeyNumbers) + k.name + ": ";
            if (!StartsWith(l, head) || k.has_numbers)
                return Fail(error, "bad key parameters" + where);
            k.has_numbers = true;
            for (auto n : SplitList(l.substr(head.size()), " ")) {
                double v;
                if (!ReadNumber(n, v))
                    return Fail(error, "bad number '" + std::string(n) + "'" + where);
                k.numbers.push_back(v);
            }
            continue;
        }
        ClosingLine c;
        std::string closing_error;
        if (ReadClosingLine(l, c, &closing_error)) {
            close_objects();
            phase = Phase::Closing;
            d.closing.push_back(std::move(c));
            push(Entry::Type::Closing, static_cast<int>(d.closing.size() - 1));
            continue;
        }
        // A line that begins like a closing line but is none may be an object
        // ("Le point libre" names a point "Le").
        if (phase != Phase::Head && phase != Phase::Objects)
            return Fail(error, (closing_error.empty() ? "unexpected line '" + std::string(l) + "'" : closing_error) +
                                   where);
        if (StartsWith(l, kParameters)) {
            if (!ReadParameters(d, l, error)) return false;
            continue;
        }
        if (StartsWith(l, kAttributes)) {
            if (!ReadAttributeLine(d, l, error)) return false;
            continue;
        }
        if (!have_objects) {
            flush_blanks();
            push(Entry::Type::Objects);
            have_objects = true;
        }
        if (pending_blanks > 0 && d.objects.size() > 8) {
            d.objects.back().blank_lines_after += pending_blanks;
            pending_blanks = 0;
        }
        phase = Phase::Objects;
        std::string message;
        if (!AddDefinitionLine(d, l, false, &message)) return Fail(error, message + where);
    }
    if (phase != Phase::Done) return Fail(error, "a figure text ends with \"Fin de la figure\"");
    for (; i < lines.size(); ++i)
        if (!lines[i].empty()) return Fail(error, "text after \"Fin de la figure\"");
    for (auto& k : d.keys) {
        KeyCommand resolved;
        if (!ReadKeyCommand(d, k.line, k.name, k.key, resolved, error)) return false;
        resolved.has_numbers = k.has_numbers;
        resolved.numbers = std::move(k.numbers);
        k = std::move(resolved);
    }
    if (!ResolveClosing(d, error)) return false;
    UpdateAll(d);
    out = std::move(d);
    return true;
}

bool ReadClosing(std::string_view line, ClosingLine& out, std::string* error) {
    return ReadClosingLine(line, out, error);
}
bool ResolveClosingLines(FigureData& d, std::string* error) {
    return ResolveClosing(d, error);
}

}  // namespace kfig::detail
