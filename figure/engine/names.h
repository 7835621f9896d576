#pragma once
// The name rule of the figure language, in one place: the characters names are
// made of, the form of a new name and its length, the words the language keeps
// for itself, and how a run of joined names ("AOB", "Aa05a06") splits into the
// names of a scope. The expression reader, the figure's check of a new name and
// the pupil's tools all use it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kfig {

class NameScope;  // expression.h

namespace names {

constexpr bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Letters, digits, primes (') and double primes (").
constexpr bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '\'' || c == '"';
}

// The accented letters that the figure texts write (é, è, à, ô), in UTF-8: letters
// of names too, where a figure line names an object and in expressions.
inline constexpr std::array<std::string_view, 4> kAccentedLetters = {"\xC3\xA9", "\xC3\xA8",
                                                                     "\xC3\xA0", "\xC3\xB4"};
// The length in bytes of the letter (ASCII or accented) at `s[at]`, 0 when none.
std::size_t LetterAt(std::string_view s, std::size_t at);
// The same for any name character: a letter, a digit, a prime or a double prime.
std::size_t NameCharAt(std::string_view s, std::size_t at);
// A name as a figure line may write it: a letter, then name characters only. No
// other byte (a control byte, a blank, a right-to-left mark, "µ") is part of a name.
bool IsNameText(std::string_view name);
// What keeps `name` from being a name of a figure line, for the engine's messages
// (quoting it escaped); empty when nothing does.
std::string NameTextProblem(std::string_view name);

// The longest name a new object may take, in characters.
inline constexpr std::size_t kMaxLength = 16;

// A letter, then letters, digits, primes and double primes, kMaxLength at most.
bool HasNameForm(std::string_view name);

// The functions of the expressions.
inline constexpr std::string_view kVec = "vec";
inline constexpr std::string_view kDist = "dist";
inline constexpr std::string_view kAbs = "abs";
inline constexpr std::string_view kInt = "int";
inline constexpr std::array<std::string_view, 4> kFunctions = {kVec, kDist, kAbs, kInt};

// The names every figure defines itself (besides vec(i) and vec(j)).
inline constexpr std::string_view kFrame = "Roxy";
inline constexpr std::string_view kUnit = "Uoxy";
inline constexpr std::string_view kOrigin = "o";
inline constexpr std::string_view kAxisX = "ox";
inline constexpr std::string_view kAxisY = "oy";
inline constexpr std::string_view kTime = "time";
inline constexpr std::array<std::string_view, 6> kPredefined = {kFrame, kUnit,  kOrigin,
                                                                kAxisX, kAxisY, kTime};

// A function word or a predefined name: never the name of a new object.
bool IsReserved(std::string_view name);

// What keeps `name` from the form of a new name or makes it reserved, in a few
// English words for the engine's messages; empty when nothing does.
std::string FormProblem(std::string_view name);

// Splits `run` into (offset, id) pieces of names the scope knows that cover it
// whole, longest name first with backtracking; false when no split exists. Places
// from which no split exists are remembered, so a long run costs at most a
// quadratic number of look-ups, bounded by the scope's longest name; the search
// keeps its own stack, so a run of many short names cannot exhaust the call stack.
bool SplitRun(std::string_view run, const NameScope& scope,
              std::vector<std::pair<std::size_t, int>>& pieces);

}  // namespace names

// Splits a joined list of names ("Aa05a06a02a07a03Ba01a04", "AOB00", "fO") into
// names the scope knows, longest match first with backtracking, so that the whole
// text splits; nullopt when it cannot.
std::optional<std::vector<std::string>> SplitJoinedNames(std::string_view text,
                                                         const NameScope& scope);

}  // namespace kfig
