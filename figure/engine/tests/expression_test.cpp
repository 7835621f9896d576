// Expressions as the figure texts write them: read against a small figure of
// points, numbers and the two predefined vectors, then evaluated.
#include "figure/engine/expression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kfig {
namespace {

// A figure reduced to what expressions see: named objects with a kind and a value.
class TinyFigure : public NameScope, public ValueSource {
  public:
    int Point(const std::string& name, double x, double y) {
        return Add(name, true, Value::Vector(x, y));
    }
    int Number(const std::string& name, double v) { return Add(name, false, Value::Number(v)); }
    int Vector(const std::string& name, double x, double y) {
        return Add(name, false, Value::Vector(x, y));
    }
    int Undefined(const std::string& name, bool point) {
        return Add(name, point, Value::Undefined());
    }
    // Changes the value under an existing id, so an expression parsed earlier sees it at its next
    // evaluation. A name never added makes at() throw.
    void Set(const std::string& name, Value v) { values_[ids_.at(name)] = v; }
    int Id(const std::string& name) const { return ids_.at(name); }

    // Gives -1 for an unknown name; the ids handed out start at 0.
    int Lookup(std::string_view name) const override {
        const auto it = ids_.find(std::string(name));
        return it == ids_.end() ? -1 : it->second;
    }
    // The id indexes the vector without a bounds check, so it must be one that Lookup found, never
    // its -1.
    bool IsPoint(int id) const override { return points_[id]; }
    Value ValueOf(int id) const override { return values_[id]; }

  private:
    // The id is the index of the new entry in both vectors, so it is taken before they grow, and
    // both must grow together. Adding a name twice would move it to a new id and leave the old
    // entry behind.
    int Add(const std::string& name, bool point, Value v) {
        const int id = static_cast<int>(values_.size());
        ids_[name] = id;
        points_.push_back(point);
        values_.push_back(v);
        return id;
    }
    std::map<std::string, int> ids_;
    std::vector<bool> points_;
    std::vector<Value> values_;
};

// Points and numbers chosen so that every expression of the shipped figures has a
// value worked out by hand.
TinyFigure Sample() {
    // "vec(i)" and "vec(j)" are entered as whole names, parentheses included, and are numbers'
    // neighbours in kind: vectors, not points. The undefined u and P differ only in that P counts
    // as a point, which lets the tests use an undefined operand in either role.
    TinyFigure f;
    f.Vector("vec(i)", 1, 0);
    f.Vector("vec(j)", 0, 1);
    f.Point("O", 0, 0);
    f.Point("A", 3, 4);
    f.Point("A00", 6, 8);
    f.Point("B", 3, 0);
    f.Point("S", 1, 1);
    f.Point("A'", 1, 0);
    f.Point("B'", 0, 1);
    f.Point("a01", 1, 1);
    f.Point("a02", 2, 3);
    f.Point("a09", 0, 0);
    f.Point("a10", 1, 0);
    f.Point("a11", 0, 2);
    f.Number("kCD", 195);
    f.Number("sens", 1);
    f.Number("kS", 2 * 1 - 1);
    f.Number("xa", 90);
    f.Number("x0a", 0.9291);
    f.Number("ry", 0.3);
    f.Number("angx", 90);
    f.Number("angl", 60);
    f.Undefined("u", false);
    f.Undefined("P", true);
    return f;
}

// A text that does not parse is reported as a failure before Undefined is returned, so a case that
// expects an undefined result cannot pass on a parse error.
Value Eval(const TinyFigure& f, const std::string& text) {
    std::string error;
    const auto e = Expression::Parse(text, f, &error);
    if (!e) {
        ADD_FAILURE() << text << ": " << error;
        return Value::Undefined();
    }
    return e->Evaluate(f);
}

std::string Show(Value v) {
    if (v.is_number()) return "number " + std::to_string(v.x);
    if (v.is_vector()) return "vector (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
    return "undefined";
}

struct Case {
    const char* text;
    Value expected;
};

Value N(double v) {
    return Value::Number(v);
}
Value V(double x, double y) {
    return Value::Vector(x, y);
}
const Value U = Value::Undefined();

// The coordinates are compared for every kind, undefined included, and a NaN in either fails since
// it is near nothing. The ASSERT leaves only this function, so the remaining cases of the caller
// still run.
void ExpectValue(const Case& c, Value got) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(got.kind, c.expected.kind) << Show(got) << " instead of " << Show(c.expected);
    EXPECT_NEAR(got.x, c.expected.x, 1e-12);
    EXPECT_NEAR(got.y, c.expected.y, 1e-12);
}

