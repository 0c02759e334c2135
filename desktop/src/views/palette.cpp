// The two colour sets of the window.
#include "views/palette.hpp"

#include <algorithm>
#include <cmath>

namespace kolvane {

// Scales a colour channel by channel and builds the dark or the light colour set as a plain value,
// with no state kept between calls.
Rgba scaled(Rgba colour, float factor) {
    auto channel = [factor](std::uint8_t c) {
        // The added half turns the truncating cast below into rounding: 101 times 0.5 is 50.5,
        // plus 0.5 is 51.
        float v = static_cast<float>(c) * factor + 0.5f;
        // Written as a negation because NaN fails the comparison; NaN or a value of -1 or less
        // must not reach the cast, which is undefined for them.
        if (!(v > 0.0f)) // NaN too
            return std::uint8_t{0};
        return static_cast<std::uint8_t>(std::min(v, 255.0f));
    };
    return Rgba{channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

// The values fill the members in declaration order and all the colours share one type, so a
// swapped pair still compiles: a change of order in the struct must be made in both sets.
Palette Palette::for_theme(bool dark) {
    if (dark)
        return Palette{true,
                       rgb(11, 11, 16),
                       rgb(16, 16, 23),
                       rgb(21, 21, 29),
                       rgb(28, 28, 38),
                       rgb(34, 34, 46),
                       rgb(38, 38, 49),
                       rgb(238, 237, 243),
                       rgb(164, 161, 173),
                       rgb(111, 108, 122),
                       rgb(240, 52, 122),
                       rgb(58, 22, 40),
                       rgb(61, 220, 151),
                       rgb(255, 134, 122),
                       rgb(52, 24, 26)};
    return Palette{false,
                   rgb(246, 244, 239),
                   rgb(239, 236, 229),
                   rgb(255, 255, 255),
                   rgb(247, 245, 241),
                   rgb(236, 232, 224),
                   rgb(226, 222, 213),
                   rgb(25, 23, 31),
                   rgb(87, 84, 95),
                   rgb(142, 138, 149),
                   rgb(200, 21, 90),
                   rgb(251, 228, 237),
                   rgb(15, 128, 85),
                   rgb(176, 53, 40),
                   rgb(252, 236, 233)};
}

} // namespace kolvane
