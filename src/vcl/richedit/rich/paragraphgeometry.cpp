/*
 * Works out where a paragraph's rows stand and finds the row or piece at a text index or an x.
 * Ordinary rows form one column with line spacing; where there are cells, each cell stacks its own
 * rows from the same top. The index lookups are binary searches, so rows and pieces must stay in
 * text order. Ascents and descents must be set before rows are placed.
 */
#include "vcl/richedit/rich/paragraphgeometry.h"

#include <algorithm>
#include <iterator>

namespace vcl {

void ParagraphGeometry::placeCells() {
    // Each cell's rows stacked from its top; the row as high as its highest cell, and the
    // others placed in it as they are aligned.
    qreal highest = 0;
    for (CellBox& cell : cells) {
        qreal y = 0;
        for (int r = cell.firstRow; r < cell.endRow; ++r) {
            Row& row = rows[static_cast<std::size_t>(r)];
            row.y = y;
            row.lead = 0;
            y += row.ascent + row.descent;
        }
        cell.height = y;
        highest = std::max(highest, y);
    }
    height = exactHeight ? leastHeight : std::max(highest, leastHeight);
    for (const CellBox& cell : cells) {
        const qreal room = height - cell.height;
        const qreal down = cell.verticalAlignment == ostrevel::VerticalAlignment::center ? room / 2
                           : cell.verticalAlignment == ostrevel::VerticalAlignment::bottom ? room
                                                                                           : 0;
        // An exact height can be less than the text: at height 20 and cell height 30, room is -10,
        // and the text stays at the top.
        for (int r = cell.firstRow; r < cell.endRow; ++r)
            rows[static_cast<std::size_t>(r)].y += std::max<qreal>(0, down);
    }
}

int ParagraphGeometry::layoutStart(int index) const {
    const Piece& p = piece(index);
    // A wrapped piece shares the layout of its whole stretch, so offsets count from the stretch's
    // start.
    return p.wrap >= 0 ? wraps[static_cast<std::size_t>(p.wrap)].start : p.start;
}

void ParagraphGeometry::placeRows(int from) {
    if (!cells.empty()) {
        placeCells();
        return;
    }
    // A later start trusts the y already stored in that row, so no earlier row's height may have
    // changed.
    qreal y = from > 0 ? rows[static_cast<std::size_t>(from)].y : spacing.before;
    for (auto row = rows.begin() + from; row != rows.end(); ++row) {
        const qreal text = row->ascent + row->descent;
        qreal rowHeight = text;
        switch (spacing.lineSpacing) {
        case ostrevel::LineSpacing::single:
            break;
        case ostrevel::LineSpacing::atLeast:
            rowHeight = std::max(text, spacing.line);
            break;
        case ostrevel::LineSpacing::exactly:
            rowHeight = spacing.line;
            break;
        case ostrevel::LineSpacing::multiple:
            rowHeight = text * spacing.line;
            break;
        }
        // The room a line is given beyond its text is above it, as word processors give it.
        row->y = y;
        // Negative where an exact line is smaller: text 20 in a line of 15 gives -5.
        row->lead = rowHeight - text;
        y += rowHeight;
    }
    height = y + spacing.after;
}

int ParagraphGeometry::rowAt(qint64 index) const {
    const auto found = std::lower_bound(rows.begin(), rows.end(), index,
                                        [](const Row& row, qint64 i) { return row.end < i; });
    // An index past the last end gives the last row; without rows the result is -1.
    return static_cast<int>(std::min<std::ptrdiff_t>(found - rows.begin(), std::ssize(rows) - 1));
}

int ParagraphGeometry::pieceAt(const Row& row, int index) const {
    const auto begin = pieces.begin() + row.firstPiece;
    const auto end = pieces.begin() + row.endPiece;
    const auto found =
        std::upper_bound(begin, end, index, [](int i, const Piece& p) { return i < p.end; });
    // The row needs at least one piece, or this steps before its range.
    return static_cast<int>((found == end ? end - 1 : found) - pieces.begin());
}

int ParagraphGeometry::pieceAtX(const Row& row, qreal x) const {
    qreal left = 0;
    for (int i = row.firstPiece; i < row.endPiece; ++i) {
        left += piece(i).extent();
        // An x exactly on a boundary belongs to the piece after it.
        if (left > x)
            return i;
    }
    return row.endPiece - 1;
}

qreal ParagraphGeometry::pieceX(const Row& row, int index) const {
    qreal x = 0;
    for (int i = row.firstPiece; i < index; ++i)
        x += piece(i).extent();
    return x;
}

} // namespace vcl
