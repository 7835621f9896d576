#pragma once
// An opaque colour as the window's procedures give it to the controls: red, green and
// blue, 0..255 each. Plain C++; each host converts it to its own colour type.
#include <cstdint>

struct RgbColor {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const RgbColor&) const = default;
};
