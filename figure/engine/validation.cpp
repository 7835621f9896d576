// The validation tests: "Teste égalité de X et Y (tolérance: t)" and "Teste
// existence d'un objet égal à X (tolérance: t)". A relation must hold now and in
// every sample of random moves of the figure, so that a point placed by eye fails.
#include <array>
#include <cmath>
#include <random>

#include "figure.h"
#include "figure_impl.h"
#include "objects.h"
#include "phrases.h"

namespace kfig {

using namespace detail;

namespace {

// The random moves of a validation: a fixed seed, so every test of a figure
// sees the same sample, and small moves, so a right construction stays sound.
constexpr unsigned kTestSeed = 20240521u;
constexpr int kTestSamples = 4;
constexpr double kTestMove = 0.3;
// Tolerance 1 means one millionth of the frame's unit.
constexpr double kToleranceUnit = 1e-6;

struct Sample {
    std::vector<std::pair<int, Vec2>> moves;
};

std::vector<Sample> MakeSamples(const FigureData& d) {
    std::vector<int> movable;
    for (int i = 0; i < static_cast<int>(d.objects.size()); ++i)
        if (IsMovablePoint(d, i) && d.objects[i].ok) movable.push_back(i);
    std::mt19937 rng(kTestSeed);
    std::uniform_real_distribution<double> offset(-kTestMove, kTestMove);
    std::vector<Sample> out(kTestSamples);
    for (auto& s : out)
        for (int id : movable) {
            const double dx = offset(rng), dy = offset(rng);
            s.moves.emplace_back(id, Vec2{d.objects[id].p.x + dx, d.objects[id].p.y + dy});
        }
    return out;
}

// Moves the figure through each sample and asks `holds` after each; the figure's
// parameters are then put back exactly and everything re-evaluated, so a test
// changes nothing the figure text shows. false once `holds` answers false.
template <class Holds>
bool HoldsInEverySample(FigureData& d, Holds holds) {
    const auto samples = MakeSamples(d);
    std::vector<std::array<double, 2>> params;
    params.reserve(d.objects.size());
    for (const auto& o : d.objects) params.push_back({o.param[0], o.param[1]});
    bool all = true;
    for (const auto& s : samples) {
        for (const auto& [id, to] : s.moves) MoveFreePoint(d, id, to);
        EnsureEvaluated(d);
        all = holds();
        for (std::size_t i = 0; i < d.objects.size(); ++i) {
            d.objects[i].param[0] = params[i][0];
            d.objects[i].param[1] = params[i][1];
        }
        d.stale = false;
        EvaluateFrom(d, 0);
        if (!all) break;
    }
    return all;
}

bool Near(const Object& a, const Object& b, double tol) {
    const double dx = a.p.x - b.p.x, dy = a.p.y - b.p.y;
    return a.ok && b.ok && std::sqrt(dx * dx + dy * dy) <= tol;
}

bool ReadTolerance(std::string_view s, double& tol) {
    constexpr std::string_view head = phrase::kTolerance;
    if (!StartsWith(s, head) || s.empty() || s.back() != ')') return false;
    double t;
    if (!ReadNumber(s.substr(head.size(), s.size() - head.size() - 1), t) || !(t > 0)) return false;
    tol = t * kToleranceUnit;
    return true;
}

// A name a test may compare: known, and not inside a macro instance.
int TestedObject(const FigureData& d, std::string_view name) {
    const int id = d.Find(name);
    return id >= 0 && !d.objects[id].inner ? id : -1;
}

std::int16_t TestEquality(FigureData& d, std::string_view names, double tol) {
    const std::size_t et = names.find(phrase::kTestEqualityMid);
    if (et == std::string_view::npos) return kTestUnreadable;
    const int a = TestedObject(d, names.substr(0, et));
    const int b = TestedObject(d, names.substr(et + phrase::kTestEqualityMid.size()));
    if (a < 0 || b < 0) return kTestUnknownObject;
    const Object &oa = d.objects[a], &ob = d.objects[b];
    if (oa.type != ObjectKind::Point || ob.type != ObjectKind::Point || !oa.ok || !ob.ok)
        return kTestUndefined;
    if (!Near(oa, ob, tol)) return kTestFails;
    const bool holds = HoldsInEverySample(d, [&] { return Near(d.objects[a], d.objects[b], tol); });
    return holds ? kTestHolds : kTestFailsWhenMoved;
}

std::int16_t TestExistence(FigureData& d, std::string_view name, double tol) {
    const int a = TestedObject(d, name);
    if (a < 0) return kTestUnknownObject;
    if (d.objects[a].type != ObjectKind::Point || !d.objects[a].ok) return kTestUndefined;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(d.objects.size()); ++i) {
        const Object& o = d.objects[i];
        if (i == a || o.inner || o.kind == Kind::Predefined || o.type != ObjectKind::Point)
            continue;
        if (Near(o, d.objects[a], tol)) candidates.push_back(i);
    }
    if (candidates.empty()) return kTestFails;
    const bool holds = HoldsInEverySample(d, [&] {
        std::erase_if(candidates, [&](int i) { return !Near(d.objects[i], d.objects[a], tol); });
        return !candidates.empty();
    });
    return holds ? kTestHolds : kTestFailsWhenMoved;
}

}  // namespace

std::int16_t Figure::EvaluateTest(std::string_view line) {
    FigureData& d = impl_->d;
    EnsureEvaluated(d);
    line = Trim(line);
    const std::size_t paren = line.rfind(phrase::kTolerance);
    double tol = 0;
    if (paren == std::string_view::npos || !ReadTolerance(line.substr(paren), tol))
        return kTestUnreadable;
    const std::string_view body = line.substr(0, paren);
    if (StartsWith(body, phrase::kTestEquality))
        return TestEquality(d, body.substr(phrase::kTestEquality.size()), tol);
    if (StartsWith(body, phrase::kTestExistence))
        return TestExistence(d, body.substr(phrase::kTestExistence.size()), tol);
    return kTestUnreadable;
}

}  // namespace kfig
