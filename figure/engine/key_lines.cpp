// Key command lines: "CmA (touche A) valeur(s) de E affectée(s) à N" and
// "CmR (touche R) position mémorisée de X, Y".
#include "objects.h"
#include "phrases.h"

namespace kfig::detail {

namespace {
// Longest line ReadKeyCommand takes, in bytes: 1000 passes, 1001 is refused before `out` is
// touched.
constexpr std::size_t kMaxKeyLine = 1000;
}

// `name` becomes a view into `line` and lives no longer than the text behind it. Use the outputs
// after a true result: `name` is already set when a blank in it or a missing ')' makes the line
// fail.
bool IsKeyLine(std::string_view line, std::string_view& name, char& key) {
    const std::size_t at = line.find(phrase::kKey);
    if (at == 0 || at == std::string_view::npos) return false;
    name = line.substr(0, at);
    if (name.find(' ') != std::string_view::npos) return false;
    // In "CmA (touche A) ..." the phrase starts at 3 and is 9 long, so k is 12: the key is
    // line[12], and line[13] must be ')'.
    const std::size_t k = at + phrase::kKey.size();
    if (k + 1 >= line.size() || line[k + 1] != ')') return false;
    key = line[k];
    return true;
}

bool ReadKeyCommand(const FigureData& d, std::string_view line, std::string_view name, char key,
                    KeyCommand& out, std::string* error) {
    if (line.size() > kMaxKeyLine) return Fail(error, "key command line too long");
    out = KeyCommand{};
    out.name = std::string(name);
    out.key = key;
    out.line = std::string(line);
    constexpr std::string_view assign = phrase::kKeyAssign;
    constexpr std::string_view assign_mid = phrase::kKeyAssignMid;
    constexpr std::string_view recall = phrase::kKeyRecall;
    // What follows " (touche K) ".
    const std::size_t head = name.size() + phrase::kKey.size() + 3;
    const FigureScope scope(d);
    // `head` counts the key, ')' and a blank after name and phrase: 3 + 9 + 3 = 15 for "CmA". The
    // length is tested first so that line[14] exists.
    if (line.size() < head || line[head - 1] != ' ')
        return Fail(error, "bad key command '" + std::string(line) + "'");
    const std::string_view rest = line.substr(head);
    if (StartsWith(rest, assign)) {
        // The last occurrence splits, so what follows it is the target. A hit inside the opening
        // phrase is refused, else the expression's length below would wrap round.
        const std::size_t at = rest.rfind(assign_mid);
        if (at == std::string_view::npos || at < assign.size())
            return Fail(error, "bad key command '" + std::string(line) + "'");
        const std::string_view target = rest.substr(at + assign_mid.size());
        // Any object passes here; Assign in keys.cpp writes to a free integer and leaves other
        // kinds alone.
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
        // Order and repeats are kept, because Recall walks these ids and takes the remembered
        // numbers in the same order.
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

}  // namespace kfig::detail
