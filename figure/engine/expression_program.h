#pragma once
// The compiled form of an expression, shared by its reader and its evaluator: a
// postfix program over a fixed-size stack, with the common shapes of the figures'
// expressions fused into single steps (`k*vec(P,Q)`, `x*k`, `a<k`). Private to the
// engine: the evaluation (evaluate.cpp) runs it over the objects directly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expression.h"

namespace kfig::expression_detail {

// Deeper programs are refused when read: the evaluator's stack is a fixed array.
constexpr int kMaxStack = 64;

enum class Code : std::uint8_t {
    Const,     // k
    Load,      // the value of object a
    Undef,     // a point standing alone where a number or vector is meant
    Distance,  // two point names side by side: the distance from a to b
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
    // Fused steps, written by Fuse() only.
    VecOf,      // vec(a,b) of two objects: Load a, Load b, Vec
    ScaledVec,  // k*vec(a,b): Const k, Load a, Load b, Vec, Mul
    AddK,       // top + k: Const k, Add
    SubK,       // top - k
    MulK,       // top * k
    DivK,       // top / k
    CompareK,   // top <b> k, b the comparison's Code: Const k, Lt (Gt, ...)
    // The macros' marks, each a whole run of the steps above.
    TimesVec,  // a*vec(c,e): Load a, VecOf c e, Mul
    MuVec,     // µ(a <b> k)*vec(c,e): Load a, CompareK b k, Mu, VecOf c e, Mul
    DivDist,   // top / dist(c,e): Distance c e, Div
    // A vector scaled and divided by its own length: TimesVec a c e, DivDist c e
    // (a*vec(c,e)/dist(c,e)) and ScaledVec k c e, DivDist c e (k*vec(c,e)/dist(c,e)).
    TimesUnitVec,
    ScaledUnitVec,
    // MuVec, MuVec, Add: the sum of two; the second is the Operand after it.
    MuVecSum,
    Operand,  // the fields of the step before it, never a step of its own
};

struct Op {
    Code code;
    int a = -1;
    int b = -1;
    double k = 0;
    int c = -1;
    int e = -1;
};

struct Program {
    std::vector<Op> ops;
    std::vector<NameRef> names;  // in text order
    int max_depth = 0;           // the most values the stack holds at once
};

// Reads `text` into `program`; false, with a message in `error`, when it does not read.
// `fuse`: with the fused steps (Fuse), as the engine runs it.
bool Read(std::string_view text, const NameScope& scope, Program& program, std::string& error,
          bool fuse = true);

// Rewrites the program with fused steps; the values it gives are the same, bit for bit.
void Fuse(std::vector<Op>& ops);

// --- Evaluation, for any source of values with `Value ValueOf(int id) const`: the
// engine runs it over its objects without a virtual call a name.

// A stack slot: Value without its member initialisers, so a stack of them costs
// nothing to set up.
struct Slot {
    Value::Kind kind;
    double x;
    double y;
};

inline Slot ToSlot(Value v) {
    return Slot{v.kind, v.x, v.y};
}
inline Value ToValue(const Slot& s) {
    return Value{s.kind, s.x, s.y};
}
inline Slot UndefinedSlot() {
    return Slot{Value::Kind::Undefined, 0, 0};
}
inline Slot NumberSlot(double v) {
    return std::isfinite(v) ? Slot{Value::Kind::Number, v, 0} : UndefinedSlot();
}
inline Slot VectorSlot(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) ? Slot{Value::Kind::Vector, x, y} : UndefinedSlot();
}

inline bool NearlyEqual(double a, double b) {
    const double scale = std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= 1e-9 * scale;
}

inline Slot AddSlots(const Slot& u, const Slot& v, double sign) {
    if (u.kind == Value::Kind::Number && v.kind == Value::Kind::Number)
        return NumberSlot(u.x + sign * v.x);
    if (u.kind == Value::Kind::Vector && v.kind == Value::Kind::Vector)
        return VectorSlot(u.x + sign * v.x, u.y + sign * v.y);
    return UndefinedSlot();
}

