#pragma once
// Undo and redo of the pupil's changes. Each change is kept as the pupil's objects'
// lines before and after it; undoing brings the pupil's objects back to the lines
// before, and touches nothing else: the prepared objects, the places of the points and
// the lines the program sent stay as they are.
#include <string>
#include <string_view>
#include <vector>

#include "figure/tools/figure_model.h"

namespace ktools {

// One of the pupil's objects as the figure text writes it: its definition line and the
// lines under it, joined by CR LF.
struct PupilGroup {
    std::string name;
    std::string text;
    bool operator==(const PupilGroup&) const = default;
};

// The pupil's objects `names` (in the order built) found in a figure text.
std::vector<PupilGroup> PupilGroups(std::string_view figure_text,
                                    const std::vector<std::string>& names);
std::vector<PupilGroup> PupilGroups(const FigureModel& model);

// Brings the pupil's objects to `target`: removes those after the part they share,
// then applies the remaining lines of the target.
bool RestorePupilObjects(FigureModel& model, const std::vector<PupilGroup>& target,
                         std::string* error);

class History {
  public:
    void Record(std::vector<PupilGroup> before, std::vector<PupilGroup> after);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < changes_.size(); }
    bool Undo(FigureModel& model, std::string* error);
    bool Redo(FigureModel& model, std::string* error);
    void Clear();

  private:
    struct Change {
        std::vector<PupilGroup> before, after;
    };
    std::vector<Change> changes_;
    std::size_t done_ = 0;  // changes_[0, done_) are applied
};

}  // namespace ktools
