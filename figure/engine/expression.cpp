// Expressions of the figure language: evaluation of the program that the reader
// (expression_reader.cpp) writes once, on a fixed stack (expression_program.h), so
// that re-evaluating a figure while a point is dragged allocates nothing; and the
// helpers of the figure texts' numbers, joined names and angles.
#include "expression.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "expression_program.h"
#include "numbers.h"

namespace kfig {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

struct Expression::Impl {
    std::string text;
    expression_detail::Program program;
};

Expression::Expression(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)), program_(impl_ ? &impl_->program : nullptr) {}
Expression::~Expression() = default;
Expression::Expression(Expression&& other) noexcept
    : impl_(std::move(other.impl_)), program_(std::exchange(other.program_, nullptr)) {}
Expression& Expression::operator=(Expression&& other) noexcept {
    if (this == &other) return *this;
    impl_ = std::move(other.impl_);
    program_ = std::exchange(other.program_, nullptr);
    return *this;
}
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;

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
    if (!impl_) return Value::Undefined();
    return expression_detail::Run(impl_->program, values);
}

const std::string& Expression::text() const {
    static const std::string empty;
    return impl_ ? impl_->text : empty;
}

const std::vector<NameRef>& Expression::names() const {
    static const std::vector<NameRef> none;
    return impl_ ? impl_->program.names : none;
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