TEST(Expression, ShippedFigureExpressions) {
    const TinyFigure f = Sample();
    // The distance from S (1, 1) to A (3, 4), that is √(2²+3²).
    const double r13 = std::sqrt(13.0);
    // A factor µ(...) in a divisor works as a switch: 1 leaves the value as it is, 0 divides by
    // zero and makes it undefined. With xa at 90, "kSxa/(2/µ(xa<>90))" meets 2/0 inside, and the
    // whole is undefined. Two points side by side give their distance:
    // "0.5vec(A,B)-0.1vec(A,B)/AB" has vec(A,B) = (0, -4) and AB = 4, so y is -2+0.1 = -1.9.
    const Case cases[] = {
        {"kCD/100", N(1.95)},
        {"kCD/100+0.5", N(2.45)},
        {"kCD+5*µ(kCD<250)", N(200)},
        {"kCD-5*µ(kCD>80)", N(190)},
        {"-sens", N(-1)},
        {"90sens", N(90)},
        {"36sens", N(36)},
        {"sens*110", N(110)},
        {"108sens", N(108)},
        {"-26.6sens", N(-26.6)},
        {"5int(20x0a+0.4)", N(90)},  // 5int(18.982)
        {"2µ(Sa10<Sa11)-1", N(1)},   // S is 1 from a10, √2 from a11
        {"µ(Sa10<Sa11)vec(a09,a10)+(1-µ(Sa10<Sa11))vec(a09,a11)", V(1, 0)},
        {"-kSvec(i)/4-0.05vec(j)", V(-0.25, -0.05)},
        {"-0.36kSvec(i)-0.12vec(j)", V(-0.36, -0.12)},
        {"0.5vec(i)/µ(kS=1)", V(0.5, 0)},
        {"0.5vec(i)/µ(kS=-1)", U},
        {"µ(OA<OA00)vec(A,A00)", V(3, 4)},
        {"kSxa/(2/µ(xa<>90))", U},
        {"kSxa/µ(xa<>270)", N(90)},
        {"kSxa/µ(xa=270)", U},
        {"a09a11+0.08", N(2.08)},
        {"2vec(S,A)/dist(S,A)", V(4 / r13, 6 / r13)},
        {"ryvec(S,A)/dist(S,A)", V(0.6 / r13, 0.9 / r13)},
        {"µ(angx>=0)vec(S,A')+µ(angx<0)vec(S,B')", V(0, -1)},
        {"0.2vec(B,A)/(dist(B,A)*µ(abs(angx-90)<0.01))", V(0, 0.2)},
        {"0.5vec(A,B)-0.1vec(A,B)/AB", V(0, -1.9)},
        {"0.1vec(A,B)/AB", V(0, -0.1)},
        {"vec(a01,a02)", V(1, 2)},
        {"OA", N(5)},
        {"OB", N(3)},
        {"AB", N(4)},
        {"angl", N(60)},
        {"ry", N(0.3)},
        {"0.3", N(0.3)},
    };
    for (const Case& c : cases) ExpectValue(c, Eval(f, c.text));
}

