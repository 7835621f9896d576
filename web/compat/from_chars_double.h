#pragma once
// std::from_chars for double, which the libc++ of emscripten 3.1.6 lacks, for the
// engine's tests only (the engine itself reads numbers with kfig::ReadDouble).
// Reads the longest number at the front of [first, last) as strtod does, without
// the forms from_chars refuses: leading blanks, a "+", hexadecimal.
#include <charconv>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' ||
        (last - first > 1 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')))
        return {first, errc::invalid_argument};
    const string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - copy.c_str());
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {ptr, errc::result_out_of_range};
    value = v;
    return {ptr, errc()};
}

}  // namespace std
#endif
