#pragma once
// How the activities' tests write what the boxes show. Plain C++.
#include <string>

#include "base/utf16.h"

namespace activities_text {

inline std::string Attr(const std::string& name, const std::string& words) {
    return "   Objet dessinable " + name + ", particularités: " + words;
}

// The characters that the renderers print for a markup text: codes and the
// "&" and "^" marks draw nothing, a subscript's character is printed as it is,
// the equals sign is printed twice, a period before a digit becomes a comma.
// `start` is true for a new instruction text, whose leading "!" is dropped.
inline std::u16string Drawn(const std::u16string& markup, bool start = false) {
    std::u16string out;
    const std::size_t n = markup.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = markup[i];
        if (i == 0 && start && c == u'!') continue;
        if (c == u'$') {
            ++i;
            continue;
        }
        if (c == u'&' || c == u'^') continue;
        if (c == u'=') {
            out += u"==";
            continue;
        }
        if (c == u'.' && i + 1 < n && markup[i + 1] >= u'0' && markup[i + 1] <= u'9') {
            out += u',';
            continue;
        }
        if (c == u'_') {
            if (i + 1 < n) out += markup[++i];
            continue;
        }
        out += c;
    }
    return out;
}

// Texts of the tests are written with "~" for the non-breaking space and "|" for
// the carriage return, so that both stand out where they matter.
inline std::u16string T(const char* utf8) {
    std::u16string s = Utf16(utf8);
    for (char16_t& c : s) {
        if (c == u'~') c = u'\u00A0';
        if (c == u'|') c = u'\r';
    }
    return s;
}

}  // namespace activities_text