TEST(Expression, OperatorsPrecedenceAndKinds) {
    const TinyFigure f = Sample();
    // Equal operators group from the left (2-3-4 is -5, 8/4/2 is 1) and comparisons bind weakest,
    // so "1+1=2" compares the sum. "OAOA00" is a product of two distances, 5*10. int rounds down,
    // not towards zero: -2.5 gives -3. µ gives 1 for whatever is not zero, negative numbers
    // included.
    const Case cases[] = {
        {"2+3*4", N(14)},
        {"2-3-4", N(-5)},
        {"8/4/2", N(1)},
        {"2*-3", N(-6)},
        {"--2", N(2)},
        {"-2-3", N(-5)},
        {"-2*3+1", N(-5)},
        {"2(1+2)", N(6)},
        {"(1+2)(3)", N(9)},
        {"sens(1+2)", N(3)},
        {"kSxa", N(90)},
        {"OAOA00", N(50)},
        {" kCD + 5 ", N(200)},
        {"1<2", N(1)},
        {"2<=2", N(1)},
        {"3>=4", N(0)},
        {"3>4", N(0)},
        {"1<>1", N(0)},
        {"1+1=2", N(1)},
        {"µ(3)", N(1)},
        {"µ(0)", N(0)},
        {"µ(-0.5)", N(1)},
        {"int(2.99)", N(2)},
        {"int(-2.5)", N(-3)},
        {"int(-3)", N(-3)},
        {"abs(-2)", N(2)},
        {"dist(S,A)", N(std::sqrt(13.0))},
        {"vec(i)-vec(j)", V(1, -1)},
        {"-vec(i)", V(-1, 0)},
        {"vec(i)*2", V(2, 0)},
        {"vec(j)/4", V(0, 0.25)},
        {"vec(S,A)+vec(A,S)", V(0, 0)},
    };
    for (const Case& c : cases) ExpectValue(c, Eval(f, c.text));
}

// Undefined flows: meaningless combinations, divisions by zero and undefined
// operands all come out undefined, never as an error or a NaN.
TEST(Expression, UndefinedResults) {
    const TinyFigure f = Sample();
    // Each of these must still parse, since Eval reports a parse error as a failure; a wrong kind
    // of operand shows only in the value. Zero does not absorb an undefined factor ("0u"), and a
    // vector cannot be compared even with itself.
    const char* cases[] = {
        "kCD/0",
        "vec(i)/0",
        "kCD/(sens-1)",
        "1/µ(kCD>1000)",
        "kCD+vec(i)",
        "vec(i)-1",
        "vec(i)*vec(j)",
        "kCD/vec(i)",
        "vec(i)/vec(i)",
        "vec(i)<vec(j)",
        "vec(i)=vec(i)",
        "abs(vec(i))",
        "int(vec(i))",
        "µ(vec(i))",
        "vec(kCD,A)",
        "dist(A,kCD)",
        "A",  // a point alone is no number
        "2A",
        "A+1",
        "OAB",  // O and A pair up, B is left alone
        "u",
        "u+1",
        "0u",
        "µ(u<1)",
        "µ(u)",
        "vec(A,P)",
        "AP",
        "dist(P,A)",
    };
    for (const char* text : cases) {
        ExpectValue({text, U}, Eval(f, text));
    }
}

TEST(Expression, EqualityHasATolerance) {
    TinyFigure f = Sample();
    // Both are parsed once and evaluated again after each change of kS, which works because
    // evaluation asks the figure for the current values.
    const auto eq = Expression::Parse("kS=1", f);
    const auto ne = Expression::Parse("kS<>1", f);
    ASSERT_TRUE(eq && ne);
    // The cases put the tolerance between 4e-10, still equal, and 1e-6, already different, without
    // fixing its exact value.
    const struct {
        double ks;
        bool equal;
    } cases[] = {{1, true}, {1 + 4e-10, true}, {1 - 4e-10, true}, {1 + 1e-6, false}, {-1, false}};
    for (const auto& c : cases) {
        f.Set("kS", Value::Number(c.ks));
        EXPECT_EQ(eq->Evaluate(f).x, c.equal ? 1 : 0) << c.ks;
        EXPECT_EQ(ne->Evaluate(f).x, c.equal ? 0 : 1) << c.ks;
    }
    // "<" and ">=" stay exact, so the two halves of a choice never both hold.
    const auto both = Expression::Parse("µ(angx>=0)+µ(angx<0)", f);
    // With a tolerance in these comparisons, -1e-15 could satisfy both halves and give 2, or
    // neither and give 0. Negative zero counts as >= 0.
    for (double a : {0.0, -1e-15, 1e-15, -0.0}) {
        f.Set("angx", Value::Number(a));
        EXPECT_EQ(both->Evaluate(f).x, 1) << a;
    }
}

