#include "core/linecells.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ostrevel {
namespace {

struct Cell {
    std::uint64_t index;
    std::uint64_t column;
    int width;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> cellsOf(std::string_view line) {
    std::vector<Cell> cells;
    for (CellWalker walker(line, {}); !walker.atEnd(); walker.next())
        cells.push_back({walker.place().index, walker.place().column, walker.width()});
    return cells;
}

TEST(CellWalker, aCellIsACharacterWithTheMarksAfterIt) {
    const std::pair<std::string, std::vector<Cell>> table[] = {
        // 日 two columns, e with a combining acute one, x one.
        {"\xE6\x97\xA5"
         "e\xCC\x81x",
         {{0, 0, 2}, {3, 2, 1}, {6, 3, 1}}},
        // A mark at the line's start, and marks after a tab, have a cell of their own; the marks
        // after that are drawn on it.
        {"\xCC\x81\xCC\x82y", {{0, 0, 1}, {4, 1, 1}}},
        {"ab\t\xCC\x81\xCC\x82", {{0, 0, 1}, {1, 1, 1}, {2, 2, 6}, {3, 8, 1}}},
        // A tab reaches the next multiple of eight columns, a wide character before it counting
        // two.
        {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\t!",
         {{0, 0, 2}, {3, 2, 2}, {6, 4, 2}, {9, 6, 2}, {12, 8, 8}, {13, 16, 1}}},
    };
    for (const auto& [line, cells] : table)
        EXPECT_EQ(cellsOf(line), cells) << line;
}

TEST(CellWalker, placesCountUtf16Units) {
    CellWalker walker("\xF0\x9F\x98\x80"
                      "e\xCC\x81z",
                      {});
    walker.next();
    EXPECT_EQ(walker.place(), (CellPlace{4, 2, 2}));
    walker.next();
    EXPECT_EQ(walker.place(), (CellPlace{7, 3, 4}));
    EXPECT_EQ(walker.character(), U'z');
}

} // namespace
} // namespace ostrevel
