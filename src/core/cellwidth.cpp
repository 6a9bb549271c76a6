/*
 * Supplies the two lookups behind cellWidth(), both drawn from kCellWidthRanges: a packed table
 * for characters below U+10000 and a binary search for the rest.
 */
#include "cellwidth.h"

#include "cellwidthranges.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ostrevel::cellwidths {

namespace {

// Worked out when compiling: a 16 KB table answers the characters of nearly every text without
// a search.
using PlaneWidths = std::array<std::uint8_t, kPlaneSize / 4>;
constexpr PlaneWidths planeWidths() {
    PlaneWidths table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = 0x55; // one cell each
    for (const CellWidthRange& range : kCellWidthRanges) {
        // A range may run past the plane; the second bound keeps the index inside the table.
        for (char32_t c = range.first; c <= range.last && c < kPlaneSize; ++c) {
            const std::size_t shift = (c % 4) * 2;
            // The old bits are cleared first, as width 2 merged into the default 1 would give 3.
            // Width 0 for U+0301 turns byte 0xC0 from 0x55 to 0x51.
            table[c / 4] = static_cast<std::uint8_t>((table[c / 4] & ~(3u << shift)) |
                                                     static_cast<unsigned>(range.width) << shift);
        }
    }
    return table;
}
} // namespace

constexpr PlaneWidths kPlaneWidths = planeWidths();

int beyondPlane(char32_t character) {
    const auto* end = std::end(kCellWidthRanges);
    // Needs the ranges sorted by first and not overlapping: only the one before the result can
    // hold the character.
    const auto* found =
        std::upper_bound(std::begin(kCellWidthRanges), end, character,
                         [](char32_t c, const CellWidthRange& range) { return c < range.first; });
    if (found == std::begin(kCellWidthRanges))
        return 1;
    --found;
    return character <= found->last ? found->width : 1;
}

} // namespace ostrevel::cellwidths