// The right-angle mark exists only while its angle is within 0.01 degree of 90.
TEST(Expression, RightAngleMarkComesAndGoes) {
    TinyFigure f = Sample();
    const auto e = Expression::Parse("0.2vec(B,A)/(dist(B,A)*µ(abs(angx-90)<0.01))", f);
    ASSERT_TRUE(e);
    // An angle of 90.009 is 0.009 away, so µ is 1 and the vector exists; 90.02 makes the divisor
    // 0. The return to 90 at the end checks that an undefined result leaves nothing behind in the
    // expression.
    for (double angle : {90.0, 89.995, 90.009, 90.02, 45.0, 90.0}) {
        f.Set("angx", Value::Number(angle));
        EXPECT_EQ(e->Evaluate(f).defined(), std::fabs(angle - 90) < 0.01) << angle;
    }
}

TEST(Expression, ParseErrors) {
    const TinyFigure f = Sample();
    // Positions are byte offsets from 0, and an error at the end of the text says so instead of
    // giving one. An unknown name is reported with the whole run it stands in: 'OAX' at 1, not the
    // X alone. "vec(A)" is looked up as a single name, as "vec(i)" is, whereas "dist(A)" is a call
    // that lacks its comma.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "empty expression"},
        {"   ", "empty expression"},
        {"zz", "unknown name 'zz' at 0"},
        {"kCD+Ax", "unknown name 'Ax' at 4"},
        {"2OAX", "unknown name 'OAX' at 1"},
        {"kCD+", "value expected at end of expression"},
        {"kCD*/2", "unexpected '/' at 4"},
        {"(kCD", "missing ')' at end of expression"},
        {"kCD)", "unexpected ')' at 3"},
        {"abs(kCD", "missing ')' at end of expression"},
        {"vec(A)", "unknown name 'vec(A)' at 0"},
        {"2vec(k)", "unknown name 'vec(k)' at 1"},
        {"vec(A,B", "missing ')' at end of expression"},
        {"vec(A B)", "',' expected at 7"},
        {"dist(A)", "',' expected at 6"},
        {"µkCD", "'µ' needs '(' at 0"},
        {"1.", "digit expected after '.' at 2"},
        {".5", "unexpected '.' at 0"},
        {"kCD<1<2", "unexpected '<' at 5"},
        {"kCD<", "value expected at end of expression"},
        {"+1", "unexpected '+' at 0"},
        {"kCD é", "unknown name 'é' at 4"},  // an accented letter begins a name
        {"kCD °", "unexpected '°' at 4"},
        {"()", "unexpected ')' at 1"},
        {"1ez", "unknown name 'ez' at 1"},  // no exponent without its digits
        {"1e999", "number out of range at 0"},
        {"kCD\x01", "unexpected '\\x01' at 3"},  // quoted escaped
        {"kCD \xff", "unexpected '\\xff' at 4"},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a parse that fails without writing its message is noticed.
        std::string error = "stale";
        EXPECT_FALSE(Expression::Parse(c.text, f, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Expression, DeepNestingIsRefusedNotCrashed) {
    const TinyFigure f = Sample();
    std::string error;
    // The point is that the parser returns an error at this depth instead of running out of stack.
    EXPECT_FALSE(
        Expression::Parse(std::string(5000, '(') + "1" + std::string(5000, ')'), f, &error));
    EXPECT_NE(error.find("too deeply nested"), std::string::npos) << error;

    std::string right_heavy;  // 1+2*(1+2*(1+...)) keeps every left operand waiting
    // Each round leaves a sum and a product unfinished, so 40 parentheses hold back 80 operands
    // until the innermost 1 is reached.
    for (int i = 0; i < 40; ++i) right_heavy += "1+2*(";
    right_heavy += "1" + std::string(40, ')');
    EXPECT_FALSE(Expression::Parse(right_heavy, f, &error));
    EXPECT_NE(error.find("too deeply nested"), std::string::npos) << error;

    // Long flat sums and sign chains are not nesting.
    std::string sum = "1";
    for (int i = 0; i < 2000; ++i) sum += "+1";
    ExpectValue({"long sum", N(2001)}, Eval(f, sum));
    // The chain has 10001 signs and "-2" brings one more; 10002 is even, so the signs cancel and 2
    // remains.
    ExpectValue({"signs", N(2)}, Eval(f, std::string(10001, '-') + "-2"));
    ExpectValue({"nested 20", N(1)}, Eval(f, std::string(20, '(') + "1" + std::string(20, ')')));
}

TEST(Expression, NamesAreRecordedWithTheirPlaceInTheText) {
    const TinyFigure f = Sample();
    // Each name is given as text, byte offset and byte length, in order of appearance, and again
    // at each repeat. µ takes two bytes, which puts angx at 3. The words vec and dist of a call
    // are not recorded, but "vec(i)" is one name of length 6.
    const struct {
        const char* text;
        std::vector<std::tuple<std::string, std::size_t, std::size_t>> names;
    } cases[] = {
        {"-kSvec(i)/4-0.05vec(j)", {{"kS", 1, 2}, {"vec(i)", 3, 6}, {"vec(j)", 16, 6}}},
        {"Sa10<Sa11", {{"S", 0, 1}, {"a10", 1, 3}, {"S", 5, 1}, {"a11", 6, 3}}},
        {"µ(angx>=0)vec(S,A')", {{"angx", 3, 4}, {"S", 15, 1}, {"A'", 17, 2}}},
        {"ryvec(S,A)/dist(S,A)",
         {{"ry", 0, 2}, {"S", 6, 1}, {"A", 8, 1}, {"S", 16, 1}, {"A", 18, 1}}},
        {"0.3", {}},
    };
    for (const auto& c : cases) {
        const auto e = Expression::Parse(c.text, f);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->text(), c.text);
        ASSERT_EQ(e->names().size(), c.names.size()) << c.text;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const auto& [name, offset, length] = c.names[i];
            // The recorded id must be the one the scope gave, not merely have the right place in
            // the text.
            EXPECT_EQ(e->names()[i].id, f.Id(name)) << c.text << " #" << i;
            EXPECT_EQ(e->names()[i].offset, offset) << c.text << " #" << i;
            EXPECT_EQ(e->names()[i].length, length) << c.text << " #" << i;
        }
    }
}

