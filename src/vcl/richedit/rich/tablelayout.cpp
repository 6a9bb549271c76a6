#include "vcl/richedit/rich/tablelayout.h"

#include "core/units.h"
#include "vcl/richedit/rich/piececutting.h"
#include "vcl/richedit/rich/piecelayouts.h"
#include "vcl/richedit/rich/richparagraphs.h"

#include <QTextLayout>
#include <algorithm>

namespace vcl {

namespace {

// Word's most columns in a row; cells past them are not wrapped.
constexpr int kWrappedCells = 63;
// A stretch of a cell longer than a piece may be is cut as any row is: laid out whole, it could
// take longer than a frame may.
constexpr int kWrappedCharacters = 4096;
constexpr int kWrappedRuns = 256;
// A cell is never narrower than this, whatever its edges say: decreasing or equal \cellx.
constexpr double kLeastCellPixels = 4;

// Whether Qt lays a stretch out whole. Pictures are pieces of their own, which Qt never lays out.
bool wrappable(const RichParagraph& paragraph, int start, int end) {
    if (end - start > kWrappedCharacters ||
        paragraph.text.mid(start, end - start).contains(QChar(ostrevel::kObjectReplacement)))
        return false;
    const auto first = runAt(paragraph, start);
    const auto last = runAt(paragraph, std::max(start, end - 1));
    return last - first < kWrappedRuns;
}

// The lines Qt breaks a stretch into, each a row of one piece.
void wrapStretch(qint64 line, const RichParagraph& paragraph, PieceLayouts& layouts,
                 ParagraphGeometry& geometry, int start, int end, int cell) {
    const int wrap = static_cast<int>(geometry.wraps.size());
    geometry.wraps.push_back(
        {start, end, geometry.cells[static_cast<std::size_t>(cell)].textWidth});
    const std::shared_ptr<const QTextLayout> layout =
        layouts.wrapped(line, paragraph, geometry, wrap, cell);
    for (int l = 0; l < layout->lineCount(); ++l) {
        const QTextLine text = layout->lineAt(l);
        Piece piece;
        piece.start = start + text.textStart();
        piece.end = piece.start + text.textLength();
        piece.width = text.naturalTextWidth();
        piece.estimate = piece.width;
        piece.wrap = wrap;
        piece.wrapLine = l;
        Row row;
        row.start = piece.start;
        // A line that the wrapping ended at a blank ends before it, so the place after the blank
        // is the next line's start.
        row.end = piece.end;
        if (l + 1 < layout->lineCount() && piece.end > piece.start &&
            paragraph.text[piece.end - 1].isSpace())
            row.end = piece.end - 1;
        row.firstPiece = static_cast<int>(geometry.pieces.size());
        row.endPiece = row.firstPiece + 1;
        row.measured = 1;
        row.measuredWidth = piece.width;
        row.ascent = text.ascent();
        row.descent = text.descent();
        row.cell = cell;
        geometry.pieces.push_back(piece);
        geometry.rows.push_back(row);
    }
}

} // namespace

void layOutTableRow(qint64 line, const RichParagraph& paragraph, const RichParagraphs& paragraphs,
                    const RunFormats& formats, const PieceEstimates& estimates,
                    PieceLayouts& layouts, double dpi, ParagraphGeometry& geometry) {
    const auto pixels = [dpi](double twips) {
        return twips * dpi / ostrevel::kTwipsPerInch;
    };
    const double shift = std::min(0, static_cast<int>(paragraph.cells.front().leftTwips));
    const double gap = pixels(std::max(0, static_cast<int>(paragraph.row.gapTwips)));
    geometry.leastHeight = pixels(std::abs(paragraph.row.heightTwips));
    geometry.exactHeight = paragraph.row.heightTwips < 0;
    const QStringView text = paragraph.text;
    qreal lastRight = 0;
    for (std::size_t c = 0; c < paragraph.cells.size(); ++c) {
        const RichCell& cell = paragraph.cells[c];
        const CellLook& look = paragraphs.look(cell.look);
        CellBox box;
        box.left = std::max(lastRight, pixels(cell.leftTwips - shift));
        box.right = std::max(box.left + kLeastCellPixels, pixels(cell.rightTwips - shift));
        const qreal inset = std::min(gap, (box.right - box.left - 1) / 2);
        box.textLeft = box.left + inset;
        box.textWidth = std::max<qreal>(1, box.right - box.left - 2 * inset);
        box.alignment = look.alignment;
        box.verticalAlignment = look.verticalAlignment;
        box.surface = look.shading;
        box.firstRow = static_cast<int>(geometry.rows.size());
        lastRight = box.right;
        const int index = static_cast<int>(c);
        geometry.cells.push_back(box);
        // Text after the last cell's end is the last cell's.
        const int end = c + 1 == paragraph.cells.size() ? static_cast<int>(text.size())
                                                        : std::min<int>(cell.end, text.size());
        const bool wraps = index < kWrappedCells;
        for (int start = std::min<int>(cell.start, end);;) {
            const qsizetype found =
                text.mid(start, end - start).indexOf(QChar(ostrevel::kLineSeparator));
            const int stretchEnd = found < 0 ? end : start + static_cast<int>(found);
            const int firstRow = static_cast<int>(geometry.rows.size());
            if (wraps && wrappable(paragraph, start, stretchEnd))
                wrapStretch(line, paragraph, layouts, geometry, start, stretchEnd, index);
            else
                cutRowOf(paragraph, formats, estimates, geometry, start, stretchEnd);
            for (auto row = geometry.rows.begin() + firstRow; row != geometry.rows.end(); ++row)
                row->cell = index;
            if (found < 0)
                break;
            start = stretchEnd + 1;
        }
        geometry.cells.back().endRow = static_cast<int>(geometry.rows.size());
    }
}

} // namespace vcl