inline Slot MultiplySlots(const Slot& u, const Slot& v) {
    if (u.kind == Value::Kind::Number) {
        if (v.kind == Value::Kind::Number) return NumberSlot(u.x * v.x);
        if (v.kind == Value::Kind::Vector) return VectorSlot(u.x * v.x, u.x * v.y);
    } else if (u.kind == Value::Kind::Vector && v.kind == Value::Kind::Number) {
        return VectorSlot(u.x * v.x, u.y * v.x);
    }
    return UndefinedSlot();
}

inline Slot DivideSlots(const Slot& u, const Slot& v) {
    if (v.kind != Value::Kind::Number || v.x == 0) return UndefinedSlot();
    if (u.kind == Value::Kind::Number) return NumberSlot(u.x / v.x);
    if (u.kind == Value::Kind::Vector) return VectorSlot(u.x / v.x, u.y / v.x);
    return UndefinedSlot();
}

inline Slot CompareSlots(Code code, const Slot& u, const Slot& v) {
    if (u.kind != Value::Kind::Number || v.kind != Value::Kind::Number) return UndefinedSlot();
    const double a = u.x, b = v.x;
    bool holds = false;
    switch (code) {
        case Code::Lt:
            holds = a < b;
            break;
        case Code::Gt:
            holds = a > b;
            break;
        case Code::Le:
            holds = a <= b;
            break;
        case Code::Ge:
            holds = a >= b;
            break;
        case Code::Eq:
            holds = NearlyEqual(a, b);
            break;
        case Code::Ne:
            holds = !NearlyEqual(a, b);
            break;
        default:
            return UndefinedSlot();
    }
    return Slot{Value::Kind::Number, holds ? 1.0 : 0.0, 0};
}

inline Slot DistanceSlots(const Slot& p, const Slot& q) {
    if (p.kind != Value::Kind::Vector || q.kind != Value::Kind::Vector) return UndefinedSlot();
    const double dx = q.x - p.x, dy = q.y - p.y;
    return NumberSlot(std::sqrt(dx * dx + dy * dy));
}

inline Slot VecSlots(const Slot& p, const Slot& q) {
    if (p.kind != Value::Kind::Vector || q.kind != Value::Kind::Vector) return UndefinedSlot();
    return VectorSlot(q.x - p.x, q.y - p.y);
}

inline Slot MuSlot(const Slot& s) {
    return s.kind == Value::Kind::Number ? Slot{Value::Kind::Number, s.x != 0 ? 1.0 : 0.0, 0}
                                         : UndefinedSlot();
}

// µ(a <b> k)*vec(c,e). 0 or 1 times a finite vector is finite: the product needs
// no check.
template <class Values>
Slot MuVecSlot(const Op& op, const Values& values) {
    const Slot mu = MuSlot(CompareSlots(static_cast<Code>(op.b), ToSlot(values.ValueOf(op.a)),
                                        Slot{Value::Kind::Number, op.k, 0}));
    const Slot v = VecSlots(ToSlot(values.ValueOf(op.c)), ToSlot(values.ValueOf(op.e)));
    return mu.kind == Value::Kind::Number && v.kind == Value::Kind::Vector
               ? Slot{Value::Kind::Vector, mu.x * v.x, mu.x * v.y}
               : UndefinedSlot();
}

