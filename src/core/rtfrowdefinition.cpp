/*
 * Gathers an RTF table row's definition word by word and hands out the finished cells by index.
 * Settings for a cell collect in next_ until \cellx closes it and moves it into cells_, while row
 * settings and row borders stay apart. A border word only points current_ at a side, and the
 * style, width and colour words after it write there, so word has to get them in file order. cell
 * then combines a cell's borders with the row's.
 */
#include "rtfrowdefinition.h"

#include <algorithm>

namespace ostrevel {

namespace {

// A border is at most a quarter of an inch, and a cell past the definition at least a tenth: so
// the widest of borders still leaves a cell.
constexpr std::int32_t kMostBorderTwips = 360;
constexpr std::int32_t kLeastCellTwips = 144;
// Shading percentages are in hundredths.
constexpr std::int32_t kWholeShading = 10000;

// A missing parameter counts as 0. The clamp comes before the cast, so a huge value ends at the
// page limit instead of wrapping round in 16 bits.
std::int16_t twips(const std::optional<std::int32_t>& parameter) {
    return static_cast<std::int16_t>(
        std::clamp(parameter.value_or(0), -kWidestPageTwips, kWidestPageTwips));
}

// `over` in the share of hundredths of a percent, over `under`.
std::uint32_t blend(std::uint32_t over, std::uint32_t under, std::int32_t share) {
    std::uint32_t mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const auto a = static_cast<std::int32_t>(over >> shift & 0xFF);
        const auto b = static_cast<std::int32_t>(under >> shift & 0xFF);
        // Signed arithmetic is needed, as a - b can be negative. Black over white at 2500 gives
        // 255 - 63 = 192 in each channel; a share of 0 gives `under` and 10000 gives `over`.
        mixed |= static_cast<std::uint32_t>(b + (a - b) * share / kWholeShading) << shift;
    }
    return mixed;
}

// Takes one border whole and never mixes the two: a border with a width or colour but no style
// still gives way to the fallback.
Border pick(const Border& own, const Border& fallback) {
    return own.style != BorderStyle::none ? own : fallback;
}

} // namespace

// Gives the border that the following words write to, in the row or in the cell being gathered. A
// single cell has no inner sides, so those give null and the words after them are dropped.
Border* RtfRowDefinition::side(TableSide which, bool ofRow) {
    switch (which) {
    case TableSide::left:
        return ofRow ? &left_ : &next_.left;
    case TableSide::top:
        return ofRow ? &top_ : &next_.top;
    case TableSide::right:
        return ofRow ? &right_ : &next_.right;
    case TableSide::bottom:
        return ofRow ? &bottom_ : &next_.bottom;
    case TableSide::innerHorizontal:
        return ofRow ? &innerHorizontal_ : nullptr;
    case TableSide::innerVertical:
        return ofRow ? &innerVertical_ : nullptr;
    }
    return nullptr;
}

