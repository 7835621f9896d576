// Reading expressions: a recursive-descent reader over the text itself (how a run
// of name characters splits depends on whether "(" follows it), writing the
// postfix program as it goes.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "escape.h"
#include "expression_program.h"
#include "numbers.h"

namespace kfig::expression_detail {

namespace {

// Parentheses and function calls nest at most this deep (the reader recurses).
constexpr int kMaxNesting = 48;

using names::IsDigit;
using names::IsLetter;
using names::IsNameChar;
// Only spaces and tabs separate tokens. A line break is not skipped here.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// µ is U+00B5, two bytes in UTF-8.
constexpr std::string_view kMu = "\xC2\xB5";

// None means that a run of names ended without a function. Vec and Dist take two arguments, the
// others one.
enum class Function { None, Vec, Dist, Abs, Int, Mu };

struct FunctionName {
    std::string_view text;
    Function function;
};
// Matched as the ending of a name run that stands before "(". µ has no entry because
// Juxtaposition() spots it by its bytes and calls Call() directly.
constexpr FunctionName kFunctions[] = {{names::kVec, Function::Vec},
                                       {names::kDist, Function::Dist},
                                       {names::kAbs, Function::Abs},
                                       {names::kInt, Function::Int}};

// One Reader reads one text. The grammar methods nest from loosest to tightest: Comparison, Sum,
// Product, Unary, Juxtaposition. Each reads from pos_ on and emits its operator after its
// operands, which gives postfix order. A false return means `error` is set and the whole read is
// given up, so no method restores pos_, depth_ or nesting_ on failure.
class Reader {
  public:
    Reader(std::string_view text, const NameScope& scope) : text_(text), scope_(scope) {}

    // The whole text must be one comparison, so anything left over is an error: "a<b<c" stops at
    // the second "<". The program and names are meaningful only after true.
    bool Read() {
        SkipBlanks();
        if (AtEnd()) return Fail("empty expression");
        if (!Comparison(false)) return false;
        SkipBlanks();
        if (!AtEnd()) return Unexpected();
        // CheckDepth() has already refused most deep texts. This test on the recorded maximum is
        // what guarantees that the finished program fits the evaluator's array.
        if (max_depth > kMaxStack) return Fail("expression too deeply nested");
        return true;
    }

    std::vector<Op> program;
    std::vector<NameRef> names;
    int max_depth = 0;
    std::string error;

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, but a NUL in the text looks the same, so error paths ask AtEnd() to
    // tell the two apart.
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    // substr() throws when its start lies past the end, so pos_ may reach text_.size() but must
    // not go beyond it.
    bool AtMu() const { return text_.substr(pos_, kMu.size()) == kMu; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
    }

    // The first message wins: it comes from the innermost place that failed, and later calls while
    // unwinding cannot replace it. The result is false so that callers can return it directly.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    std::string At(std::size_t pos) const { return " at " + std::to_string(pos); }
    bool Unexpected() {
        if (AtEnd()) return Fail("unexpected end of expression");
        // Quote the whole UTF-8 character, not just its first byte, escaped when it
        // does not show (a NUL, an escape, a byte that is not UTF-8).
        char32_t code = 0;
        const std::size_t len = std::max<std::size_t>(1, Utf8SequenceAt(text_, pos_, code));
        return Fail("unexpected '" + Escaped(text_.substr(pos_, len)) + "'" + At(pos_));
    }

