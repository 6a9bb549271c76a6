#pragma once

#include "richtext.h"
#include "rtfkeywords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrevel {

// A table row's definition as its words give it: \trowd starts one, each \cellx ends the
// definition of a cell with the borders, shading and alignment said since the one before; the
// row's own borders stand for a cell's where it has none. Its cells are placed from it.
class RtfRowDefinition {
public:
    // The colour of the document's colour table at an index; nothing for automatic.
    using ColorAt = std::function<std::optional<std::uint32_t>(std::int32_t)>;

    // A row or cell word.
    void word(const RtfKeywordInfo& info, const std::optional<std::int32_t>& parameter,
              const ColorAt& colorAt);
    // No \cellx since \trowd: the row's cells have no columns.
    bool empty() const { return cells_.empty(); }
    const TableRow& settings() const { return settings_; }
    // The row's cell at `index`, its paragraph aligned so: cells past the definition go on at
    // the width of its last one.
    TableCell cell(std::size_t index, Alignment alignment) const;

private:
    struct Cell {
        std::int16_t rightTwips = 0;
        VerticalAlignment verticalAlignment = VerticalAlignment::top;
        Border left;
        Border top;
        Border right;
        Border bottom;
        std::int32_t shadingIndex = 0;
        std::int32_t patternIndex = 0;
        std::int32_t shadingPercent = 0;
        std::optional<std::uint32_t> shading; // what they make, once the cell is defined
    };
    Border* side(TableSide which, bool ofRow);

    std::vector<Cell> cells_;
    Cell next_; // the settings of the cell that the next \cellx ends
    Border left_;
    Border top_;
    Border right_;
    Border bottom_;
    Border innerHorizontal_;
    Border innerVertical_;
    TableRow settings_;
    Border* current_ = nullptr; // the border that \brdr words set
};

} // namespace ostrevel
