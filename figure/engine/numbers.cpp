// Numbers to and from text through the C library, run in the "C" locale whatever
// locale the program has set (the desktop program takes the pupil's), or through the
// C++ library's own conversions where it has them (they depend on no locale).
#include "numbers.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kfig {
namespace {

// Runs the C library in the "C" locale on this thread while it lives.
class CLocale {
  public:
    CLocale() : previous_(uselocale(Locale())) {}
    ~CLocale() { uselocale(previous_); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

  private:
    static locale_t Locale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c;
    }
    locale_t previous_;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` is wholly of `form`, and whether its digits are not all zeros.
bool Matches(std::string_view text, NumberForm form, bool& nonzero) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) {
            if (text[i] != '0') nonzero = true;
            ++i;
        }
        return i - start;
    };
    nonzero = false;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (form == NumberForm::General && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const bool mantissa_nonzero = nonzero;
        if (digits() == 0) return false;
        nonzero = mantissa_nonzero;
    }
    return i == text.size();
}

}  // namespace

bool ReadDouble(std::string_view text, double& out, NumberForm form) {
    bool nonzero = false;
    if (!Matches(text, form, nonzero)) return false;
    const std::string copy(text);  // strtod wants the text to end with a NUL
    double v;
    char* end;
    {
        const CLocale c;
        v = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size()) return false;
    // Overflow gives an infinity, underflow a zero from digits that are not all zeros.
    if (!std::isfinite(v) || (v == 0 && nonzero)) return false;
    out = v;
    return true;
}

std::string FixedDecimals(double v, int decimals) {
    // 309 integer digits at most, a sign, a point and the decimals.
    char buf[400];
#if defined(__cpp_lib_to_chars)
    // The C++ library's own conversion, where it has one, is about three times faster.
    const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return std::string();
    return std::string(buf, result.ptr);
#else
    int n;
    {
        const CLocale c;
        n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    }
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return std::string();
    return std::string(buf, static_cast<std::size_t>(n));
#endif
}

}  // namespace kfig
