#include "vcl/richedit/rich/richlayout.h"

#include "core/units.h"
#include "vcl/richedit/faces/viewformat.h"
#include "vcl/richedit/rich/richparagraphs.h"
#include "vcl/richedit/rich/runformats.h"
#include "vcl/richedit/rich/tablelayout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Pieces measured in order, from the last measured one, to reach a place in a row; a place
// further on is measured where it is, placed after the estimates of what lies between.
constexpr int kPiecesMeasuredOnTheWay = 4;
// \slN\slmult1 counts in 240ths of a single line.
constexpr double kSingleLineSpacing = 240.0;

// Where a row stands in the room beside it: 0 at its left, 1 at its right.
double alignmentFactor(ostrevel::Alignment alignment) {
    switch (alignment) {
    case ostrevel::Alignment::center:
        return 0.5;
    case ostrevel::Alignment::right:
        return 1;
    case ostrevel::Alignment::left:
    case ostrevel::Alignment::justify:
        break;
    }
    return 0;
}

} // namespace

RichLayout::RichLayout(const RichParagraphs& paragraphs, RunFormats& formats)
    : paragraphs_(paragraphs), formats_(formats), pieces_(formats) {}

void RichLayout::setFormat(const ViewFormat& format, QSize cell) {
    const QFontMetricsF metrics(format.font);
    const qreal pixels = std::max(1, format.font.pixelSize());
    estimates_.ascentPerPixel = metrics.ascent() / pixels;
    estimates_.descentPerPixel = metrics.descent() / pixels;
    estimates_.defaultPixelSize = format.font.pixelSize();
    estimates_.cellWidth = cell.width();
    estimates_.dpi = format.dpi;
    const bool sameDensity = format.dpi == dpi_;
    dpi_ = format.dpi;
    pieces_.setFormat(format.font, cell.width(), format.dpi);
    widest_ = 0;
    if (!sameDensity) {
        geometries_.clear();
        return;
    }
    // A new text size keeps the paragraphs cut where they were: each is sized again when it is
    // next asked for (sizedFor), so a zoom costs what is shown, whatever the document's length.
    ++textSize_;
}

void RichLayout::resize(qint64 line, ParagraphGeometry& geometry) {
    geometry.sizedFor = textSize_;
    for (Row& row : geometry.rows) {
        row.measured = 0;
        row.measuredWidth = 0;
        row.estimatedRest = 0;
        row.tallestObject = 0;
        for (int i = row.firstPiece; i < row.endPiece; ++i) {
            Piece& piece = geometry.piece(i);
            if (piece.isObject()) {
                // A picture keeps its size; the box where there is none is a character's.
                if (piece.picture < 0)
                    piece.width = piece.estimate = piece.height = emptyObjectSize(estimates_);
                row.measuredWidth += piece.width;
                row.tallestObject = std::max(row.tallestObject, piece.height);
                continue;
            }
            piece.width = -1;
            piece.estimate = estimatedWidth(piece, estimates_);
            row.estimatedRest += piece.estimate;
        }
        row.ascent = 0;
        row.descent = 0;
        estimateHeight(row, estimates_);
    }
    placeCutRows(line, geometry, paragraphs_.at(line), 0, 0);
}

void RichLayout::clear() {
    pieces_.clear();
    geometries_.clear();
}

void RichLayout::grow(qint64 line, bool ended) {
    if (!geometries_.contains(line)) {
        // Cut whole when it is next shown, its last piece longer: its layouts made before go.
        pieces_.forgetLine(line);
        return;
    }
    if (!paragraphs_.at(line).cells.empty()) {
        // A table row's cells are laid out again, as few as a row has.
        geometries_.erase(line);
        pieces_.forgetLine(line);
        return;
    }
    // Sized for the text size it is shown at before it grows.
    const std::shared_ptr<ParagraphGeometry> kept = this->geometry(line);
    ParagraphGeometry& geometry = *kept;
    if (!geometry.cells.empty()) {
        geometries_.erase(line);
        pieces_.forgetLine(line);
        return;
    }
    Row& row = geometry.rows.back();
    int position = row.start;
    // The old end may have cut the last piece short, or its last run has grown.
    if (row.endPiece > row.firstPiece) {
        const int last = row.endPiece - 1;
        const Piece& piece = geometry.piece(last);
        if (piece.width >= 0)
            row.measuredWidth = std::max<qreal>(0, row.measuredWidth - piece.width);
        else
            row.estimatedRest = std::max<qreal>(0, row.estimatedRest - piece.estimate);
        row.measured = std::min(row.measured, last - row.firstPiece);
        position = piece.start;
        geometry.pieces.pop_back();
        row.endPiece = last;
        pieces_.forget(line, last);
    }
    const int firstNewRow = static_cast<int>(geometry.rows.size()) - 1;
    const RichParagraph p = paragraphs_.at(line);
    cutOn(p, formats_, estimates_, geometry, position);
    // The rows before keep their widths; the indents they were noted with are final once the
    // paragraph has ended.
    placeCutRows(line, geometry, p, firstNewRow, ended ? 0 : firstNewRow);
}