    // Appends a step and simulates its effect on the stack height. Codes listed first push one
    // value, the next group replaces the top, and the default takes two values and leaves one.
    // "a+b*c" goes 1, 2, 3, then 2 after Mul and 1 after Add, so max_depth is 3. The fused codes
    // don't fit these groups; they are made later, in Fuse().
    void Emit(Code code, int a = -1, int b = -1, double k = 0) {
        switch (code) {
            case Code::Const:
            case Code::Load:
            case Code::Undef:
            case Code::Distance:
                ++depth_;
                break;
            case Code::Neg:
            case Code::Abs:
            case Code::Int:
            case Code::Mu:
                break;
            default:
                --depth_;
                break;
        }
        if (depth_ > max_depth) max_depth = depth_;
        program.push_back(Op{code, a, b, k});
    }
    // Refuses at 63 values although the stack holds 64. The spare slot matters when one check
    // covers two pushes: at height 62 a waiting point goes to 63 and the factor after it to 64
    // before Mul brings the height down again.
    bool CheckDepth() {
        if (depth_ >= kMaxStack - 1) return Fail("expression too deeply nested" + At(pos_));
        return true;
    }

    // `positions` is handed down unchanged to Juxtaposition(), where it decides what a lone point
    // means. At most one comparison is read per call; chaining needs parentheses.
    bool Comparison(bool positions) {
        if (!Sum(positions)) return false;
        SkipBlanks();
        Code code;
        std::size_t len = 1;
        const char c = Peek(), d = Peek(1);
        // The two-character operators are tested before "<" and ">", otherwise "<=" would be read
        // as "<" followed by a stray "=".
        if (c == '<' && d == '=')
            code = Code::Le, len = 2;
        else if (c == '<' && d == '>')
            code = Code::Ne, len = 2;
        else if (c == '>' && d == '=')
            code = Code::Ge, len = 2;
        else if (c == '<')
            code = Code::Lt;
        else if (c == '>')
            code = Code::Gt;
        else if (c == '=')
            code = Code::Eq;
        else
            return true;
        pos_ += len;
        if (!Sum(positions)) return false;
        Emit(code);
        return true;
    }

    // Emitting the operator inside the loop makes it group to the left: "5-2-1" becomes 5 2 Sub 1
    // Sub, which is 2.
    bool Sum(bool positions) {
        if (!Product(positions)) return false;
        for (;;) {
            SkipBlanks();
            const char c = Peek();
            if (c != '+' && c != '-') return true;
            ++pos_;
            if (!Product(positions)) return false;
            Emit(c == '+' ? Code::Add : Code::Sub);
        }
    }

    // Groups to the left like Sum(). Its operands are whole juxtapositions, so side-by-side
    // factors bind tighter than "/": "6/2x" with x = 3 is 6/(2*3) = 1, not 9.
    bool Product(bool positions) {
        if (!Unary(positions)) return false;
        for (;;) {
            SkipBlanks();
            const char c = Peek();
            if (c != '*' && c != '/') return true;
            ++pos_;
            if (!Unary(positions)) return false;
            Emit(c == '*' ? Code::Mul : Code::Div);
        }
    }

    // The sign applies to the whole juxtaposition after it, so "-2x" is -(2*x). An even number of
    // signs cancels and emits nothing. As Product() calls this for every operand, "a*-b" reads
    // without parentheses.
    bool Unary(bool positions) {
        // Read a chain of signs without recursing: "----x" must not exhaust the stack.
        bool negate = false;
        for (;;) {
            SkipBlanks();
            if (Peek() != '-') break;
            ++pos_;
            negate = !negate;
        }
        if (!Juxtaposition(positions)) return false;
        if (negate) Emit(Code::Neg);
        return true;
    }

    bool StartsFactor() const {
        const char c = Peek();
        return IsDigit(c) || names::LetterAt(text_, pos_) > 0 || c == '(' || AtMu();
    }

