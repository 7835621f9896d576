// Moving a free point by hand, its sticking rule honoured.
#include <algorithm>

#include "objects.h"

namespace kfig::detail {
namespace {

int StickOf(const FigureData& d, int id) {
    for (std::size_t i = 0; i < d.sticks.size(); ++i)
        if (d.sticks[i].point == id) return static_cast<int>(i);
    return -1;
}

// Whether object `a` is computed, directly or not, from object `b`.
bool DependsOn(const FigureData& d, int a, int b) {
    if (a <= b) return false;
    std::vector<char> mark(d.objects.size(), 0);
    mark[b] = 1;
    for (int i = b + 1; i <= a; ++i)
        for (int dep : d.objects[i].deps)
            if (dep >= 0 && mark[dep]) {
                mark[i] = 1;
                break;
            }
    return mark[a] != 0;
}

}  // namespace

bool MoveFreePoint(FigureData& d, int id, Vec2 target) {
    if (id < 0) return false;
    Object& o = d.objects[id];
    if (o.type != ObjectKind::Point || !IsFreePointKind(o.kind) || o.nparam == 0 || o.inner)
        return false;
    const int s = StickOf(d, id);
    int first = id;
    int held = -1;  // put on its target here
    if (s >= 0) {
        const int t = d.sticks[s].target;
        Object& to = d.objects[t];
        bool depends = false;
        if (IsFreePointKind(to.kind) && to.nparam > 0) {
            // The drag plan keeps the answer: it stays the same while the figure does.
            FigureData::Plan& plan = d.drag_plan;
            const bool planned = DragPlanHolds(d, id);
            if (planned && plan.depends >= 0) {
                depends = plan.depends == 1;
            } else {
                depends = DependsOn(d, t, id);
                if (planned) plan.depends = depends ? 1 : 0;
            }
        }
        if (IsFreePointKind(to.kind) && to.nparam > 0 && !depends) {
            // The target is free on its curve: it takes the place nearest the
            // pointer, and the glued point follows it.
            if (!PlaceFreePoint(d, t, target)) return false;
            EvaluateObject(d, t);
            if (!to.ok) return false;
            PlaceFreePoint(d, id, to.p);
            held = id;
            first = std::min(id, t);
        } else if (!PlaceFreePoint(d, id, target)) {
            return false;
        }
    } else if (!PlaceFreePoint(d, id, target)) {
        return false;
    }
    // The drag brings the picture up to date at once; hidden objects follow on demand.
    EvaluateShownFrom(d, first, held, id);
    HoldSticks(d);
    return true;
}

}  // namespace kfig::detail
