// Reading and evaluating expressions. Evaluation runs for every object of a figure
// on every mouse move while a point is dragged: a figure of 60 objects should
// re-evaluate in well under 10 µs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "figure/engine/expression.h"

namespace kfig {
namespace {

// Stands in for a figure: as a NameScope it turns names into ids for Expression::Parse, and as a
// ValueSource it gives the values behind those ids to Evaluate. An id is the place of an entry in
// both points_ and values_, so the two vectors must grow together. An expression parsed against
// one BenchFigure should be evaluated against the same one, since its ids mean nothing elsewhere.
class BenchFigure : public NameScope, public ValueSource {
  public:
    BenchFigure() {
        Add("vec(i)", false, Value::Vector(1, 0));
        Add("vec(j)", false, Value::Vector(0, 1));
        const char* points[] = {"O",  "A",   "A00", "B",   "S",   "A'",
                                "B'", "a01", "a02", "a09", "a10", "a11"};
        // The points lie on an ellipse of half-axes 3 and 2, a step of 0.7 apart in t. Twelve
        // points run from 0.3 to 8.0, past a full turn (6.28), yet no two coincide, because 2π is
        // not a multiple of 0.7. Expressions that divide by dist(S,A) or AB therefore have a
        // non-zero divisor.
        double t = 0.3;
        for (const char* p : points) {
            Add(p, true, Value::Vector(std::cos(t) * 3, std::sin(t) * 2));
            t += 0.7;
        }
        Add("kCD", false, Value::Number(195));
        Add("sens", false, Value::Number(1));
        Add("kS", false, Value::Number(1));
        Add("xa", false, Value::Number(90));
        Add("x0a", false, Value::Number(0.9291));
        Add("ry", false, Value::Number(0.3));
        Add("angx", false, Value::Number(90));
        Add("angl", false, Value::Number(60));
    }
    // Returns -1 for an unknown name, because 0 is a valid id: "vec(i)", added first, has it.
    int Lookup(std::string_view name) const override {
        const auto it = ids_.find(std::string(name));
        return it == ids_.end() ? -1 : it->second;
    }
    bool IsPoint(int id) const override { return points_[id]; }
    Value ValueOf(int id) const override { return values_[id]; }

  private:
    void Add(const std::string& name, bool point, Value v) {
        // The id is taken before the push, so it equals the index the value is about to get.
        ids_[name] = static_cast<int>(values_.size());
        points_.push_back(point);
        values_.push_back(v);
    }
    std::map<std::string, int> ids_;
    std::vector<bool> points_;
    std::vector<Value> values_;
};

const char* const kLong[] = {
    "µ(Sa10<Sa11)vec(a09,a10)+(1-µ(Sa10<Sa11))vec(a09,a11)",
    "0.2vec(B,A)/(dist(B,A)*µ(abs(angx-90)<0.01))",
    "µ(angx>=0)vec(S,A')+µ(angx<0)vec(S,B')",
    "-kSvec(i)/4-0.05vec(j)",
    "5int(20x0a+0.4)",
};

const char* const kFigure[] = {
    "kCD/100",
    "kCD/100+0.5",
    "kCD+5*µ(kCD<250)",
    "-sens",
    "90sens",
    "5int(20x0a+0.4)",
    "2µ(Sa10<Sa11)-1",
    "µ(Sa10<Sa11)vec(a09,a10)+(1-µ(Sa10<Sa11))vec(a09,a11)",
    "-kSvec(i)/4-0.05vec(j)",
    "-0.36kSvec(i)-0.12vec(j)",
    "0.5vec(i)/µ(kS=1)",
    "µ(OA<OA00)vec(A,A00)",
    "kSxa/(2/µ(xa<>90))",
    "a09a11+0.08",
    "2vec(S,A)/dist(S,A)",
    "ryvec(S,A)/dist(S,A)",
    "µ(angx>=0)vec(S,A')+µ(angx<0)vec(S,B')",
    "0.2vec(B,A)/(dist(B,A)*µ(abs(angx-90)<0.01))",
    "0.5vec(A,B)-0.1vec(A,B)/AB",
    "0.1vec(A,B)/AB",
};

void BM_ParseLong(benchmark::State& state) {
    const BenchFigure f;
    const char* text = kLong[state.range(0)];
    for (auto _ : state) {
        auto e = Expression::Parse(text, f);
        benchmark::DoNotOptimize(e);
    }
    state.SetLabel(text);
}
BENCHMARK(BM_ParseLong)->DenseRange(0, 4);

void BM_EvaluateLong(benchmark::State& state) {
    const BenchFigure f;
    const char* text = kLong[state.range(0)];
    // Parsed outside the loop so that evaluation alone is timed. The result is dereferenced
    // unchecked, so each text of kLong must parse with the names of BenchFigure.
    const auto e = Expression::Parse(text, f);
    for (auto _ : state) {
        Value v = e->Evaluate(f);
        benchmark::DoNotOptimize(v);
    }
    state.SetLabel(text);
}
BENCHMARK(BM_EvaluateLong)->DenseRange(0, 4);

// Sixty expressions, three rounds of the shipped ones: a figure's worth per mouse move.
void BM_EvaluateSixty(benchmark::State& state) {
    const BenchFigure f;
    std::vector<Expression> figure;
    // Three rounds of the 20 texts in kFigure make the 60 expressions; adding a text there changes
    // the size of the measured figure.
    for (int round = 0; round < 3; ++round)
        for (const char* text : kFigure) figure.push_back(*Expression::Parse(text, f));
    for (auto _ : state) {
        for (const Expression& e : figure) {
            Value v = e.Evaluate(f);
            benchmark::DoNotOptimize(v);
        }
    }
    // Counts expressions, not rounds: one iteration adds 60 items, so the rate shown is
    // expressions per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(figure.size()));
}
BENCHMARK(BM_EvaluateSixty);

void BM_FormatNumber(benchmark::State& state) {
    double v = -2.01271668086;
    for (auto _ : state) {
        std::string s = FormatNumber(v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatNumber);

}  // namespace
}  // namespace kfig