    // Factors side by side multiply, except that two point names side by side are
    // their distance. A point left alone is its position inside vec() and dist(),
    // and meaningless elsewhere.
    bool Juxtaposition(bool positions) {
        // Counts the factors already pushed as one running product.
        int factors = 0;
        // The id of a point read but not yet emitted, or -1. It outlives a single name run, so "A
        // B" with a blank is the distance just like "AB".
        int pending_point = -1;
        // Called after each factor is pushed. From the second on it multiplies at once, so a long
        // product of names keeps the stack low instead of piling up operands.
        const auto multiplied = [&] {
            if (++factors > 1) Emit(Code::Mul);
        };
        // Emits a waiting point as a factor by itself. It must run before any factor other than a
        // second point is pushed, or the program would lose text order and could pair points that
        // are not neighbours.
        const auto flush_point = [&]() -> bool {
            if (pending_point < 0) return true;
            if (!CheckDepth()) return false;
            Emit(positions ? Code::Load : Code::Undef, pending_point);
            pending_point = -1;
            multiplied();
            return true;
        };
        for (;;) {
            SkipBlanks();
            if (AtEnd() || !StartsFactor()) break;
            if (!CheckDepth()) return false;
            if (names::LetterAt(text_, pos_) > 0) {
                Function function = Function::None;
                std::size_t function_at = 0;
                if (!NameRun(function, function_at)) return false;
                // All pieces must be handled before Call() below, because reading the arguments
                // refills run_pieces_. With points A, B and C, the run "ABC" gives Distance A B
                // and leaves C waiting; outside vec() and dist() C then becomes Undef and the
                // product is undefined.
                for (auto it = run_pieces_.begin(); it != run_pieces_.end(); ++it) {
                    const int id = it->second;
                    if (scope_.IsPoint(id)) {
                        if (pending_point >= 0) {
                            Emit(Code::Distance, pending_point, id);
                            pending_point = -1;
                            multiplied();
                        } else {
                            pending_point = id;
                        }
                    } else {
                        if (!flush_point()) return false;
                        Emit(Code::Load, id);
                        multiplied();
                    }
                    if (!CheckDepth()) return false;
                }
                if (function != Function::None) {
                    if (!flush_point()) return false;
                    if (!Call(function, function_at)) return false;
                    multiplied();
                }
                continue;
            }
            if (!flush_point()) return false;
            if (IsDigit(Peek())) {
                if (!Number()) return false;
            } else if (AtMu()) {
                const std::size_t at = pos_;
                pos_ += kMu.size();
                if (Peek() != '(') return Fail("'µ' needs '('" + At(at));
                if (!Call(Function::Mu, at)) return false;
            } else {
                if (!Parenthesis(positions)) return false;
            }
            multiplied();
        }
        if (!flush_point()) return false;
        if (factors == 0) {
            if (AtEnd()) return Fail("value expected at end of expression");
            if (StartsFactor()) return Fail("value expected" + At(pos_));
            return Unexpected();
        }
        return true;
    }