TEST(Expression, CopiesAndMovesKeepTheirProgram) {
    const TinyFigure f = Sample();
    auto original = Expression::Parse("kCD/100+0.5", f);
    ASSERT_TRUE(original);
    Expression copy = *original;
    Expression moved = std::move(*original);
    // The source is destroyed before anything is evaluated, so a copy that still shared its
    // storage would show here.
    original.reset();
    EXPECT_DOUBLE_EQ(copy.Evaluate(f).x, 2.45);
    EXPECT_DOUBLE_EQ(moved.Evaluate(f).x, 2.45);
    // Assigning over an expression must replace both its program and its text; the old one would
    // still give 2.45.
    copy = *Expression::Parse("OA", f);
    EXPECT_DOUBLE_EQ(copy.Evaluate(f).x, 5);
    EXPECT_EQ(copy.text(), "OA");
    Expression gone = std::move(copy);
    // Here the state after a move is part of what the class promises: an empty text and an
    // undefined value, not leftovers of the old program.
    EXPECT_FALSE(copy.Evaluate(f).defined());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(copy.text(), "");                // NOLINT(bugprone-use-after-move)
}

// A scope that only knows names, all of them points.
class Names : public NameScope {
  public:
    // Ids follow the order of the list. A name given twice would keep its first id, since emplace
    // does not overwrite.
    Names(std::initializer_list<const char*> names) {
        for (const char* n : names) ids_.emplace(n, static_cast<int>(ids_.size()));
    }
    int Lookup(std::string_view name) const override {
        const auto it = ids_.find(std::string(name));
        return it == ids_.end() ? -1 : it->second;
    }
    bool IsPoint(int) const override { return true; }
    // The length in bytes of the longest name, which bounds the pieces a split has to try; 0 when
    // there are no names.
    std::size_t MaxNameLength() const override {
        std::size_t longest = 0;
        for (const auto& [name, id] : ids_) longest = std::max(longest, name.size());
        return longest;
    }

