/*
 * Reads the pupil's objects out of the figure text as groups of lines, and moves a figure from one
 * such list of groups to another. History stores a pair of lists for each change; Undo restores
 * the earlier list and Redo the later one. The counter done_ separates the changes in force from
 * those that can be redone, and moves only when the restoration succeeds.
 */
#include "figure/tools/history.h"

#include "figure/engine/lines.h"

namespace ktools {

namespace {

bool Indented(std::string_view line) {
    return !line.empty() && line.front() == ' ';
}

// Whether `line` defines the object `name`: "C image de ...", or, for the objects
// named by their points, "Segment [AB]" and "Demi-droite [OA)".
bool Defines(std::string_view line, std::string_view name) {
    if (Indented(line)) return false;
    // The space after the name is required so that "C" does not match a line that begins with "C'"
    // or "CD".
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ' ') {
        return true;
    }
    if (!name.empty() && name.front() == '[') {
        std::size_t space = line.find(' ');
        return space != std::string_view::npos && line.substr(space + 1) == name;
    }
    return false;
}

std::string JoinGroups(const std::vector<PupilGroup>& groups, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < groups.size(); ++i) {
        if (!out.empty()) out += "\r\n";
        out += groups[i].text;
    }
    return out;
}

}  // namespace

// Returns the groups in the order of names, which must be the order of the figure text. The walk
// stops at the first name whose line does not come next, so the result can be shorter than names.
std::vector<PupilGroup> PupilGroups(std::string_view figure_text,
                                    const std::vector<std::string>& names) {
    std::vector<PupilGroup> out;
    if (names.empty()) return out;
    auto lines = kfig::SplitLines(figure_text);
    // The pupil's objects follow the prepared ones, after the frame and before the key
    // commands; the macros' lines above the frame may begin with the same names.
    std::size_t i = 0;
    // If no line starts with this head, the scan runs to the end and the result is empty.
    const std::string_view frame = kfig::FrameLineHead();
    while (i < lines.size() && lines[i].substr(0, frame.size()) != frame) ++i;
    while (i < lines.size() && !Defines(lines[i], names[0])) ++i;
    for (const std::string& name : names) {
        if (i >= lines.size() || !Defines(lines[i], name)) break;
        PupilGroup group{name, std::string(lines[i])};
        ++i;
        while (i < lines.size() && Indented(lines[i])) {
            group.text += "\r\n";
            group.text += lines[i];
            ++i;
        }
        out.push_back(std::move(group));
    }
    return out;
}

std::vector<PupilGroup> PupilGroups(const FigureModel& model) {
    return PupilGroups(model.FigureText(), model.PupilObjects());
}

bool RestorePupilObjects(FigureModel& model, const std::vector<PupilGroup>& target,
                         std::string* error) {
    std::vector<PupilGroup> current = PupilGroups(model);
    std::size_t shared = 0;
    // Groups count as shared only while name and text are both equal. Going from A, B, C to A, D
    // shares one group: C then B are deleted, and D's lines are applied.
    while (shared < current.size() && shared < target.size() && current[shared] == target[shared]) {
        ++shared;
    }
    // Last first, so that each deletion takes nothing else with it.
    for (std::size_t i = current.size(); i > shared; --i) {
        // An object that is already gone is passed over, since asking to delete it again could
        // fail and stop the restoration.
        if (model.Exists(current[i - 1].name) && !model.Delete(current[i - 1].name, error)) {
            return false;
        }
    }
    std::string rest = JoinGroups(target, shared);
    return rest.empty() || model.Apply(rest, error);
}

void History::Record(std::vector<PupilGroup> before, std::vector<PupilGroup> after) {
    // A change that leaves the pupil's lines as they were is not kept, so it neither adds an empty
    // undo step nor discards what can be redone.
    if (before == after) return;
    // Drops the undone changes: after three changes and two undos, done_ is 1, so the last two go
    // and the new one becomes the second.
    changes_.resize(done_);
    changes_.push_back({std::move(before), std::move(after)});
    done_ = changes_.size();
}

bool History::Undo(FigureModel& model, std::string* error) {
    if (!CanUndo()) return false;
    if (!RestorePupilObjects(model, changes_[done_ - 1].before, error)) return false;
    --done_;
    return true;
}

bool History::Redo(FigureModel& model, std::string* error) {
    if (!CanRedo()) return false;
    // changes_[done_] is the first change not in force, which exists because CanRedo has just been
    // checked.
    if (!RestorePupilObjects(model, changes_[done_].after, error)) return false;
    ++done_;
    return true;
}

void History::Clear() {
    changes_.clear();
    done_ = 0;
}

}  // namespace ktools
