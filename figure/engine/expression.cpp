// Expressions of the figure language: a recursive-descent reader that turns the
// text into a postfix program once, and an evaluator that runs that program on a
// fixed stack, so that re-evaluating a figure while a point is dragged allocates
// nothing.
#include "expression.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kfig {

namespace {

// Deeper programs are refused when read: the evaluator's stack is a fixed array.
constexpr int kMaxStack = 64;
// Parentheses and function calls nest at most this deep (the reader recurses).
constexpr int kMaxNesting = 48;

constexpr double kPi = 3.14159265358979323846;

enum class Code : std::uint8_t {
    Const,      // k
    Load,       // the value of object a
    Undef,      // a point standing alone where a number or vector is meant
    Distance,   // two point names side by side: the distance from a to b
    Neg,
    Add,
    Sub,
    Mul,
    Div,
    Lt,
    Gt,
    Le,
    Ge,
    Eq,
    Ne,
    Vec,   // vec(P,Q)
    Dist,  // dist(P,Q)
    Abs,
    Int,
    Mu,
};

struct Op {
    Code code;
    int a = -1;
    int b = -1;
    double k = 0;
};

// The evaluator's stack slot: Value without its member initialisers, so a stack of
// them costs nothing to set up.
struct Slot {
    Value::Kind kind;
    double x;
    double y;
};

Slot ToSlot(Value v) { return Slot{v.kind, v.x, v.y}; }
Value ToValue(const Slot& s) { return Value{s.kind, s.x, s.y}; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '\'' || c == '"'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// µ is U+00B5, two bytes in UTF-8.
constexpr std::string_view kMu = "\xC2\xB5";

bool Equal(double a, double b) {
    const double scale = std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= 1e-9 * scale;
}

Value Negate(Value v) {
    if (v.is_number()) return Value::Number(-v.x);
    if (v.is_vector()) return Value::Vector(-v.x, -v.y);
    return Value::Undefined();
}

Value Add(Value u, Value v, double sign) {
    if (u.is_number() && v.is_number()) return Value::Number(u.x + sign * v.x);
    if (u.is_vector() && v.is_vector()) return Value::Vector(u.x + sign * v.x, u.y + sign * v.y);
    return Value::Undefined();
}

Value Multiply(Value u, Value v) {
    if (u.is_number() && v.is_number()) return Value::Number(u.x * v.x);
    if (u.is_number() && v.is_vector()) return Value::Vector(u.x * v.x, u.x * v.y);
    if (u.is_vector() && v.is_number()) return Value::Vector(u.x * v.x, u.y * v.x);
    return Value::Undefined();
}

Value Divide(Value u, Value v) {
    if (!v.is_number() || v.x == 0) return Value::Undefined();
    if (u.is_number()) return Value::Number(u.x / v.x);
    if (u.is_vector()) return Value::Vector(u.x / v.x, u.y / v.x);
    return Value::Undefined();
}

Value Compare(Code code, Value u, Value v) {
    if (!u.is_number() || !v.is_number()) return Value::Undefined();
    const double a = u.x, b = v.x;
    bool holds = false;
    switch (code) {
        case Code::Lt: holds = a < b; break;
        case Code::Gt: holds = a > b; break;
        case Code::Le: holds = a <= b; break;
        case Code::Ge: holds = a >= b; break;
        case Code::Eq: holds = Equal(a, b); break;
        case Code::Ne: holds = !Equal(a, b); break;
        default: return Value::Undefined();
    }
    return Value::Number(holds ? 1 : 0);
}

Value Distance(Value p, Value q) {
    if (!p.is_vector() || !q.is_vector()) return Value::Undefined();
    const double dx = q.x - p.x, dy = q.y - p.y;
    return Value::Number(std::sqrt(dx * dx + dy * dy));
}

enum class Function { None, Vec, Dist, Abs, Int, Mu };

struct FunctionName {
    std::string_view text;
    Function function;
};
constexpr FunctionName kFunctions[] = {
    {"vec", Function::Vec}, {"dist", Function::Dist}, {"abs", Function::Abs}, {"int", Function::Int}};

// Splits `run` into names the scope knows, longest first, backtracking until the
// whole run splits. Positions from which no split exists are remembered, so a long
// run costs at most a quadratic number of look-ups.
class Splitter {
public:
    Splitter(std::string_view run, const NameScope& scope)
        : run_(run), scope_(scope), failed_(run.size() + 1, false) {}

    bool Split(std::vector<std::pair<std::size_t, int>>& pieces) {
        pieces.clear();
        return From(0, pieces);
    }

private:
    bool From(std::size_t pos, std::vector<std::pair<std::size_t, int>>& pieces) {
        if (pos == run_.size()) return true;
        if (failed_[pos]) return false;
        for (std::size_t len = run_.size() - pos; len > 0; --len) {
            const int id = scope_.Lookup(run_.substr(pos, len));
            if (id < 0) continue;
            pieces.emplace_back(pos, id);
            if (From(pos + len, pieces)) return true;
            pieces.pop_back();
        }
        failed_[pos] = true;
        return false;
    }

    std::string_view run_;
    const NameScope& scope_;
    std::vector<bool> failed_;
};

class Reader {
public:
    Reader(std::string_view text, const NameScope& scope) : text_(text), scope_(scope) {}

    bool Read() {
        SkipBlanks();
        if (AtEnd()) return Fail("empty expression");
        if (!Comparison(false)) return false;
        SkipBlanks();
        if (!AtEnd()) return Unexpected();
        if (max_depth > kMaxStack) return Fail("expression too deeply nested");
        return true;
    }

    std::vector<Op> program;
    std::vector<NameRef> names;
    int max_depth = 0;
    std::string error;

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool AtMu() const { return text_.substr(pos_, kMu.size()) == kMu; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
    }

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    std::string At(std::size_t pos) const { return " at " + std::to_string(pos); }
    bool Unexpected() {
        if (AtEnd()) return Fail("unexpected end of expression");
        // Quote the whole UTF-8 character, not just its first byte.
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        return Fail("unexpected '" + std::string(text_.substr(pos_, len)) + "'" + At(pos_));
    }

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
    bool CheckDepth() {
        if (depth_ >= kMaxStack - 1) return Fail("expression too deeply nested" + At(pos_));
        return true;
    }

    bool Comparison(bool positions) {
        if (!Sum(positions)) return false;
        SkipBlanks();
        Code code;
        std::size_t len = 1;
        const char c = Peek(), d = Peek(1);
        if (c == '<' && d == '=') code = Code::Le, len = 2;
        else if (c == '<' && d == '>') code = Code::Ne, len = 2;
        else if (c == '>' && d == '=') code = Code::Ge, len = 2;
        else if (c == '<') code = Code::Lt;
        else if (c == '>') code = Code::Gt;
        else if (c == '=') code = Code::Eq;
        else return true;
        pos_ += len;
        if (!Sum(positions)) return false;
        Emit(code);
        return true;
    }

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
        return IsDigit(c) || IsLetter(c) || c == '(' || AtMu();
    }

    // Factors side by side multiply, except that two point names side by side are
    // their distance. A point left alone is its position inside vec() and dist(),
    // and meaningless elsewhere.
    bool Juxtaposition(bool positions) {
        int factors = 0;
        int pending_point = -1;
        const auto multiplied = [&] {
            if (++factors > 1) Emit(Code::Mul);
        };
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
            if (IsLetter(Peek())) {
                Function function = Function::None;
                std::size_t function_at = 0;
                if (!NameRun(function, function_at)) return false;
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

    bool Number() {
        const std::size_t start = pos_;
        while (IsDigit(Peek())) ++pos_;
        if (Peek() == '.') {
            ++pos_;
            if (!IsDigit(Peek())) return Fail("digit expected after '.'" + At(pos_));
            while (IsDigit(Peek())) ++pos_;
        }
        double v = 0;
        const char* first = text_.data() + start;
        const auto [ptr, ec] = std::from_chars(first, text_.data() + pos_, v);
        if (ec != std::errc() || ptr != text_.data() + pos_ || !std::isfinite(v))
            return Fail("number out of range" + At(start));
        Emit(Code::Const, -1, -1, v);
        return true;
    }

    // Reads a run of name characters into run_pieces_. Followed by "(", the run may end
    // with a function name ("ryvec(", "5int(" has the run "int"), reported in `function`.
    bool NameRun(Function& function, std::size_t& function_at) {
        const std::size_t start = pos_;
        while (IsNameChar(Peek())) ++pos_;
        const std::string_view run = text_.substr(start, pos_ - start);
        if (Peek() == '(') {
            for (const auto& f : kFunctions) {
                if (run.size() < f.text.size() || run.substr(run.size() - f.text.size()) != f.text)
                    continue;
                const std::string_view before = run.substr(0, run.size() - f.text.size());
                Splitter splitter(before, scope_);
                if (splitter.Split(run_pieces_)) {
                    function = f.function;
                    function_at = start + before.size();
                    RecordPieces(start, before.size());
                    return true;
                }
            }
        }
        Splitter splitter(run, scope_);
        if (!splitter.Split(run_pieces_))
            return Fail("unknown name '" + std::string(run) + "'" + At(start));
        RecordPieces(start, run.size());
        return true;
    }

    void RecordPieces(std::size_t start, std::size_t run_size) {
        for (std::size_t i = 0; i < run_pieces_.size(); ++i) {
            const std::size_t end = i + 1 < run_pieces_.size() ? run_pieces_[i + 1].first : run_size;
            names.push_back(NameRef{run_pieces_[i].second, start + run_pieces_[i].first,
                                    end - run_pieces_[i].first});
        }
    }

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

    bool Parenthesis(bool positions) {
        if (!Open()) return false;
        if (!Comparison(positions)) return false;
        return Close();
    }

    // At the "(" after a function name that begins at `name_at`.
    bool Call(Function function, std::size_t name_at) {
        if (function == Function::Vec && PredefinedVector(name_at)) return error.empty();
        if (!Open()) return false;
        switch (function) {
            case Function::Vec:
            case Function::Dist:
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
                Emit(function == Function::Abs ? Code::Abs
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
    std::vector<std::pair<std::size_t, int>> run_pieces_;
};

}  // namespace

struct Expression::Impl {
    std::string text;
    std::vector<NameRef> names;
    std::vector<Op> program;
    int max_depth = 0;
};

Expression::Expression(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::Expression(const Expression& other)
    : impl_(other.impl_ ? std::make_unique<Impl>(*other.impl_) : nullptr) {}
Expression& Expression::operator=(const Expression& other) {
    if (this != &other) impl_ = other.impl_ ? std::make_unique<Impl>(*other.impl_) : nullptr;
    return *this;
}

std::optional<Expression> Expression::Parse(std::string_view text, const NameScope& scope,
                                            std::string* error) {
    Reader reader(text, scope);
    if (!reader.Read()) {
        if (error) *error = reader.error;
        return std::nullopt;
    }
    auto impl = std::make_unique<Impl>();
    impl->text = std::string(text);
    impl->names = std::move(reader.names);
    impl->program = std::move(reader.program);
    impl->program.shrink_to_fit();
    impl->max_depth = reader.max_depth;
    if (error) error->clear();
    return Expression(std::move(impl));
}

Value Expression::Evaluate(const ValueSource& values) const {
    if (!impl_ || impl_->program.empty()) return Value::Undefined();
    Slot stack[kMaxStack];
    int top = -1;  // index of the top slot
    for (const Op& op : impl_->program) {
        switch (op.code) {
            case Code::Const:
                stack[++top] = ToSlot(Value::Number(op.k));
                break;
            case Code::Load:
                stack[++top] = ToSlot(values.ValueOf(op.a));
                break;
            case Code::Undef:
                stack[++top] = ToSlot(Value::Undefined());
                break;
            case Code::Distance:
                stack[++top] = ToSlot(Distance(values.ValueOf(op.a), values.ValueOf(op.b)));
                break;
            case Code::Neg:
                stack[top] = ToSlot(Negate(ToValue(stack[top])));
                break;
            case Code::Abs: {
                const Value v = ToValue(stack[top]);
                stack[top] = ToSlot(v.is_number() ? Value::Number(std::fabs(v.x)) : Value::Undefined());
                break;
            }
            case Code::Int: {
                const Value v = ToValue(stack[top]);
                stack[top] = ToSlot(v.is_number() ? Value::Number(std::floor(v.x)) : Value::Undefined());
                break;
            }
            case Code::Mu: {
                const Value v = ToValue(stack[top]);
                stack[top] = ToSlot(v.is_number() ? Value::Number(v.x != 0 ? 1 : 0) : Value::Undefined());
                break;
            }
            default: {
                const Value v = ToValue(stack[top--]);
                const Value u = ToValue(stack[top]);
                Value r;
                switch (op.code) {
                    case Code::Add: r = Add(u, v, 1); break;
                    case Code::Sub: r = Add(u, v, -1); break;
                    case Code::Mul: r = Multiply(u, v); break;
                    case Code::Div: r = Divide(u, v); break;
                    case Code::Vec:
                        r = u.is_vector() && v.is_vector() ? Value::Vector(v.x - u.x, v.y - u.y)
                                                           : Value::Undefined();
                        break;
                    case Code::Dist: r = Distance(u, v); break;
                    default: r = Compare(op.code, u, v); break;
                }
                stack[top] = ToSlot(r);
                break;
            }
        }
    }
    return ToValue(stack[top]);
}

const std::string& Expression::text() const {
    static const std::string empty;
    return impl_ ? impl_->text : empty;
}

const std::vector<NameRef>& Expression::names() const {
    static const std::vector<NameRef> none;
    return impl_ ? impl_->names : none;
}

std::optional<std::vector<std::string>> SplitJoinedNames(std::string_view text,
                                                         const NameScope& scope) {
    if (text.empty()) return std::nullopt;
    std::vector<std::pair<std::size_t, int>> pieces;
    Splitter splitter(text, scope);
    if (!splitter.Split(pieces)) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t end = i + 1 < pieces.size() ? pieces[i + 1].first : text.size();
        names.emplace_back(text.substr(pieces[i].first, end - pieces[i].first));
    }
    return names;
}

Value SignedAngleDegrees(Vec2 u, Vec2 v) {
    if ((u.x == 0 && u.y == 0) || (v.x == 0 && v.y == 0)) return Value::Undefined();
    const double cross = u.x * v.y - u.y * v.x;
    const double dot = u.x * v.x + u.y * v.y;
    double degrees = std::atan2(cross, dot) * (180.0 / kPi);
    if (degrees <= -180.0) degrees = 180.0;  // a half turn is +180, never -180
    return Value::Number(degrees);
}

std::string FormatNumber(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // The decimal expansion to 40 places is exact enough to tell a true tie at the
    // 12th decimal from a near one (a double near any such tie has an ulp far above
    // 1e-40), so the rounding below is exact and half away from zero, and it
    // depends on no locale.
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 40);
    std::string digits(buf, result.ptr);
    const std::size_t dot = digits.find('.');
    const bool round_up = digits[dot + 12] >= '5';
    digits.resize(dot + 12);  // 11 decimals
    if (round_up) {
        std::size_t i = digits.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (digits[i] == '.') continue;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                carry = false;
            }
        }
        if (carry) digits.insert(digits.begin(), '1');
    }
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    if (digits == "0") return digits;
    return v < 0 ? "-" + digits : digits;
}

}  // namespace kfig
