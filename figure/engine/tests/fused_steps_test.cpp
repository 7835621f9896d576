// The fused steps of an expression program give, bit for bit, what the plain
// steps give: the same numbers, the same zeros' signs, and undefined exactly where
// the plain program is undefined (a zero distance, an overflow, an undefined or
// misplaced operand).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "figure/engine/expression_program.h"

namespace kfig::expression_detail {
namespace {

// Stands in for a figure: the same object is given to Read, which looks names up, and to Run,
// which needs their values. An id is the place of a name in both points_ and values_, so the two
// vectors must grow together.
class Values : public NameScope {
  public:
    void Set(const std::string& name, bool point, Value v) {
        // Setting a known name again changes its value only. Its id stays valid for programs
        // already read, and the `point` argument is then ignored.
        const auto it = ids_.find(name);
        if (it != ids_.end()) {
            values_[it->second] = v;
            return;
        }
        // The id is taken before the push, so it is the index the new entry is about to get: the
        // first name gets 0, the second 1.
        ids_[name] = static_cast<int>(values_.size());
        points_.push_back(point);
        values_.push_back(v);
    }
    int Lookup(std::string_view name) const override {
        const auto it = ids_.find(std::string(name));
        return it == ids_.end() ? -1 : it->second;
    }
    // The id is not checked against the size. It must come from a Lookup that found the name,
    // never from its -1.
    bool IsPoint(int id) const override { return points_[id]; }
    std::size_t MaxNameLength() const override { return 8; }
    Value ValueOf(int id) const { return values_[id]; }

