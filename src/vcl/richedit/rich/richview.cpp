/*
 * Answers a document view's questions about rich text, such as heights, cursor positions and
 * formats, and paints it, by joining the paragraph store, the resolved formats and the layout
 * built over both. Pieces may start out estimated, so the lines on show go through layOutLines
 * before paint, which only draws what is measured. Questions about positions measure the pieces
 * they need themselves, which is why the layout changes under const methods. Painting in another
 * format takes the same two steps on a layout of its own. A line here is a paragraph, and its rows
 * lie between line breaks.
 */
#include "vcl/richedit/rich/richview.h"

#include "vcl/richedit/clipboard/selectionrtf.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/richrowpainter.h"

#include <algorithm>
#include <cmath>

namespace vcl {

RichView::RichView() = default;

RichView::~RichView() {
    // The layouts name the paragraphs: they go first.
    layout_.clear();
    MemoryGiveBack::giveBack(paragraphs_.takeContent());
}

void RichView::append(std::vector<ostrevel::Paragraph>&& paragraphs) {
    if (paragraphs.empty())
        return;
    // The layout of the empty line that stood in for the document goes with it.
    if (!paragraphs_.hasText())
        layout_.clear();
    // Both values have to be read before the store takes the new paragraphs, as appending changes
    // the line count and whether the last paragraph goes on.
    const bool continues = paragraphs_.lastContinues();
    const qint64 last = lineCount() - 1;
    paragraphs_.append(std::move(paragraphs), formats_);
    // A paragraph that goes on is cut on from where its old end was.
    if (continues)
        layout_.grow(last, lineCount() - 1 > last || !paragraphs_.lastContinues());
}

void RichView::setFormat(const ViewFormat& format) {
    format_ = format;
    // The cell size is worked out first because the layout takes it along with the format, and
    // formats_ gets the new format before the layout built over it does.
    cell_ = PlainView::cellOf(format.font);
    formats_.setFormat(format);
    layout_.setFormat(format, cell_);
}

namespace {

// A paragraph's height in whole pixels, at least one.
int heightOf(const ParagraphGeometry& geometry) {
    // Measuring, hit testing and painting have to agree on where a line starts, so layOutWith and
    // paintWith both step down by this height. Rounding up keeps a fractional last row inside its
    // line.
    return std::max(1, static_cast<int>(std::ceil(geometry.height)));
}

} // namespace

int RichView::lineHeight(qint64 line) const {
    return heightOf(*layout_.geometry(line));
}

int RichView::rowCount(qint64 line) const {
    return static_cast<int>(layout_.geometry(line)->rows.size());
}

int RichView::rowOf(TextPosition position) const {
    return layout_.geometry(position.line)->rowAt(position.index);
}

int RichView::rowTop(qint64 line, int row) const {
    // The shared pointer keeps the geometry alive for as long as the reference to it is used.
    const std::shared_ptr<const ParagraphGeometry> kept = layout_.geometry(line);
    const ParagraphGeometry& g = *kept;
    // A row that does not exist is not an error: its top is 0 here, and its height in rowHeight is
    // that of a cell.
    if (row < 0 || row >= std::ssize(g.rows))
        return 0;
    return static_cast<int>(std::floor(g.rows[static_cast<std::size_t>(row)].top()));
}

int RichView::rowHeight(qint64 line, int row) const {
    const std::shared_ptr<const ParagraphGeometry> kept = layout_.geometry(line);
    const ParagraphGeometry& g = *kept;
    if (row < 0 || row >= std::ssize(g.rows))
        return cell_.height();
    const Row& r = g.rows[static_cast<std::size_t>(row)];
    return std::max(1, static_cast<int>(std::ceil(r.ascent + r.descent)));
}

void RichView::paint(QImage& frame, const PaintRequest& request) const {
    paintWith(layout_, format_, cell_, frame, request);
}

void RichView::paintInFormat(QImage& frame, const PaintRequest& request, const ViewFormat& format,
                             int alignWidth) const {
    // The copy takes the other format without touching the view's own formats and layout, so what
    // is on screen keeps its measurements. It is declared before the layout that is built over it,
    // and so outlives it.
    RunFormats formats = formats_;
    formats.setFormat(format);
    RichLayout layout(paragraphs_, formats);
    const QSize cell = PlainView::cellOf(format.font);
    layout.setFormat(format, cell);
    layout.setAlignWidth(alignWidth);
    // The new layout has measured nothing yet, and paintWith leaves estimated pieces out: without
    // this step text would be missing from the frame.
    layOutWith(layout, request.topLine, request.left, frame.size());
    paintWith(layout, format, cell, frame, request);
}

void RichView::layOutLines(qint64 top, qint64 left, QSize size) {
    layOutWith(layout_, top, left, size);
}

void RichView::layOutWith(RichLayout& layout, qint64 top, qint64 left, QSize size) const {
    // Rows are measured across the whole view and half a screen beyond, so every part of the
    // frame sees the same heights and a short scroll finds its text measured.
    constexpr qreal kScreensMeasured = 1.5;
    // With left at 200 and a view 800 wide, rows are measured up to content x 1400. Below, a row
    // that starts at x 50 is asked for 150 to 1350, as ranges are counted from the row's own
    // start.
    const qreal measuredRight = static_cast<qreal>(left) + kScreensMeasured * size.width();
    int y = 0;
    for (qint64 line = std::max<qint64>(top, 0); line < lineCount() && y < size.height(); ++line) {
        const std::shared_ptr<ParagraphGeometry> kept = layout.geometry(line);
        ParagraphGeometry& g = *kept;
        const RichParagraph p = paragraphs_.at(line);
        for (std::size_t r = 0; r < g.rows.size(); ++r) {
            const qreal x = layout.rowX(p, g, static_cast<int>(r));
            layout.measureRange(line, g, g.rows[r], static_cast<qreal>(left) - x,
                                measuredRight - x);
        }
        // The height is read after the line's rows are measured, so whatever measuring does to it
        // counts towards where the next line starts.
        y += heightOf(g);
    }
}

void RichView::paintWith(RichLayout& layout, const ViewFormat& format, QSize cell, QImage& frame,
                         const PaintRequest& request) const {
    const QRect clip = request.clip & frame.rect();
    if (clip.isEmpty())
        return;
    // Constructing the painter already fills the clip with the background, so the area below the
    // document's last line needs no drawing of its own.
    RichRowPainter painter(frame, clip, format, cell.width(), paragraphs_, pictures_);
    // The rows were measured when the view came to stand here: they are only drawn.
    int y = 0;
    // y is counted from the frame's top and not the clip's, so lines above the clip are passed
    // over but still add their height.
    for (qint64 line = request.topLine; line < lineCount() && y <= clip.bottom(); ++line) {
        const std::shared_ptr<ParagraphGeometry> kept = layout.geometry(line);
        const ParagraphGeometry& g = *kept;
        const RichParagraph p = paragraphs_.at(line);
        const int height = heightOf(g);
        if (y + height > clip.top()) {
            const LineSelection selection = request.selectionOf(line, lineLength(line));
            if (!g.cells.empty()) {
                // A row's bottom border is drawn once, by the table's last row.
                const bool lastRow =
                    line + 1 >= lineCount() || paragraphs_.at(line + 1).cells.empty();
                // Cells come before the rows, as their shading would otherwise cover the text.
                painter.paintCells(p, g, y, height, request.left, lastRow);
            }
            for (int r = 0; r < std::ssize(g.rows); ++r)
                painter.paintRow(layout, line, p, g, r, y, request.left, selection);
        }
        y += height;
    }
}

// The x of a cursor position in content pixels: the row's start, the piece's place in the row and
// the cursor's place in the piece, added up and rounded once at the end. A row without pieces has
// only its start.
qint64 RichView::xOf(TextPosition position) const {
    const std::shared_ptr<ParagraphGeometry> kept = layout_.geometry(position.line);
    ParagraphGeometry& g = *kept;
    const RichParagraph p = paragraphs_.at(position.line);
    const int rowIndex = g.rowAt(position.index);
    Row& row = g.rows[static_cast<std::size_t>(rowIndex)];
    if (row.endPiece == row.firstPiece)
        return static_cast<qint64>(std::round(layout_.rowX(p, g, rowIndex)));
    const int index = static_cast<int>(std::clamp<qint64>(position.index, row.start, row.end));
    const int piece = g.pieceAt(row, index);
    const qreal left = g.pieceX(row, piece);
    // An empty range at the piece's left edge is enough to have the layout measure there. The
    // piece's x is asked for again in the sum for text, as widths that were estimates may have
    // changed.
    layout_.measureRange(position.line, g, row, left, left);
    if (const Piece& object = g.piece(piece); object.isObject())
        return static_cast<qint64>(std::round(layout_.rowX(p, g, rowIndex) + left +
                                              (index > object.start ? object.width : 0)));
    const std::shared_ptr<const QTextLayout> l = layout_.pieceLayout(position.line, g, row, piece);
    const int start = g.layoutStart(piece);
    const qreal inPiece =
        l->lineCount() > 0 ? l->lineAt(g.layoutLine(piece)).cursorToX(index - start) : 0;
    return static_cast<qint64>(
        std::round(layout_.rowX(p, g, rowIndex) + g.pieceX(row, piece) + inPiece));
}

// The reverse of xOf. Line and row are clamped, so a point above, below or beside the text still
// finds a position.
TextPosition RichView::positionAt(qint64 line, int row, qint64 x) const {
    line = std::clamp<qint64>(line, 0, lineCount() - 1);
    const std::shared_ptr<ParagraphGeometry> kept = layout_.geometry(line);
    ParagraphGeometry& g = *kept;
    const int rowIndex = std::clamp(row, 0, static_cast<int>(g.rows.size()) - 1);
    Row& r = g.rows[static_cast<std::size_t>(rowIndex)];
    if (r.endPiece == r.firstPiece)
        return {line, r.start};
    // Qt's layout holds x in fixed point: keep it within a line's width.
    const qreal inRow = std::min(static_cast<qreal>(x), kUnwrappedWidth) -
                        layout_.rowX(paragraphs_.at(line), g, rowIndex);
    layout_.measureRange(line, g, r, inRow, inRow);
    const int piece = g.pieceAtX(r, inRow);
    // The piece found is measured before its left edge is read and its layout used, so both rest
    // on real widths.
    layout_.measurePiece(line, g, r, piece);
    const qreal pieceLeft = g.pieceX(r, piece);
    // An object has no cursor places inside it: its left half leads to its start and the rest to
    // its end. In one 40 wide, 19 gives the start and 20 the end.
    if (const Piece& object = g.piece(piece); object.isObject())
        return {line, inRow - pieceLeft < object.width / 2 ? object.start : object.end};
    const std::shared_ptr<const QTextLayout> l = layout_.pieceLayout(line, g, r, piece);
    const int start = g.layoutStart(piece);
    const int inPiece =
        l->lineCount() > 0 ? l->lineAt(g.layoutLine(piece)).xToCursor(inRow - pieceLeft) : 0;
    // A wrapped line's far end is its own, not the next line's start.
    return {line, std::clamp(start + inPiece, r.start, r.end)};
}

// One cursor step to the right, which can span several UTF-16 units. In a layout starting at 100,
// a surrogate pair at 105 and 106 takes index 105 to local 5, on to 7, and back to 107. At the
// paragraph's end it stays put.
qint64 RichView::nextIndex(qint64 line, qint64 index) const {
    const std::shared_ptr<ParagraphGeometry> kept = layout_.geometry(line);
    ParagraphGeometry& g = *kept;
    const qint64 length = lineLength(line);
    if (index >= length)
        return length;
    const Row& row = g.rows[static_cast<std::size_t>(g.rowAt(index))];
    if (index >= row.end)
        return index + 1; // over the line break
    const int piece = g.pieceAt(row, static_cast<int>(index));
    if (g.piece(piece).isObject())
        return index + 1;
    const int start = g.layoutStart(piece);
    return start + layout_.pieceLayout(line, g, row, piece)
                       ->nextCursorPosition(static_cast<int>(index) - start);
}

qint64 RichView::previousIndex(qint64 line, qint64 index) const {
    if (index <= 0)
        return 0;
    const std::shared_ptr<ParagraphGeometry> kept = layout_.geometry(line);
    ParagraphGeometry& g = *kept;
    index = std::min(index, lineLength(line));
    const Row& row = g.rows[static_cast<std::size_t>(g.rowAt(index))];
    if (index <= row.start)
        return index - 1; // over the line break before the row
    // The character being stepped over lies before the index, so its piece is looked up by index -
    // 1. At 50, between pieces of 0 to 50 and 50 to 100, that is the first one.
    const int piece = g.pieceAt(row, static_cast<int>(index) - 1);
    if (g.piece(piece).isObject())
        return index - 1;
    const int start = g.layoutStart(piece);
    return start + layout_.pieceLayout(line, g, row, piece)
                       ->previousCursorPosition(static_cast<int>(index) - start);
}

QTextCharFormat RichView::formatAt(TextPosition position) const {
    const RichParagraph p = paragraphs_.at(position.line);
    const auto run = runAt(p, position.index);
    // The run found may start after the position; text that no run covers takes the default
    // format.
    if (run != p.runs.end() && position.index >= run->start)
        return formats_.charFormat(run->font, run->color, kNoColor);
    return formats_.defaultCharFormat();
}

QByteArray RichView::rtf(TextPosition from, TextPosition to, std::stop_token stop) const {
    return selectionRtf(paragraphs_, formats_, from, to, stop);
}

QFont RichView::fontAt(TextPosition position) const {
    return formatAt(position).font();
}

QColor RichView::colorAt(TextPosition position) const {
    return formatAt(position).foreground().color();
}

} // namespace vcl

namespace vcl {

TextPosition RichView::nearestPosition(TextPosition position) const {
    // The line is clamped first, since the index is then held to that line's length.
    position.line = std::clamp<qint64>(position.line, 0, lineCount() - 1);
    position.index = std::clamp<qint64>(position.index, 0, lineLength(position.line));
    // Never between the two halves of a character beyond the Basic Multilingual Plane.
    const QStringView text = paragraphs_.at(position.line).text;
    // With the high half at 5 and the low half at 6, index 6 goes back to 5. The bounds are tested
    // first, as the text is read on both sides of the index.
    if (position.index > 0 && position.index < text.size() &&
        text[position.index].isLowSurrogate() && text[position.index - 1].isHighSurrogate())
        --position.index;
    return position;
}

TextPosition RichView::positionOfOffset(qint64 offset) const {
    offset = std::clamp<qint64>(offset, 0, characterCount());
    const qint64 line = paragraphs_.lineOfOffset(offset);
    // An offset that belongs to a line but lies past its text is held at the line's end: with a
    // line offset of 10 and a length of 5, offset 16 gives index 5.
    return {line, std::min(offset - paragraphs_.lineOffset(line), lineLength(line))};
}

} // namespace vcl
