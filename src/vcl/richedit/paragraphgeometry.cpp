/*
 * Stacks a paragraph's rows from top to bottom and finds the row or piece at a text index or x.
 * The lookups rely on rows and pieces being in text order, and piece numbers count through the
 * whole paragraph, not the row.
 */
#include "paragraphgeometry.h"

#include <algorithm>
#include <iterator>

namespace vcl {

void ParagraphGeometry::placeRows(int from) {
    // A later start reuses the y that row already has, so the rows before it must be placed.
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
        // Negative where an exact height is less than the text: 12 for a text of 20 gives -8.
        row->lead = rowHeight - text;
        y += rowHeight;
    }
    height = y + spacing.after;
}

int ParagraphGeometry::rowAt(qint64 index) const {
    // An index at a row's end stays in that row: with ends 10 and 20, 10 gives row 0 and 11 gives
    // row 1.
    const auto found = std::lower_bound(rows.begin(), rows.end(), index,
                                        [](const Row& row, qint64 i) { return row.end < i; });
    return static_cast<int>(std::min<std::ptrdiff_t>(found - rows.begin(), std::ssize(rows) - 1));
}

int ParagraphGeometry::pieceAt(const Row& row, int index) const {
    const auto begin = pieces.begin() + row.firstPiece;
    const auto end = pieces.begin() + row.endPiece;
    // Unlike a row's, a piece's end belongs to the next piece; at the row's end the last piece
    // takes it.
    const auto found =
        std::upper_bound(begin, end, index, [](int i, const Piece& p) { return i < p.end; });
    return static_cast<int>((found == end ? end - 1 : found) - pieces.begin());
}

int ParagraphGeometry::pieceAtX(const Row& row, qreal x) const {
    qreal left = 0;
    for (int i = row.firstPiece; i < row.endPiece; ++i) {
        left += piece(i).extent();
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
