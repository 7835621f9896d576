// A line and a circle meet twice: the pupil picks the point meant by clicking near
// it, or types the number drawn beside it (the places offered, numbered from 1). The
// choice is written as the rank of the point along the line's direction (from its
// first point to its second), which the figure keeps while the points move.
#include <cmath>

#include "figure/tools/definitions.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

struct Meeting {
    kfig::Vec2 point;
    int rank;  // 1 or 2, along the line's direction
};

std::vector<Meeting> MeetingPoints(const FigureModel& model, const std::string& line,
                                   const std::string& circle) {
    auto l = model.LineOf(line);
    auto c = model.CircleOf(circle);
    if (!l || !c) return {};
    double dx = l->second.x - l->first.x, dy = l->second.y - l->first.y;
    double fx = l->first.x - c->center.x, fy = l->first.y - c->center.y;
    double a = dx * dx + dy * dy;
    double b = 2 * (dx * fx + dy * fy);
    double cc = fx * fx + fy * fy - c->radius * c->radius;
    double disc = b * b - 4 * a * cc;
    if (!(a > 1e-18) || !(disc >= 0)) return {};
    double root = std::sqrt(disc);
    double t[2] = {(-b - root) / (2 * a), (-b + root) / (2 * a)};
    ObjectKind kind = model.KindOf(line);
    std::vector<Meeting> out;
    for (int i = 0; i < 2; ++i) {
        // Only the places on the object itself are offered.
        if (kind == ObjectKind::Segment && (t[i] < -1e-9 || t[i] > 1 + 1e-9)) continue;
        if (kind == ObjectKind::HalfLine && t[i] < -1e-9) continue;
        out.push_back({{l->first.x + t[i] * dx, l->first.y + t[i] * dy}, i + 1});
    }
    return out;
}

class CircleLineIntersectionTool : public StepTool {
  public:
    explicit CircleLineIntersectionTool(FigureModel& model)
        : StepTool(model, TitleOf(kForm), StepsOf(kForm)) {}

    std::vector<std::string> HelpLines() const override {
        return {"Une droite et un cercle se coupent en deux points : choisis celui que tu veux."};
    }

    std::vector<kfig::Vec2> Candidates() const override {
        if (step() != 2) return {};
        std::vector<kfig::Vec2> out;
        for (const Meeting& m : MeetingPoints(model_, values()[0], values()[1])) {
            out.push_back(m.point);
        }
        return out;
    }

    std::vector<kfig::Vec2> Marks() const override {
        if (step() < 3) return {};
        if (auto m = Offered(values()[2])) return {m->point};
        return {};
    }

  private:
    // The place offered under `number`, the number drawn beside it.
    std::optional<Meeting> Offered(const std::string& number) const {
        const auto meetings = MeetingPoints(model_, values()[0], values()[1]);
        for (std::size_t i = 0; i < meetings.size(); ++i) {
            if (std::to_string(i + 1) == number) return meetings[i];
        }
        return std::nullopt;
    }

  protected:
    std::optional<std::string> Check(std::size_t step, const std::string& value) const override {
        if (step == 1 && MeetingPoints(model_, values()[0], value).empty()) {
            return values()[0] + " et " + value + " ne se coupent pas.";
        }
        if (step == 2 && !Offered(value)) return "Ce point n'est pas sur " + values()[0] + ".";
        return std::nullopt;
    }

    std::optional<std::string> ChoiceAt(kfig::Vec2 at) const override {
        auto meetings = MeetingPoints(model_, values()[0], values()[1]);
        std::size_t best = meetings.size();
        double best_d = 0;
        for (std::size_t i = 0; i < meetings.size(); ++i) {
            double d = std::hypot(meetings[i].point.x - at.x, meetings[i].point.y - at.y);
            if (best == meetings.size() || d < best_d) best = i, best_d = d;
        }
        if (best == meetings.size()) return std::nullopt;
        return std::to_string(best + 1);
    }

    Command Build() const override {
        auto v = values();
        if (const auto m = Offered(v[2])) v[2] = std::to_string(m->rank);
        return DefinitionCommand(kForm, std::move(v));
    }

  private:
    static constexpr kfig::Construction kForm = kfig::Construction::LineCircleIntersection;
};

}  // namespace

std::unique_ptr<Tool> MakeCircleLineIntersectionTool(FigureModel& model) {
    return std::make_unique<CircleLineIntersectionTool>(model);
}

}  // namespace ktools
