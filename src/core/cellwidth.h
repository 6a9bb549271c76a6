#pragma once

#include <cstdint>

namespace ostrevel {

struct CellWidthRange {
    char32_t first;
    char32_t last;
    int width;
};

// The cells a character takes in the plain grid, as terminals count them: none for a mark or
// format character, which is drawn with the character before it; two for the wide characters
// of East Asian scripts (CJK ideographs, kana, Hangul syllables, fullwidth forms, most emoji);
// one for everything else, characters of ambiguous width included.
int cellWidth(char32_t character);

} // namespace ostrevel
