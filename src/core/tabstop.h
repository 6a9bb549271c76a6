#pragma once

#include <cstdint>

namespace ostrevel {

// Tabs advance to the next multiple of this many columns, in plain and rich text alike.
inline constexpr int kTabColumns = 8;

// The column a tab at `column` advances to.
constexpr std::uint64_t nextTabStop(std::uint64_t column) {
    constexpr auto kTab = static_cast<std::uint64_t>(kTabColumns);
    return (column / kTab + 1) * kTab;
}

// The column after a byte of code page 437 text at `column`: a tab reaches the next stop, any
// other byte takes one cell.
constexpr std::uint64_t columnAfter(char byte, std::uint64_t column) {
    return byte == '\t' ? nextTabStop(column) : column + 1;
}

// How far apart the tab stops of rich text lie, for columns of the default cell's width.
constexpr double tabDistance(double cellWidth) {
    return kTabColumns * cellWidth;
}

} // namespace ostrevel
