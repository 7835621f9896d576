#pragma once
// Numbers to and from text, the same on every platform and in every locale: a
// French desktop's locale writes decimals with a comma, a figure text never does.
#include <string>
#include <string_view>

namespace kfig {

enum class NumberForm {
    Fixed,    // [-]digits[.digits], or [-].digits: what a figure text writes
    General,  // the same with an optional exponent: e or E, a sign, digits
};

// Reads the whole of `text` (no blank, no "+", no hexadecimal, no "inf" or "nan")
// as the nearest double. False when the text is not of `form`, or its value is
// out of a double's finite range (too large, or so small that it rounds to zero);
// `out` is then unchanged.
bool ReadDouble(std::string_view text, double& out, NumberForm form);

// The exact decimal expansion of `v` to `decimals` places, rounded to nearest at
// the last one, with "." for the decimal point: 0.1 to 20 places is
// "0.10000000000000000555". `v` must be finite; `decimals` at most 60.
std::string FixedDecimals(double v, int decimals);

}  // namespace kfig
