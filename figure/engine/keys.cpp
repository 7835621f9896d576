// The figure's keys: "valeur(s) de E affectée(s) à N" and "position mémorisée de ...".
#include <algorithm>
#include <cmath>

#include "figure.h"
#include "figure_impl.h"
#include "objects.h"

namespace kfig {

using namespace detail;

namespace {

// Gives back the remembered numbers: three for the frame (the view's, kept), one
// for a free integer (its place between its bounds), the parameters of a free point.
void Recall(FigureData& d, const KeyCommand& k) {
    std::size_t n = 0;
    for (int id : k.recall_ids) {
        if (id == d.roxy) {
            n += 3;  // the view's framing: kept, not the engine's business
            continue;
        }
        Object& o = d.objects[id];
        if (n + static_cast<std::size_t>(o.nparam) > k.numbers.size()) break;
        if (o.kind == Kind::FreeInteger) {
            const double v = o.lo + k.numbers[n] * (o.hi - o.lo);
            o.param[0] = std::clamp(std::round(v), o.lo, o.hi);
        } else {
            for (int j = 0; j < o.nparam; ++j)
                o.param[j] = k.numbers[n + static_cast<std::size_t>(j)];
        }
        n += static_cast<std::size_t>(o.nparam);
    }
}

void Assign(FigureData& d, const KeyCommand& k) {
    if (k.target < 0 || !k.expr) return;
    Object& o = d.objects[k.target];
    const Value v = k.expr->Evaluate(DataValues(d));
    if (o.kind == Kind::FreeInteger && v.is_number())
        o.param[0] = std::clamp(std::round(v.x), o.lo, o.hi);
}

}  // namespace

bool Figure::RunKey(char key) {
    FigureData& d = impl_->d;
    EnsureEvaluated(d);
    for (const auto& k : d.keys) {
        if (k.key != key) continue;
        if (k.recall)
            Recall(d, k);
        else
            Assign(d, k);
        UpdateAll(d);
        return true;
    }
    return false;
}

std::vector<char> Figure::Keys() const {
    std::vector<char> out;
    for (const auto& k : impl().d.keys) out.push_back(k.key);
    return out;
}

}  // namespace kfig