  private:
    std::map<std::string, int> ids_;
};

TEST(SplitJoinedNames, SplitsTheWholeRunWithBacktracking) {
    // The longest matching name is tried first and given up if the rest cannot be split. In the
    // first case "Aa0" matches but leaves "5a06...", which no name begins, so the split goes back
    // to "A" and then takes "a05". The names "Aa0" and "a0" are there only as such false starts.
    const struct {
        Names scope;
        const char* text;
        std::vector<std::string> expected;  // empty: no split
    } cases[] = {
        {{"A", "a05", "a06", "a02", "a07", "a03", "B", "a01", "a04", "Aa0", "a0"},
         "Aa05a06a02a07a03Ba01a04",
         {"A", "a05", "a06", "a02", "a07", "a03", "B", "a01", "a04"}},
        {{"A", "A1", "b", "c", "d", "e", "f", "g", "h", "k", "l"},
         "A1bcdefghkl",
         {"A1", "b", "c", "d", "e", "f", "g", "h", "k", "l"}},
        // the longest first pieces ("AOB0", then "B0") lead nowhere
        {{"A", "O", "B0", "B00", "AOB0"}, "AOB00", {"A", "O", "B00"}},
        {{"B", "B0", "B00", "O"}, "B00OB", {"B00", "O", "B"}},
        {{"f", "O"}, "fO", {"f", "O"}},
        {{"A", "B", "S", "T"}, "ABST", {"A", "B", "S", "T"}},
        {{"a", "b", "c", "d", "e"}, "abcde", {"a", "b", "c", "d", "e"}},
        {{"A", "B", "C", "A'", "B'", "C'"}, "A'B'C'B'", {"A'", "B'", "C'", "B'"}},
        {{"I", "K", "L", "I'", "K'", "L'"},
         "IKLII'K'L'I'",
         {"I", "K", "L", "I", "I'", "K'", "L'", "I'"}},
        {{"I", "K", "L"}, "KILI", {"K", "I", "L", "I"}},
        {{"F\"1", "F'1", "F"}, "F\"1F'1", {"F\"1", "F'1"}},
        {{"a", "A", "b", "B"}, "aAbB", {"a", "A", "b", "B"}},  // case is kept apart
        {{"a", "b"}, "aB", {}},
        {{"A", "B"}, "ABX", {}},
        {{"A", "B"}, "", {}},
    };
    for (const auto& c : cases) {
        const auto got = SplitJoinedNames(c.text, c.scope);
        // An empty list stands for no result at all, so the empty text counts as a failed split
        // and not as a split into no pieces.
        if (c.expected.empty()) {
            EXPECT_FALSE(got) << c.text;
        } else {
            ASSERT_TRUE(got) << c.text;
            EXPECT_EQ(*got, c.expected) << c.text;
        }
    }
}

TEST(SplitJoinedNames, AHopelessLongRunFailsWithoutExploringEverySplit) {
    // The final "b" belongs to no name, so each of the 1500 positions is a dead end. The ways to
    // cut the run into pieces of 1 to 3 letters grow exponentially, and the search ends in
    // reasonable time only if it does not retry the same rest. Without the "b", taking the longest
    // piece each time gives 1500/3 = 500 names.
    const Names scope{"a", "aa", "aaa"};
    EXPECT_FALSE(SplitJoinedNames(std::string(1500, 'a') + "b", scope));
    EXPECT_EQ(SplitJoinedNames(std::string(1500, 'a'), scope)->size(), 500u);
    // Pieces are never tried longer than the longest name: a very long run of
    // short names still splits.
    EXPECT_EQ(SplitJoinedNames(std::string(300000, 'a'), scope)->size(), 100000u);
}