double RichLayout::twipsToPixels(int twips) const {
    return twips * dpi_ / ostrevel::kTwipsPerInch;
}

ParagraphSpacing RichLayout::spacingOf(const RichParagraph& paragraph) const {
    ParagraphSpacing spacing;
    spacing.before = twipsToPixels(paragraph.spaceBeforeTwips);
    spacing.after = twipsToPixels(paragraph.spaceAfterTwips);
    spacing.lineSpacing = paragraph.lineSpacing;
    spacing.line = paragraph.lineSpacing == ostrevel::LineSpacing::multiple
                       ? paragraph.lineSpacingValue / kSingleLineSpacing
                       : twipsToPixels(paragraph.lineSpacingValue);
    return spacing;
}

std::shared_ptr<ParagraphGeometry> RichLayout::geometry(qint64 line) {
    line = std::clamp<qint64>(line, 0, paragraphs_.count() - 1);
    if (std::shared_ptr<ParagraphGeometry> kept = geometries_.find(line)) {
        if (kept->sizedFor == textSize_)
            return kept;
        // Cut at another text size: only the sizes are new, so a paragraph of any length is
        // sized again without reading its text. A table row is laid out again, as few cells as
        // it has.
        if (kept->cells.empty()) {
            resize(line, *kept);
            return kept;
        }
        geometries_.erase(line);
        pieces_.forgetLine(line);
    }
    const RichParagraph p = paragraphs_.at(line);
    auto made = std::make_shared<ParagraphGeometry>();
    if (p.cells.empty()) {
        *made = cutIntoPieces(p, formats_, estimates_);
        made->spacing = spacingOf(p);
    } else {
        layOutTableRow(line, p, paragraphs_, formats_, estimates_, pieces_, dpi_, *made);
    }
    made->sizedFor = textSize_;
    geometries_.insert(line, made);
    placeCutRows(line, *made, p, 0, 0);
    return made;
}

void RichLayout::placeCutRows(qint64 line, ParagraphGeometry& geometry,
                              const RichParagraph& paragraph, int firstCut, int firstNoted) {
    // The first piece of each row is laid out now: most rows are one piece, and their height
    // is then exact.
    for (auto row = geometry.rows.begin() + firstCut; row != geometry.rows.end(); ++row)
        if (row->endPiece > row->firstPiece)
            measurePiece(line, geometry, *row, row->firstPiece);
    geometry.placeRows(firstCut);
    for (int r = firstNoted; r < static_cast<int>(geometry.rows.size()); ++r)
        noteWidth(paragraph, geometry, r);
}

std::shared_ptr<const QTextLayout>
RichLayout::pieceLayout(qint64 line, const ParagraphGeometry& geometry, const Row& row, int piece) {
    return pieces_.layout(line, paragraphs_.at(line), geometry, row, piece);
}

