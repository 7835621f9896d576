// Expressions of the figure language: evaluation of the program that the reader
// (expression_reader.cpp) writes once, on a fixed stack, so that re-evaluating a
// figure while a point is dragged allocates nothing; and the helpers of the
// figure texts' numbers, joined names and angles.
#include "expression.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "expression_program.h"
#include "numbers.h"

namespace kfig {

namespace {

using expression_detail::Code;
using expression_detail::kMaxStack;
using expression_detail::Op;

constexpr double kPi = 3.14159265358979323846;

// The evaluator's stack slot: Value without its member initialisers, so a stack of
// them costs nothing to set up.
struct Slot {
    Value::Kind kind;
    double x;
    double y;
};

Slot ToSlot(Value v) { return Slot{v.kind, v.x, v.y}; }
Value ToValue(const Slot& s) { return Value{s.kind, s.x, s.y}; }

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

}  // namespace

struct Expression::Impl {
    std::string text;
    expression_detail::Program program;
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
    auto impl = std::make_unique<Impl>();
    std::string message;
    if (!expression_detail::Read(text, scope, impl->program, message)) {
        if (error) *error = std::move(message);
        return std::nullopt;
    }
    impl->text = std::string(text);
    impl->program.ops.shrink_to_fit();
    if (error) error->clear();
    return Expression(std::move(impl));
}

Value Expression::Evaluate(const ValueSource& values) const {
    if (!impl_ || impl_->program.ops.empty()) return Value::Undefined();
    Slot stack[kMaxStack];
    int top = -1;  // index of the top slot
    for (const Op& op : impl_->program.ops) {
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
            case Code::Add:
                --top;
                stack[top] = ToSlot(Add(ToValue(stack[top]), ToValue(stack[top + 1]), 1));
                break;
            case Code::Sub:
                --top;
                stack[top] = ToSlot(Add(ToValue(stack[top]), ToValue(stack[top + 1]), -1));
                break;
            case Code::Mul:
                --top;
                stack[top] = ToSlot(Multiply(ToValue(stack[top]), ToValue(stack[top + 1])));
                break;
            case Code::Div:
                --top;
                stack[top] = ToSlot(Divide(ToValue(stack[top]), ToValue(stack[top + 1])));
                break;
            case Code::Vec: {
                --top;
                const Slot& p = stack[top];
                const Slot& q = stack[top + 1];
                stack[top] = ToSlot(p.kind == Value::Kind::Vector && q.kind == Value::Kind::Vector
                                        ? Value::Vector(q.x - p.x, q.y - p.y)
                                        : Value::Undefined());
                break;
            }
            case Code::Dist:
                --top;
                stack[top] = ToSlot(Distance(ToValue(stack[top]), ToValue(stack[top + 1])));
                break;
            case Code::Lt:
            case Code::Gt:
            case Code::Le:
            case Code::Ge:
            case Code::Eq:
            case Code::Ne:
                --top;
                stack[top] = ToSlot(Compare(op.code, ToValue(stack[top]), ToValue(stack[top + 1])));
                break;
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
    return impl_ ? impl_->program.names : none;
}

std::optional<std::vector<std::string>> SplitJoinedNames(std::string_view text,
                                                         const NameScope& scope) {
    if (text.empty()) return std::nullopt;
    std::vector<std::pair<std::size_t, int>> pieces;
    if (!expression_detail::SplitRun(text, scope, pieces)) return std::nullopt;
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
    std::string digits = FixedDecimals(std::fabs(v), 40);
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