  private:
    std::map<std::string, int> ids_;
    std::vector<bool> points_;
    std::vector<Value> values_;
};

// Comparing bytes tells 0.0 from -0.0, which == does not, and accepts two NaNs of the same bits,
// which == refuses. The fields are compared one by one so that padding inside Value cannot count.
// y counts even for a number.
bool SameBits(const Value& a, const Value& b) {
    return a.kind == b.kind && std::memcmp(&a.x, &b.x, sizeof a.x) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

TEST(FusedSteps, GiveWhatThePlainStepsGive) {
    // The marks' expressions, and shapes near them that must not be fused wrongly.
    const char* const expressions[] = {
        "ryvec(S,A)/dist(S,A)",
        "µ(angx>=0)vec(S,A')+µ(angx<0)vec(S,B')",
        "µ(angx>=0)vec(S,B')+µ(angx<0)vec(S,A')",
        "µ(angx>=0)vec(S,A')+µ(angx<0)vec(S,B')+µ(ry<1)vec(A,B)+µ(ry>1)vec(B,A)",
        "µ(angx>=0)vec(S,A')-µ(angx<0)vec(S,B')",
        "0.2vec(B,A)/(dist(B,A)*µ(abs(angx-90)<0.01))",
        "0.5vec(A,B)-0.1vec(A,B)/AB",
        "2vec(S,A)/dist(S,A)",
        "vec(S,A)/SA",
        "ry*vec(S,A)",
        "angx/dist(S,A)",
        "angx*vec(S,A)/dist(A,B)",
        "µ(ry)vec(S,A)",
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The cases are filled by position, so the order of these fields must stay that of the rows
    // below.
    struct Case {
        const char* what;
        Value s, a, b, a1, b1, ry, angx;
    };
    const Value none = Value::Undefined();
    // In "angle -0", -0.0 >= 0 holds and -0.0 < 0 does not, so only the first condition is true.
    // In "equal points" each distance is 0 and so a zero divisor. In "overflow", A.x - S.x is
    // 1e308 + 1e308, past the largest double.
    const Case cases[] = {
        {"a mark",
         {Value::Kind::Vector, 0.5, -1},
         {Value::Kind::Vector, 2, 1.25},
         {Value::Kind::Vector, -1, 3},
         {Value::Kind::Vector, 0.7, -0.8},
         {Value::Kind::Vector, 0.1, -0.6},
         {Value::Kind::Number, 0.3, 0},
         {Value::Kind::Number, 89.999, 0}},
        {"negative angle, zeros",
         {Value::Kind::Vector, 0, 0},
         {Value::Kind::Vector, -0.0, 3},
         {Value::Kind::Vector, 4, -0.0},
         {Value::Kind::Vector, -0.0, -0.0},
         {Value::Kind::Vector, 0, -2},
         {Value::Kind::Number, -0.0, 0},
         {Value::Kind::Number, -90, 0}},
        {"angle -0",
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Vector, 1, 2},
         {Value::Kind::Vector, 2, 1},
         {Value::Kind::Vector, 1, 1.3},
         {Value::Kind::Vector, 1.3, 1},
         {Value::Kind::Number, 1e-300, 0},
         {Value::Kind::Number, -0.0, 0}},
        {"equal points",
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Number, 0.3, 0},
         {Value::Kind::Number, 90, 0}},
        {"overflow",
         {Value::Kind::Vector, -1e308, 0},
         {Value::Kind::Vector, 1e308, 1},
         {Value::Kind::Vector, 1e308, -1e308},
         {Value::Kind::Vector, 1e300, 1e300},
         {Value::Kind::Vector, -1e308, 1e308},
         {Value::Kind::Number, 1e300, 0},
         {Value::Kind::Number, 1e308, 0}},
        {"undefined inputs",
         none,
         {Value::Kind::Vector, 1, 2},
         none,
         {Value::Kind::Vector, 1, 2},
         none,
         none,
         none},
        {"vectors for numbers",
         {Value::Kind::Vector, 0, 1},
         {Value::Kind::Vector, 3, 1},
         {Value::Kind::Vector, 1, 4},
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Vector, 2, 2},
         {Value::Kind::Vector, 2, -1},
         {Value::Kind::Vector, 0, inf}},
        {"numbers for points",
         {Value::Kind::Number, 2, 0},
         {Value::Kind::Vector, 3, 1},
         {Value::Kind::Number, 1, 0},
         {Value::Kind::Vector, 1, 1},
         {Value::Kind::Number, 2, 0},
         {Value::Kind::Number, 2, 0},
         {Value::Kind::Number, 30, 0}},
    };
    int fused_somewhere = 0;
    for (const Case& c : cases) {
        Values v;
        // The point flag follows the name's role, not the kind of the value in the case. Reading
        // therefore succeeds even when S holds a number or ry a vector, and the mismatch is met
        // only when the program runs.
        v.Set("S", true, c.s);
        v.Set("A", true, c.a);
        v.Set("B", true, c.b);
        v.Set("A'", true, c.a1);
        v.Set("B'", true, c.b1);
        v.Set("ry", false, c.ry);
        v.Set("angx", false, c.angx);
        for (const char* text : expressions) {
            Program fused, plain;
            std::string error;
            ASSERT_TRUE(Read(text, v, fused, error)) << text << ": " << error;
            // The last argument, false, asks for the plain steps; the call above leaves it out and
            // gets the fused ones.
            ASSERT_TRUE(Read(text, v, plain, error, false)) << text << ": " << error;
            // Fusing shows as a shorter program. Not every expression has to shrink, since some
            // are there to be left alone.
            if (fused.ops.size() < plain.ops.size()) ++fused_somewhere;
            const Value mine = expression_detail::Run(fused, v),
                        theirs = expression_detail::Run(plain, v);
            EXPECT_TRUE(SameBits(mine, theirs))
                << c.what << ", " << text << ": " << static_cast<int>(mine.kind) << " " << mine.x
                << " " << mine.y << " against " << static_cast<int>(theirs.kind) << " " << theirs.x
                << " " << theirs.y;
        }
    }
    // Without this check the test would still pass if nothing were fused any more, as it would
    // compare each plain program with itself.
    EXPECT_GT(fused_somewhere, 0);
}

}  // namespace
}  // namespace kfig::expression_detail