// A piece laid out and measured; the row takes its true width and height.
bool RichLayout::measurePiece(qint64 line, ParagraphGeometry& geometry, Row& row, int index) {
    Piece& piece = geometry.piece(index);
    const auto noteMeasured = [&geometry, &row] {
        while (row.firstPiece + row.measured < row.endPiece &&
               geometry.piece(row.firstPiece + row.measured).width >= 0)
            ++row.measured;
    };
    if (piece.width >= 0) {
        noteMeasured(); // measured as it was cut: an object, a wrapped line
        return false;
    }
    const qreal height = row.ascent + row.descent;
    const std::shared_ptr<const QTextLayout> layout = pieceLayout(line, geometry, row, index);
    piece.width = 0;
    if (layout->lineCount() > 0) {
        const QTextLine l = layout->lineAt(0);
        piece.width = l.naturalTextWidth();
        // Qt counts raised and lowered text in neither: the row makes room for it.
        qreal raised = 0;
        qreal lowered = 0;
        const RichParagraph paragraph = paragraphs_.at(line);
        for (auto run = runAt(paragraph, piece.start);
             run != paragraph.runs.end() && run->start < piece.end; ++run) {
            const qreal shift = formats_.baselineShift(run->font);
            raised = std::max(raised, shift);
            lowered = std::max(lowered, -shift);
        }
        row.ascent = std::max(row.ascent, l.ascent() + raised);
        row.descent = std::max(row.descent, l.descent() + lowered);
    }
    row.measuredWidth += piece.width;
    row.estimatedRest = std::max<qreal>(0, row.estimatedRest - piece.estimate);
    noteMeasured();
    return row.ascent + row.descent != height;
}

void RichLayout::measureRange(qint64 line, ParagraphGeometry& geometry, Row& row, qreal from,
                              qreal to) {
    if (row.endPiece == row.firstPiece)
        return;
    bool grew = false;
    // Near the measured part, in order, so positions there are exact; from further off only
    // where it is asked, so repeated far requests see the same places.
    // Each piece's left end is the one before's plus its extent, once that is measured.
    if (geometry.pieceAtX(row, from) - (row.firstPiece + row.measured) <= kPiecesMeasuredOnTheWay) {
        int piece = row.firstPiece + row.measured;
        qreal x = geometry.pieceX(row, piece);
        while (piece < row.endPiece && x <= to) {
            grew = measurePiece(line, geometry, row, piece) || grew;
            for (const int next = row.firstPiece + row.measured; piece < next; ++piece)
                x += geometry.piece(piece).extent();
        }
    }
    int piece = geometry.pieceAtX(row, from);
    for (qreal x = geometry.pieceX(row, piece); piece < row.endPiece && x <= to; ++piece) {
        grew = measurePiece(line, geometry, row, piece) || grew;
        x += geometry.piece(piece).extent();
    }
    if (grew)
        geometry.placeRows();
    const int rowIndex = static_cast<int>(&row - geometry.rows.data());
    noteWidth(paragraphs_.at(line), geometry, rowIndex);
}

double RichLayout::rowStart(const RichParagraph& paragraph, int rowIndex) const {
    const double left = twipsToPixels(paragraph.leftIndentTwips);
    const double first = twipsToPixels(paragraph.firstLineIndentTwips);
    return std::max(0.0, left + (rowIndex == 0 ? first : 0.0));
}

qreal RichLayout::rowX(const RichParagraph& paragraph, const ParagraphGeometry& geometry,
                       int rowIndex) const {
    const Row& row = geometry.rows[static_cast<std::size_t>(rowIndex)];
    if (row.cell >= 0) {
        // In its cell, as the cell's paragraphs are aligned.
        const CellBox& cell = geometry.cells[static_cast<std::size_t>(row.cell)];
        return std::round(cell.textLeft + std::max<qreal>(0, cell.textWidth - row.width()) *
                                              alignmentFactor(cell.alignment));
    }
    const double right = twipsToPixels(paragraph.rightIndentTwips);
    // Without wrapping, a centred or right-aligned row is placed against the view's width.
    const double start = rowStart(paragraph, rowIndex);
    const double room = alignWidth_ - right - start - row.width();
    return std::round(start + std::max(0.0, room * alignmentFactor(paragraph.alignment)));
}

void RichLayout::noteWidth(const RichParagraph& paragraph, const ParagraphGeometry& geometry,
                           int rowIndex) {
    const Row& row = geometry.rows[static_cast<std::size_t>(rowIndex)];
    if (row.cell >= 0) {
        const CellBox& cell = geometry.cells[static_cast<std::size_t>(row.cell)];
        widest_ = std::max<qint64>(
            widest_,
            static_cast<qint64>(std::ceil(std::max(cell.right, cell.textLeft + row.width()))));
        return;
    }
    const double right = twipsToPixels(paragraph.rightIndentTwips);
    const double start = rowStart(paragraph, rowIndex);
    widest_ =
        std::max<qint64>(widest_, static_cast<qint64>(std::ceil(start + row.width() + right)));
}

} // namespace vcl
