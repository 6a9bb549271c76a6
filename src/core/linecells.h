#pragma once

#include "cellwidth.h"
#include "tabstop.h"

#include <cstdint>
#include <string_view>

namespace ostrevel {

// A place in a line of UTF-8 text where a cell begins.
struct CellPlace {
    std::uint64_t index = 0; // bytes into the line
    std::uint64_t column = 0;
    std::uint64_t units = 0; // UTF-16 units into the line

    bool operator==(const CellPlace&) const = default;
};

// The cells a character takes where it stands (a tab aside): its width; but a mark, drawn on the
// character before it, takes a cell of its own at the line's start or after a tab, where there
// is nothing shown to draw it on.
inline int cellsOf(char32_t character, bool followsStartOrTab) {
    const int width = cellWidth(character);
    return width == 0 && followsStartOrTab ? 1 : width;
}

// The cells of a line of well-formed UTF-8, one after another from a place where one begins:
// each is a character with the marks that follow it, a tab reaching to the next tab stop.
class CellWalker {
public:
    CellWalker(std::string_view line, CellPlace from);

    bool atEnd() const { return place_.index >= line_.size(); }
    // Where the cell begins.
    const CellPlace& place() const { return place_; }
    char32_t character() const { return character_; }
    int width() const { return width_; }
    // The byte after the cell's character and its marks.
    std::uint64_t end() const { return end_; }
    // The cell's UTF-16 units.
    std::uint64_t units() const { return units_; }
    // The marks drawn on the character.
    std::string_view marks() const;
    void next();

private:
    void read();

    std::string_view line_;
    CellPlace place_;
    char32_t character_ = 0;
    int width_ = 0;
    std::uint64_t marksStart_ = 0;
    std::uint64_t end_ = 0;
    std::uint64_t units_ = 0; // UTF-16 units of the cell
};

} // namespace ostrevel
