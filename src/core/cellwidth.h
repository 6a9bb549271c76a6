#pragma once

#include <array>
#include <cstdint>

namespace ostrevel {

struct CellWidthRange {
    char32_t first;
    char32_t last;
    int width;
};

namespace cellwidths {
// Marks start at U+0300: below it every character takes one cell.
inline constexpr char32_t kFirstOtherWidth = 0x300;
inline constexpr char32_t kPlaneSize = 0x10000;
// The widths of the Basic Multilingual Plane, two bits a character.
extern const std::array<std::uint8_t, kPlaneSize / 4> kPlaneWidths;
int beyondPlane(char32_t character);
} // namespace cellwidths

// The cells a character takes in the plain grid, as terminals count them: none for a mark or
// format character, which is drawn with the character before it; two for the wide characters
// of East Asian scripts (CJK ideographs, kana, Hangul syllables, fullwidth forms, most emoji);
// one for everything else, characters of ambiguous width included. Inline, as the plain index
// asks it of every character of a Unicode document.
inline int cellWidth(char32_t character) {
    using namespace cellwidths;
    if (character < kFirstOtherWidth)
        return 1;
    if (character < kPlaneSize)
        return kPlaneWidths[character / 4] >> (character % 4 * 2) & 3;
    return beyondPlane(character);
}

} // namespace ostrevel
