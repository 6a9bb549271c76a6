/*
 * Converts between document positions and device pixels of the viewport, and derives the scroll
 * ranges from the same measures. In a view that is not rich each line counts as one cell high, so
 * a product or a division finds it; in a rich one, heights are added up from the first line shown.
 * The rectangles build on lineTop, which decides whether a line is in view. Both sides of the cell
 * size must be non-zero, as they are divisors.
 */
#include "vcl/richedit/frame/viewplacement.h"

#include "vcl/richedit/documentview.h"

#include <algorithm>
#include <climits>

namespace vcl {

std::optional<int> ViewPlacement::lineTop(qint64 line) const {
    if (line < top_)
        return std::nullopt;
    const int height = size_.height();
    if (!view_.isRich()) {
        const qint64 y = (line - top_) * view_.cellSize().height();
        return y < height ? std::optional<int>(static_cast<int>(y)) : std::nullopt;
    }
    int y = 0;
    // Gives up once the sum reaches the height, so a line far below does not cost a walk through
    // the document. With heights 20 and 30 from the top and a viewport of 40, the second line
    // stands at 20 and the third is out of view.
    for (qint64 l = top_; l < line; ++l) {
        y += view_.lineHeight(l);
        if (y >= height)
            return std::nullopt;
    }
    return y;
}

TextPosition ViewPlacement::positionAt(qint64 x, qint64 y) const {
    x += left_;
    const qint64 last = view_.lineCount() - 1;
    if (y < 0) {
        const qint64 above = std::max<qint64>(top_ - 1, 0);
        return view_.positionAt(above, view_.rowCount(above) - 1, x);
    }
    if (!view_.isRich())
        return view_.positionAt(std::min(last, top_ + y / view_.cellSize().height()), 0, x);
    qint64 line = top_;
    qint64 lineY = 0;
    while (line < last && lineY + view_.lineHeight(line) <= y) {
        lineY += view_.lineHeight(line);
        ++line;
    }
    int row = 0;
    while (row + 1 < view_.rowCount(line) && view_.rowTop(line, row + 1) <= y - lineY)
        ++row;
    return view_.positionAt(line, row, x);
}

QPoint ViewPlacement::pointAt(TextPosition position) const {
    const int row = view_.rowOf(position);
    const qint64 x = view_.xOf(position) - left_;
    const int y = lineTop(position.line).value_or(-1) + view_.rowTop(position.line, row) +
                  view_.rowHeight(position.line, row) / 2;
    return QPoint(static_cast<int>(x), y);
}

QRect ViewPlacement::caretRect(TextPosition position, int width) const {
    const std::optional<int> top = lineTop(position.line);
    if (!top)
        return {};
    const int row = view_.rowOf(position);
    const qint64 x = view_.xOf(position) - left_;
    // One pixel left of the edge up to the full width still counts as in view; the bounds also
    // keep the cast to int in range.
    if (x < -1 || x > size_.width())
        return {};
    return QRect(static_cast<int>(x), *top + view_.rowTop(position.line, row), width,
                 view_.rowHeight(position.line, row));
}

QRect ViewPlacement::characterRect(TextPosition position) const {
    const std::optional<int> top = lineTop(position.line);
    if (!top)
        return {};
    const int row = view_.rowOf(position);
    const qint64 x = view_.xOf(position) - left_;
    const qint64 next =
        view_.xOf({position.line, view_.nextIndex(position.line, position.index)}) - left_;
    return QRect(static_cast<int>(x), *top + view_.rowTop(position.line, row),
                 static_cast<int>(std::max<qint64>(next - x, view_.cellSize().width())),
                 view_.rowHeight(position.line, row));
}

qint64 ViewPlacement::topShowingAtBottom(qint64 line) const {
    qint64 first = line;
    int used = view_.lineHeight(first);
    while (first > 0 && used + view_.lineHeight(first - 1) <= size_.height()) {
        --first;
        used += view_.lineHeight(first);
    }
    return first;
}

qint64 ViewPlacement::linesFittingAtEnd() const {
    const int height = size_.height();
    if (!view_.isRich())
        return std::max(1, height / view_.cellSize().height());
    qint64 fitting = 0;
    int used = 0;
    for (qint64 line = view_.lineCount() - 1; line >= 0; --line) {
        used += view_.lineHeight(line);
        if (used > height)
            break;
        ++fitting;
    }
    return std::max<qint64>(1, fitting);
}

int ViewPlacement::visibleRows() const {
    return std::max(1, size_.height() / view_.cellSize().height());
}

ScrollRanges ViewPlacement::scrollRanges() const {
    ScrollRanges ranges;
    // The last value puts the final line at the bottom: 100 lines of which 30 fit end at 70.
    ranges.verticalMaximum =
        static_cast<int>(std::clamp<qint64>(view_.lineCount() - linesFittingAtEnd(), 0, INT_MAX));
    ranges.verticalPage = visibleRows();
    const qint64 step = view_.cellSize().width();
    const qint64 columns = (view_.contentWidth() + step - 1) / step;
    const qint64 viewColumns = std::max<qint64>(1, size_.width() / step);
    // Rounded up so that the units stay within about half of int's range: 3,000,000,000 columns
    // give a scale of 3.
    const qint64 scale = std::max<qint64>(1, (columns + INT_MAX / 2 - 1) / (INT_MAX / 2));
    // Once lines are wider than the view, one column more leaves room for the caret after the
    // widest line's last character.
    const qint64 hMax = columns > viewColumns ? columns + 1 - viewColumns : 0;
    ranges.horizontalScale = scale;
    // Rounded up too, or the last columns could not be reached when the scale does not divide them
    // evenly.
    ranges.horizontalMaximum = static_cast<int>((hMax + scale - 1) / scale);
    ranges.horizontalPage = static_cast<int>(std::max<qint64>(1, viewColumns / scale));
    return ranges;
}

} // namespace vcl