template <class Values>
Value Run(const Program& program, const Values& values) {
    const Op* op = program.ops.data();
    const Op* const end = op + program.ops.size();
    if (op == end) return Value::Undefined();
    Slot stack[kMaxStack];
    int top = -1;  // index of the top slot
    for (; op != end; ++op) {
        switch (op->code) {
            case Code::Const:
                stack[++top] = NumberSlot(op->k);
                break;
            case Code::Load:
                stack[++top] = ToSlot(values.ValueOf(op->a));
                break;
            case Code::Undef:
                stack[++top] = UndefinedSlot();
                break;
            case Code::Distance:
                ++top;
                stack[top] =
                    DistanceSlots(ToSlot(values.ValueOf(op->a)), ToSlot(values.ValueOf(op->b)));
                break;
            case Code::VecOf:
                ++top;
                stack[top] = VecSlots(ToSlot(values.ValueOf(op->a)), ToSlot(values.ValueOf(op->b)));
                break;
            case Code::ScaledVec:
                ++top;
                stack[top] = MultiplySlots(
                    NumberSlot(op->k),
                    VecSlots(ToSlot(values.ValueOf(op->a)), ToSlot(values.ValueOf(op->b))));
                break;
            case Code::Neg: {
                Slot& s = stack[top];
                if (s.kind == Value::Kind::Number)
                    s.x = -s.x;
                else if (s.kind == Value::Kind::Vector)
                    s.x = -s.x, s.y = -s.y;
                break;
            }
            case Code::Abs: {
                Slot& s = stack[top];
                s = s.kind == Value::Kind::Number ? NumberSlot(std::fabs(s.x)) : UndefinedSlot();
                break;
            }
            case Code::Int: {
                Slot& s = stack[top];
                s = s.kind == Value::Kind::Number ? NumberSlot(std::floor(s.x)) : UndefinedSlot();
                break;
            }
            case Code::Mu:
                stack[top] = MuSlot(stack[top]);
                break;
            case Code::Add:
                --top;
                stack[top] = AddSlots(stack[top], stack[top + 1], 1);
                break;
            case Code::Sub:
                --top;
                stack[top] = AddSlots(stack[top], stack[top + 1], -1);
                break;
            case Code::Mul:
                --top;
                stack[top] = MultiplySlots(stack[top], stack[top + 1]);
                break;
            case Code::Div:
                --top;
                stack[top] = DivideSlots(stack[top], stack[top + 1]);
                break;
            case Code::Vec:
                --top;
                stack[top] = VecSlots(stack[top], stack[top + 1]);
                break;
            case Code::Dist:
                --top;
                stack[top] = DistanceSlots(stack[top], stack[top + 1]);
                break;
            case Code::Lt:
            case Code::Gt:
            case Code::Le:
            case Code::Ge:
            case Code::Eq:
            case Code::Ne:
                --top;
                stack[top] = CompareSlots(op->code, stack[top], stack[top + 1]);
                break;
            case Code::AddK:
                stack[top] = AddSlots(stack[top], Slot{Value::Kind::Number, op->k, 0}, 1);
                break;
            case Code::SubK:
                stack[top] = AddSlots(stack[top], Slot{Value::Kind::Number, op->k, 0}, -1);
                break;
            case Code::MulK:
                stack[top] = MultiplySlots(stack[top], Slot{Value::Kind::Number, op->k, 0});
                break;
            case Code::DivK:
                stack[top] = DivideSlots(stack[top], Slot{Value::Kind::Number, op->k, 0});
                break;
            case Code::CompareK:
                stack[top] = CompareSlots(static_cast<Code>(op->b), stack[top],
                                          Slot{Value::Kind::Number, op->k, 0});
                break;
            case Code::TimesVec:
                ++top;
                stack[top] = MultiplySlots(
                    ToSlot(values.ValueOf(op->a)),
                    VecSlots(ToSlot(values.ValueOf(op->c)), ToSlot(values.ValueOf(op->e))));
                break;
            case Code::MuVec:
                stack[++top] = MuVecSlot(*op, values);
                break;
            case Code::Operand:  // read by the step before it
                break;
            case Code::MuVecSum: {
                const Slot first = MuVecSlot(*op, values);
                ++op;
                stack[++top] = AddSlots(first, MuVecSlot(*op, values), 1);
                break;
            }
            case Code::TimesUnitVec:
            case Code::ScaledUnitVec: {
                // vec(c,e) and dist(c,e) read the same two points: the distance is
                // the length of the vector when the vector is defined, and the
                // quotient is undefined when it is not.
                const Slot v =
                    VecSlots(ToSlot(values.ValueOf(op->c)), ToSlot(values.ValueOf(op->e)));
                ++top;
                if (v.kind != Value::Kind::Vector) {
                    stack[top] = UndefinedSlot();
                    break;
                }
                const Slot length = NumberSlot(std::sqrt(v.x * v.x + v.y * v.y));
                const Slot factor = op->code == Code::ScaledUnitVec ? NumberSlot(op->k)
                                                                    : ToSlot(values.ValueOf(op->a));
                stack[top] = DivideSlots(MultiplySlots(factor, v), length);
                break;
            }
            case Code::DivDist:
                stack[top] = DivideSlots(stack[top], DistanceSlots(ToSlot(values.ValueOf(op->c)),
                                                                   ToSlot(values.ValueOf(op->e))));
                break;
        }
    }
    return ToValue(stack[top]);
}

}  // namespace kfig::expression_detail
