#pragma once
// The compiled form of an expression, shared by its reader and its evaluator: a
// postfix program over a fixed-size stack. Private to the engine.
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

struct Program {
    std::vector<Op> ops;
    std::vector<NameRef> names;  // in text order
    int max_depth = 0;           // the most values the stack holds at once
};

// Reads `text` into `program`; false, with a message in `error`, when it does not read.
bool Read(std::string_view text, const NameScope& scope, Program& program, std::string& error);

// Splits a run of joined names into (offset, id) pieces that cover it whole, longest
// name first with backtracking; false when no split exists.
bool SplitRun(std::string_view run, const NameScope& scope,
              std::vector<std::pair<std::size_t, int>>& pieces);

}  // namespace kfig::expression_detail