    // Called at a digit. A number cannot begin with "." and needs a digit after one.
    bool Number() {
        const std::size_t start = pos_;
        while (IsDigit(Peek())) ++pos_;
        if (Peek() == '.') {
            ++pos_;
            if (!IsDigit(Peek())) return Fail("digit expected after '.'" + At(pos_));
            while (IsDigit(Peek())) ++pos_;
        }
        // An exponent belongs to the number: "1e308", "2.5E-3" ("2e" and "2ex" stay a
        // product with a name beginning with e).
        if ((Peek() == 'e' || Peek() == 'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
            // Steps over the "e" and a sign if there is one; the condition above has made sure
            // that a digit follows. After a number "e1" is therefore an exponent, even if the
            // scope has such a name: "2e1" is 20.
            pos_ += IsDigit(Peek(1)) ? 1 : 2;
            while (IsDigit(Peek())) ++pos_;
        }
        double v = 0;
        if (!ReadDouble(text_.substr(start, pos_ - start), v, NumberForm::General))
            return Fail("number out of range" + At(start));
        Emit(Code::Const, -1, -1, v);
        return true;
    }

    // Reads a run of name characters into run_pieces_. Followed by "(", the run may end
    // with a function name ("ryvec(", "5int(" has the run "int"), reported in `function`.
    bool NameRun(Function& function, std::size_t& function_at) {
        const std::size_t start = pos_;
        while (const std::size_t n = names::NameCharAt(text_, pos_)) pos_ += n;
        const std::string_view run = text_.substr(start, pos_ - start);
        if (Peek() == '(') {
            for (const auto& f : kFunctions) {
                if (run.size() < f.text.size() || run.substr(run.size() - f.text.size()) != f.text)
                    continue;
                const std::string_view before = run.substr(0, run.size() - f.text.size());
                // The function counts only if the text before it splits into known names.
                // Otherwise the other functions are tried, and then the whole run as plain names,
                // with "(" starting a further factor.
                if (names::SplitRun(before, scope_, run_pieces_)) {
                    function = f.function;
                    function_at = start + before.size();
                    RecordPieces(start, before.size());
                    return true;
                }
            }
        }
        if (!names::SplitRun(run, scope_, run_pieces_))
            return Fail("unknown name '" + std::string(run) + "'" + At(start));
        RecordPieces(start, run.size());
        return true;
    }

    // Pieces hold offsets within the run, while NameRef gets positions in the whole text. Each
    // length reaches to the next piece: offsets 0 and 2 in a run of 5 give lengths 2 and 3.
    // Recording before the call's arguments are read keeps `names` in text order.
    void RecordPieces(std::size_t start, std::size_t run_size) {
        for (std::size_t i = 0; i < run_pieces_.size(); ++i) {
            const std::size_t end =
                i + 1 < run_pieces_.size() ? run_pieces_[i + 1].first : run_size;
            names.push_back(NameRef{run_pieces_[i].second, start + run_pieces_[i].first,
                                    end - run_pieces_[i].first});
        }
    }

    // Expects pos_ at "(". Every level counted here must be given back by Close().
    bool Open() {
        if (++nesting_ > kMaxNesting) return Fail("expression too deeply nested" + At(pos_));
        ++pos_;  // "("
        return true;
    }
    bool Close() {
        SkipBlanks();
        if (Peek() != ')') return AtEnd() ? Fail("missing ')' at end of expression") : Unexpected();
        ++pos_;
        --nesting_;
        return true;
    }

    // `positions` passes through, so in "vec((P),Q)" the bracketed P is still a position.
    bool Parenthesis(bool positions) {
        if (!Open()) return false;
        if (!Comparison(positions)) return false;
        return Close();
    }

    // At the "(" after a function name that begins at `name_at`.
    bool Call(Function function, std::size_t name_at) {
        // PredefinedVector() returns true both when it read a name and when the lookup failed; the
        // error text tells which. It is empty up to here, since any earlier failure would have
        // ended the read.
        if (function == Function::Vec && PredefinedVector(name_at)) return error.empty();
        if (!Open()) return false;
        switch (function) {
            case Function::Vec:
            case Function::Dist:
                // Only these two functions turn `positions` on. The one-argument functions turn it
                // off again, even inside vec().
                if (!Comparison(true)) return false;
                SkipBlanks();
                if (Peek() != ',') {
                    if (AtEnd()) return Fail("missing ',' at end of expression");
                    return Fail("',' expected" + At(pos_));
                }
                ++pos_;
                if (!Comparison(true)) return false;
                if (!Close()) return false;
                Emit(function == Function::Vec ? Code::Vec : Code::Dist);
                return true;
            case Function::Abs:
            case Function::Int:
            case Function::Mu:
                if (!Comparison(false)) return false;
                if (!Close()) return false;
                Emit(function == Function::Abs   ? Code::Abs
                     : function == Function::Int ? Code::Int
                                                 : Code::Mu);
                return true;
            case Function::None:
                break;
        }
        return Fail("internal: no function");
    }

    // "vec(i)" with one name inside is a name of its own, looked up whole. Returns
    // false when the parentheses hold something else (then vec takes two points);
    // true when it consumed the name or failed with an error.
    bool PredefinedVector(std::size_t name_at) {
        std::size_t end = pos_ + 1;
        while (end < text_.size() && IsNameChar(text_[end])) ++end;
        // Empty parentheses, a comma, a blank or an operator before ")" all lead back to the
        // two-point form, with pos_ unmoved. In "3*vec(i)" name_at is 2, pos_ 5 and `end` 7, so
        // the name is the 6 characters "vec(i)".
        if (end == pos_ + 1 || end >= text_.size() || text_[end] != ')') return false;
        const std::string_view whole = text_.substr(name_at, end + 1 - name_at);
        const int id = scope_.Lookup(whole);
        if (id < 0) {
            Fail("unknown name '" + std::string(whole) + "'" + At(name_at));
            return true;
        }
        names.push_back(NameRef{id, name_at, whole.size()});
        Emit(Code::Load, id);
        pos_ = end + 1;
        return true;
    }

    std::string_view text_;
    const NameScope& scope_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    int nesting_ = 0;
    // Offset within the current run and object id, one pair per name. Shared by all nesting
    // levels, so its content lasts only until the next NameRun().
    std::vector<std::pair<std::size_t, int>> run_pieces_;
};

}  // namespace

// On failure `program` is left as it was, and on success `error` is. max_depth is the unfused
// program's; it still bounds the fused one, because no fused step needs more slots than the steps
// it replaces.
bool Read(std::string_view text, const NameScope& scope, Program& program, std::string& error,
          bool fuse) {
    Reader reader(text, scope);
    if (!reader.Read()) {
        error = std::move(reader.error);
        return false;
    }
    program.ops = std::move(reader.program);
    if (fuse) Fuse(program.ops);
    program.names = std::move(reader.names);
    program.max_depth = reader.max_depth;
    return true;
}

// Copies the steps one by one and rewrites the tail of the copy until no pattern matches, so
// fusions build on each other. For "a*vec(P,Q)/dist(P,Q)" the tail becomes VecOf, then TimesVec,
// then Distance, DivDist and finally TimesUnitVec.
void Fuse(std::vector<Op>& ops) {
    // Const serves as "no such step", as it is never a fused form.
    const auto binary_k = [](Code c) {
        switch (c) {
            case Code::Add:
                return Code::AddK;
            case Code::Sub:
                return Code::SubK;
            case Code::Mul:
                return Code::MulK;
            case Code::Div:
                return Code::DivK;
            case Code::Lt:
            case Code::Gt:
            case Code::Le:
            case Code::Ge:
            case Code::Eq:
            case Code::Ne:
                return Code::CompareK;
            default:
                return Code::Const;  // none
        }
    };
    std::vector<Op> out;
    out.reserve(ops.size());
    for (const Op& op : ops) {
        out.push_back(op);
        for (bool again = true; again;) {
            again = false;
            const std::size_t n = out.size();
            // Fetched anew in each pass, since the rewrites below shrink and regrow `out`. They
            // build the fused step before resize() drops the steps it is copied from.
            Op* last = &out[n - 1];
            // Load a, Load b, Vec / Dist: the two objects read in place.
            if (n >= 3 && (last->code == Code::Vec || last->code == Code::Dist) &&
                out[n - 2].code == Code::Load && out[n - 3].code == Code::Load) {
                // The deeper Load is the first argument, so `a` is where the vector starts and `b`
                // where it ends.
                const Op fused{last->code == Code::Vec ? Code::VecOf : Code::Distance, out[n - 3].a,
                               out[n - 2].a, 0};
                out.resize(n - 3);
                out.push_back(fused);
                again = true;
                continue;
            }
            // Const k, VecOf a b, Mul: k*vec(a,b).
            if (n >= 3 && last->code == Code::Mul && out[n - 2].code == Code::VecOf &&
                out[n - 3].code == Code::Const && std::isfinite(out[n - 3].k)) {
                const Op fused{Code::ScaledVec, out[n - 2].a, out[n - 2].b, out[n - 3].k};
                out.resize(n - 3);
                out.push_back(fused);
                again = true;
                continue;
            }
            // Load a, VecOf c e, Mul: a*vec(c,e).
            if (n >= 3 && last->code == Code::Mul && out[n - 2].code == Code::VecOf &&
                out[n - 3].code == Code::Load) {
                // `a` holds the factor here, so the points go to `c` and `e`. ScaledVec has its
                // factor in `k` and keeps the points in `a` and `b`.
                Op fused{Code::TimesVec, out[n - 3].a, -1, 0};
                fused.c = out[n - 2].a;
                fused.e = out[n - 2].b;
                out.resize(n - 3);
                out.push_back(fused);
                again = true;
                continue;
            }
            // Load a, CompareK b k, Mu, VecOf c e, Mul: µ(a <b> k)*vec(c,e).
            if (n >= 5 && last->code == Code::Mul && out[n - 2].code == Code::VecOf &&
                out[n - 3].code == Code::Mu && out[n - 4].code == Code::CompareK &&
                out[n - 5].code == Code::Load) {
                // `b` carries the comparison's own code over from CompareK, together with its
                // constant `k`.
                Op fused{Code::MuVec, out[n - 5].a, out[n - 4].b, out[n - 4].k};
                fused.c = out[n - 2].a;
                fused.e = out[n - 2].b;
                out.resize(n - 5);
                out.push_back(fused);
                again = true;
                continue;
            }
            // Distance c e, Div: the distance read in place as the divisor.
            if (n >= 2 && last->code == Code::Div && out[n - 2].code == Code::Distance) {
                Op fused{Code::DivDist, -1, -1, 0};
                fused.c = out[n - 2].a;
                fused.e = out[n - 2].b;
                out.resize(n - 2);
                out.push_back(fused);
                again = true;
                continue;
            }
            // TimesVec a c e / ScaledVec k c e, DivDist c e: a vector over its length.
            if (n >= 2 && last->code == Code::DivDist &&
                (out[n - 2].code == Code::TimesVec || out[n - 2].code == Code::ScaledVec)) {
                const Op& scaled = out[n - 2];
                const bool times = scaled.code == Code::TimesVec;
                const int from = times ? scaled.c : scaled.a, to = times ? scaled.e : scaled.b;
                // The ids must match in the same order. vec(P,Q) over dist(Q,P) stays as two
                // steps.
                if (from == last->c && to == last->e) {
                    Op fused{times ? Code::TimesUnitVec : Code::ScaledUnitVec,
                             times ? scaled.a : -1, -1, scaled.k};
                    fused.c = from;
                    fused.e = to;
                    out.resize(n - 2);
                    out.push_back(fused);
                    again = true;
                    continue;
                }
            }
            // MuVec, MuVec, Add: one step, the second MuVec kept after it as its operand
            // (which no other fusion reads as a step).
            if (n >= 3 && last->code == Code::Add && out[n - 2].code == Code::MuVec &&
                out[n - 3].code == Code::MuVec) {
                // Only Add is dropped. Operand must stay directly behind MuVecSum, because Run()
                // advances to it for the second set of fields. In a sum of three, the third MuVec
                // and its Add remain separate steps.
                out[n - 3].code = Code::MuVecSum;
                out[n - 2].code = Code::Operand;
                out.resize(n - 1);
                continue;
            }
            // x, Const k, op: the constant as the step's own operand.
            if (n >= 3 && out[n - 2].code == Code::Const && std::isfinite(out[n - 2].k) &&
                binary_k(last->code) != Code::Const) {
                // The evaluator uses this `k` as a number without checking it, whereas Const turns
                // a non-finite value into undefined; hence the finite test above. The left
                // operand's steps stay untouched: "x*3+1" ends as Load x, MulK 3, AddK 1. `b` is
                // read only by CompareK.
                const Op fused{binary_k(last->code), -1, static_cast<int>(last->code),
                               out[n - 2].k};
                out.resize(n - 2);
                out.push_back(fused);
                again = true;
            }
        }
    }
    ops = std::move(out);
}

}  // namespace kfig::expression_detail
