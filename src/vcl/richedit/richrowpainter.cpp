/*
 * Paints rows through one QPainter that stays open on the frame for the object's life. The
 * constructor sets the clip and fills it with the background, so rows are drawn over a cleared
 * area. Each paintRow call then walks the row's pieces from left to right, asking RichLayout for
 * the text layout of just those it draws.
 */
#include "richrowpainter.h"

#include "richlayout.h"

#include <algorithm>

namespace vcl {

RichRowPainter::RichRowPainter(QImage& frame, const QRect& clip, const ViewFormat& format,
                               int cellWidth)
    : painter_(&frame), clip_(clip), highlight_(format.highlight), cellWidth_(cellWidth) {
    painter_.setClipRect(clip);
    painter_.fillRect(clip, format.background);
    selected_.setBackground(format.highlight);
    selected_.setForeground(format.highlightedText);
}

void RichRowPainter::paintRow(RichLayout& layout, qint64 line, const RichParagraph& paragraph,
                              const ParagraphGeometry& geometry, int rowIndex, int lineTop,
                              qint64 left, const LineSelection& selection) {
    const Row& row = geometry.rows[static_cast<std::size_t>(rowIndex)];
    const qreal rowTop = lineTop + row.top();
    if (rowTop > clip_.bottom() || rowTop + row.ascent + row.descent < clip_.top())
        return;
    qreal pieceLeft = layout.rowX(paragraph, rowIndex, row) - left;
    for (int i = row.firstPiece; i < row.endPiece; ++i) {
        const Piece& piece = geometry.piece(i);
        const qreal width = piece.extent();
        if (pieceLeft > clip_.right())
            break;
        // A negative width marks a piece not yet measured; it still moves the pieces after it
        // along by its extent.
        if (piece.width >= 0 && pieceLeft + width >= clip_.left()) {
            const QTextLayout& l = layout.pieceLayout(line, geometry, row, i);
            QList<QTextLayout::FormatRange> selections;
            // Selection 5 to 20 on a piece of 10 to 30 gives 10 to 20, marked from 0 for 10
            // characters.
            const qint64 from = std::max<qint64>(selection.from, piece.start);
            const qint64 to = std::min<qint64>(selection.to, piece.end);
            if (to > from)
                selections.append(
                    {static_cast<int>(from - piece.start), static_cast<int>(to - from), selected_});
            // Aligns baselines: a piece of ascent 10 in a row of ascent 16 starts 6 pixels lower.
            const qreal ascent = l.lineCount() > 0 ? l.lineAt(0).ascent() : 0;
            l.draw(&painter_, QPointF(pieceLeft, rowTop + row.ascent - ascent), selections,
                   QRectF(clip_));
        }
        pieceLeft += width;
    }
    // A selection that runs on past the paragraph marks one cell after its end.
    if (selection.pastEnd && rowIndex + 1 == std::ssize(geometry.rows))
        painter_.fillRect(QRectF(pieceLeft, rowTop, cellWidth_, row.ascent + row.descent),
                          highlight_);
}

} // namespace vcl
