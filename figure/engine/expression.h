#pragma once
// Expressions of the figure language: radii, angles, vectors, distances and the
// values that key commands assign. Read once against the names defined so far
// (a name is resolved to the id its scope gives it), evaluated many times.
//
// Grammar, loosest first:
//   comparison := sum [ ("<" | ">" | "<=" | ">=" | "=" | "<>") sum ]   -> 1 or 0
//   sum        := product { ("+" | "-") product }
//   product    := unary { ("*" | "/") unary }
//   unary      := "-" unary | juxtaposition
//   juxtaposition := factor { factor }    (products by juxtaposition: "90sens",
//                  "kSxa", "2vec(S,A)"; two point names side by side are their
//                  distance: "OA", "Sa10<Sa11", "0.1vec(A,B)/AB")
//   factor     := number | name | "(" comparison ")" | function "(" args ")"
//   functions  := vec(P,Q) (vector P→Q), vec(i) / vec(j) (the predefined names),
//                 dist(P,Q), abs(x), int(x) (floor), µ(x) (1 when x holds, else 0)
// A run of letters, digits and primes is split against the scope's names,
// longest match first with backtracking, so that the whole run splits.
// Numbers: digits with an optional "." and decimals, and an optional exponent
// ("1e308", "2.5E-3"): e or E right after the digits, then digits, with or without
// a sign, belongs to the number, so "2e5" is 200000 even beside a name "e5" (write
// "2*e5"); "2e" and "2ex" are products with the names e and ex.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names.h"  // SplitJoinedNames
#include "value.h"

namespace kfig {

namespace expression_detail {
struct Program;
}

// What reading an expression needs to know of the figure.
class NameScope {
  public:
    virtual ~NameScope() = default;
    // The id of an object defined so far or of a predefined name, or -1.
    virtual int Lookup(std::string_view name) const = 0;
    // Whether that object is a point (two point names side by side are a distance).
    virtual bool IsPoint(int id) const = 0;
    // No name is longer than this (in bytes): it bounds the pieces tried when a run
    // of joined names is split, so that a long run splits in linear time.
    virtual std::size_t MaxNameLength() const { return static_cast<std::size_t>(-1); }
};

// What evaluating an expression needs: the current values of the objects it names.
class ValueSource {
  public:
    virtual ~ValueSource() = default;
    // A number or vector object's value; a point's coordinates as a Vector;
    // Undefined for an undefined object.
    virtual Value ValueOf(int id) const = 0;
};

// One name in the expression's text, for rewriting the text when a name changes.
struct NameRef {
    int id = -1;
    std::size_t offset = 0;  // in bytes, in the source text
    std::size_t length = 0;
};

class Expression {
  public:
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    Expression(const Expression&);
    Expression& operator=(const Expression&);

    // Reads `text` (surrounding blanks allowed). nullopt and a message (French-free,
    // for authors: "unknown name 'zz' at 3") when it does not read.
    static std::optional<Expression> Parse(std::string_view text, const NameScope& scope,
                                           std::string* error = nullptr);

    Value Evaluate(const ValueSource& values) const;

    const std::string& text() const;            // the source, as read
    const std::vector<NameRef>& names() const;  // every name it refers to, in text order
    // The compiled program (the engine runs it over its objects); null when empty.
    const expression_detail::Program* program() const { return program_; }

  private:
    struct Impl;
    explicit Expression(std::unique_ptr<Impl> impl);
    // Read once and never changed: copies (a figure's, the tools' undo) share it.
    std::shared_ptr<const Impl> impl_;
    // Its program, in impl_: evaluation reaches it without a call.
    const expression_detail::Program* program_ = nullptr;
};

// The signed angle from u to v in degrees, in (-180, 180], counter-clockwise positive;
// Undefined when either vector is zero.
Value SignedAngleDegrees(Vec2 u, Vec2 v);

// Numbers as figure texts write them: up to 11 decimals, trailing zeros dropped,
// no "-0" ("0.00000000002", "0.55555555556", "20", "-4.5").
std::string FormatNumber(double v);

}  // namespace kfig