TEST(SignedAngleDegrees, CounterClockwisePositiveInHalfOpenRange) {
    // Only directions count, not lengths: (2, 0) to (0, 5) is 90. Opposite vectors give 180
    // whichever comes first, never -180, so the range is above -180 and up to 180.
    const struct {
        Vec2 u, v;
        double degrees;
    } cases[] = {
        {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, -90},  {{2, 0}, {0, 5}, 90},
        {{1, 0}, {1, -1}, -45}, {{1, 1}, {-1, 1}, 90},  {{1, 0}, {1, 0}, 0},
        {{1, 0}, {-1, 0}, 180}, {{-1, 0}, {1, 0}, 180}, {{0, -1}, {0, 1}, 180},
        {{3, 4}, {-4, 3}, 90},
    };
    for (const auto& c : cases) {
        const Value a = SignedAngleDegrees(c.u, c.v);
        ASSERT_TRUE(a.is_number());
        EXPECT_NEAR(a.x, c.degrees, 1e-12)
            << c.u.x << "," << c.u.y << " -> " << c.v.x << "," << c.v.y;
    }
    // A zero vector has no direction, so the angle is undefined on either side instead of 0.
    EXPECT_FALSE(SignedAngleDegrees({0, 0}, {1, 0}).defined());
    EXPECT_FALSE(SignedAngleDegrees({1, 0}, {0, 0}).defined());
}

TEST(FormatNumber, ElevenDecimalsAtMost) {
    // No exponent is written, however large or small the number, and trailing zeros are dropped. A
    // value that rounds to zero loses its sign. Rounding can carry into the whole part:
    // -9.999999999996 becomes -10. The tie is a true one because 0.000244140625 is 2 to the power
    // -12, which a double holds exactly.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {2e-11, "0.00000000002"},
        {5.0 / 9, "0.55555555556"},
        {20, "20"},
        {-4.5, "-4.5"},
        {-2.01271668086, "-2.01271668086"},
        {1.57079632679, "1.57079632679"},
        {0.58010986955, "0.58010986955"},
        {0, "0"},
        {-0.0, "0"},
        {-1e-13, "0"},
        {4e-12, "0"},
        {5e-12, "0"},  // its double lies just below the half
        {5.000001e-12, "0.00000000001"},
        {-5.000001e-12, "-0.00000000001"},
        {0.000244140625, "0.00024414063"},  // an exact tie, rounded away from zero
        {-0.000244140625, "-0.00024414063"},
        {0.999999999996, "1"},
        {-9.999999999996, "-10"},
        {0.1 + 0.2, "0.3"},
        {123456.5, "123456.5"},
        {1e20, "100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.v), c.text) << c.v;
}

// Every number with up to 11 decimals that a figure text can hold comes back as written.
TEST(FormatNumber, RoundTripsElevenDecimalTexts) {
    // A fixed start gives the same texts on each run, so a failure can be reproduced.
    std::uint64_t state = 12345;
    const auto next = [&state] {
        // The product overflows on purpose: unsigned arithmetic wraps modulo 2^64. The shift then
        // drops the low bits, the least random ones of such a generator.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    };
    int failures = 0;
    // Stops after ten failures, to keep a broken formatter from flooding the log.
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const std::uint64_t whole = next() % 1000;
        std::string frac = std::to_string(next() % 100000000000ull);
        // Restores the leading zeros lost by to_string: 5 must become "00000000005", or the text
        // would read as .5.
        frac = std::string(11 - frac.size(), '0') + frac;
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        std::string text = (i % 3 == 0 ? "-" : "") + std::to_string(whole);
        if (!frac.empty()) text += "." + frac;
        // A negative case with whole part and decimals all zero would give "-0", which
        // FormatNumber never writes.
        if (text == "-0") text = "0";
        double v = 0;
        // At most 3 digits before the point and 11 after make 14 significant digits, within the 15
        // a double keeps, so the text can be recovered exactly. from_chars does not depend on the
        // locale.
        std::from_chars(text.data(), text.data() + text.size(), v);
        const std::string back = FormatNumber(v);
        if (back != text) {
            ++failures;
            ADD_FAILURE() << text << " came back as " << back;
        }
    }
}

}  // namespace
}  // namespace kfig