void RtfRowDefinition::word(const RtfKeywordInfo& info,
                            const std::optional<std::int32_t>& parameter, const ColorAt& colorAt) {
    switch (info.keyword) {
    // A new row definition starts from defaults, so no cells, borders or settings carry over from
    // the row before.
    case RtfKeyword::trowd:
        *this = RtfRowDefinition{};
        break;
    case RtfKeyword::trleft:
        settings_.leftTwips = twips(parameter);
        break;
    case RtfKeyword::trgaph:
        settings_.gapTwips = twips(parameter);
        break;
    case RtfKeyword::trrh:
        settings_.heightTwips = twips(parameter);
        break;
    case RtfKeyword::cellx: {
        next_.rightTwips = twips(parameter);
        // Colours are looked up only here, when the cell closes, so its shading words may come in
        // whatever order before \cellx. Without a percentage the background is taken as it is, and
        // may be no colour at all; with one, the pattern colour is blended over it, with defaults
        // for colours that aren't found.
        const std::optional<std::uint32_t> background = colorAt(next_.shadingIndex);
        next_.shading = next_.shadingPercent > 0
                            ? blend(colorAt(next_.patternIndex).value_or(kAutomaticInk),
                                    background.value_or(kPaper), next_.shadingPercent)
                            : background;
        cells_.push_back(next_);
        next_ = Cell{};
        // next_ now holds the following cell, so a pointer left on one of its sides would let a
        // late width or colour word change the wrong cell.
        current_ = nullptr;
        break;
    }
    case RtfKeyword::cellBorder:
        current_ = side(static_cast<TableSide>(info.variant), false);
        break;
    case RtfKeyword::rowBorder:
        current_ = side(static_cast<TableSide>(info.variant), true);
        break;
    case RtfKeyword::paragraphBorder:
        current_ = nullptr; // a paragraph's own borders are not drawn
        break;
    // This word and the two after it need a border to write to; with current_ null, as after a
    // paragraph border or a closed cell, they are ignored.
    case RtfKeyword::borderStyle:
        if (current_ != nullptr)
            current_->style = static_cast<BorderStyle>(info.variant);
        break;
    case RtfKeyword::brdrw:
        if (current_ != nullptr) {
            current_->widthTwips =
                static_cast<std::int16_t>(std::clamp(parameter.value_or(0), 0, kMostBorderTwips));
        }
        break;
    case RtfKeyword::brdrcf:
        if (current_ != nullptr)
            current_->color = colorAt(parameter.value_or(0));
        break;
    case RtfKeyword::clcbpat:
        next_.shadingIndex = parameter.value_or(0);
        break;
    case RtfKeyword::clcfpat:
        next_.patternIndex = parameter.value_or(0);
        break;
    case RtfKeyword::clshdng:
        // Keeping the share between 0 and 10000 keeps the blended channels between the two
        // colours, so none spills into its neighbour.
        next_.shadingPercent = std::clamp(parameter.value_or(0), 0, kWholeShading);
        break;
    case RtfKeyword::cellVerticalAlignment:
        next_.verticalAlignment = static_cast<VerticalAlignment>(info.variant);
        break;
    default:
        break;
    }
}

TableCell RtfRowDefinition::cell(std::size_t index, Alignment alignment) const {
    TableCell cell;
    cell.alignment = alignment;
    if (index < cells_.size()) {
        const Cell& defined = cells_[index];
        cell.rightTwips = defined.rightTwips;
        cell.verticalAlignment = defined.verticalAlignment;
        // A cell's own border, else the row's: its outer edges at the row's ends, its inner ones
        // between cells.
        const bool first = index == 0;
        // In a row of one cell both first and last hold, so it takes the row's left and right
        // borders and no inner one.
        const bool last = index + 1 == cells_.size();
        cell.left = pick(defined.left, first ? left_ : innerVertical_);
        cell.right = pick(defined.right, last ? right_ : innerVertical_);
        // The row's own edge goes before its inner horizontal border, which counts only where the
        // edge has no style.
        cell.top = pick(defined.top, pick(top_, innerHorizontal_));
        cell.bottom = pick(defined.bottom, pick(bottom_, innerHorizontal_));
        cell.shading = defined.shading;
        return cell;
    }
    const std::int32_t lastRight = cells_.back().rightTwips;
    const std::int32_t lastLeft =
        cells_.size() > 1 ? cells_[cells_.size() - 2].rightTwips : settings_.leftTwips;
    // Cells past the definition repeat the last defined cell's width, measured from the edge
    // before it or from the row's left. The minimum keeps the edges moving right even where the
    // last two coincide or run backwards.
    const std::int32_t width = std::max(lastRight - lastLeft, kLeastCellTwips);
    const auto beyond = static_cast<std::int64_t>(index + 1 - cells_.size());
    // With right edges at 2000 and 5000, index 3 is two cells beyond, so its edge is 5000 + 2 *
    // 3000 = 11000, unless the page limit is lower. The product is taken in 64 bits and capped
    // before it is narrowed.
    cell.rightTwips = static_cast<std::int16_t>(
        std::min<std::int64_t>(lastRight + beyond * width, kWidestPageTwips));
    return cell;
}

} // namespace ostrevel
