#pragma once

#include "vcl/richedit/input/textposition.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace vcl {

class DocumentView;

// The scroll bars' ranges for a view: lines vertically, columns horizontally.
struct ScrollRanges {
    int verticalMaximum = 0;
    int verticalPage = 1;
    // Columns a horizontal unit scrolls: several where a line is wider than int counts.
    qint64 horizontalScale = 1;
    int horizontalMaximum = 0;
    int horizontalPage = 1;
};

// Where the document's lines stand in a viewport that shows line `top` first and content x
// `left` at its left edge. Every figure is in device pixels.
class ViewPlacement {
public:
    ViewPlacement(const DocumentView& view, qint64 top, qint64 left, QSize size)
        : view_(view), top_(top), left_(left), size_(size) {}

    // The y of a line's top, or nothing when the line is not in view.
    std::optional<int> lineTop(qint64 line) const;
    // The position a point of the viewport places the caret at: above the view, the row just
    // above it; below the last line, the last line.
    TextPosition positionAt(qint64 x, qint64 y) const;
    // The left of a position's character cell, middle height; y -1 when out of view.
    QPoint pointAt(TextPosition position) const;
    // The caret at a position: a bar `width` wide, the row's height; empty when out of view.
    QRect caretRect(TextPosition position, int width) const;
    // The character cell after a position; empty when out of view.
    QRect characterRect(TextPosition position) const;
    // The first line to show so that `line` is the last line in full view.
    qint64 topShowingAtBottom(qint64 line) const;
    // The lines that fit in the height when the last line is at the bottom.
    qint64 linesFittingAtEnd() const;
    // Rows of the default font that fit in the height.
    int visibleRows() const;
    ScrollRanges scrollRanges() const;

private:
    const DocumentView& view_;
    qint64 top_;
    qint64 left_;
    QSize size_;
};

} // namespace vcl
