/*
 * Turns the pieces of a cut paragraph into shaped Qt layouts and keeps recent ones. A request
 * enters through layout(), which hands a piece of a wrapped stretch on to wrapped() and lays out
 * any other on one line. Both look in the same cache first and put only finished layouts into it.
 * The key holds line and piece numbers but neither text, widths nor colours, so when those change
 * the layouts concerned have to be dropped.
 */
#include "vcl/richedit/rich/piecelayouts.h"

#include "core/tabstop.h"
#include "core/units.h"
#include "vcl/richedit/rich/runformats.h"

#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {} // namespace

std::size_t PieceLayouts::KeyHash::operator()(const Key& key) const {
    return std::hash<qint64>{}(key.line * 1'000'003 + key.piece);
}

void PieceLayouts::setFormat(const QFont& font, int cellWidth, double dpi) {
    font_ = font;
    cellWidth_ = cellWidth;
    dpi_ = dpi;
    // Font, tab distance and indents are fixed in the layouts already made, and the key tells
    // nothing of them.
    layouts_.clear();
}

// Clips each run to the stretch and counts from its start: for 100 to 150, a run at 90 of length
// 30 gives the range 0 to 20. Text no run covers gets no range and takes the layout's font.
QList<QTextLayout::FormatRange> PieceLayouts::formatRanges(const RichParagraph& paragraph,
                                                           int start, int end,
                                                           std::uint32_t surface) {
    QList<QTextLayout::FormatRange> ranges;
    for (auto run = runAt(paragraph, start); run != paragraph.runs.end() && run->start < end;
         ++run) {
        const int from = std::max(run->start, start);
        const int to = std::min(run->start + run->length, end);
        ranges.append(
            {from - start, to - from, formats_.charFormat(run->font, run->color, surface)});
    }
    return ranges;
}

std::shared_ptr<const QTextLayout> PieceLayouts::wrapped(qint64 line,
                                                         const RichParagraph& paragraph,
                                                         const ParagraphGeometry& geometry,
                                                         int wrap, int cell) {
    // Wraps count down from -1 (wrap 2 is -3), so they never meet a piece's key, and forgetLine()
    // still drops both.
    const Key key{line, -1 - wrap};
    if (auto found = layouts_.find(key))
        return found;
    const Wrap& stretch = geometry.wraps[static_cast<std::size_t>(wrap)];
    auto layout = std::make_shared<QTextLayout>(
        paragraph.text.mid(stretch.start, stretch.end - stretch.start).toString(), font_);
    QTextOption option;
    // A word longer than the cell is broken, as word processors break it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(ostrevel::tabDistance(cellWidth_));
    layout->setTextOption(option);
    layout->setFormats(formatRanges(paragraph, stretch.start, stretch.end,
                                    geometry.cells[static_cast<std::size_t>(cell)].surface));
    layout->beginLayout();
    qreal y = 0;
    // A line's height is known only once its width has settled which text it holds, so the width
    // is set before y moves on.
    for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
        l.setLineWidth(stretch.width);
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    layout->endLayout();
    layouts_.insert(key, layout);
    return layout;
}

std::shared_ptr<const QTextLayout> PieceLayouts::layout(qint64 line, const RichParagraph& paragraph,
                                                        const ParagraphGeometry& geometry,
                                                        const Row& row, int piece) {
    // The pieces of a stretch share its layout, whose positions count from the stretch's start,
    // not the piece's.
    if (const int wrap = geometry.piece(piece).wrap; wrap >= 0)
        return wrapped(line, paragraph, geometry, wrap, row.cell);
    const Key key{line, piece};
    if (auto found = layouts_.find(key))
        return found;
    const Piece& part = geometry.piece(piece);
    auto layout = std::make_shared<QTextLayout>(
        paragraph.text.mid(part.start, part.end - part.start).toString(), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    const qreal tab = ostrevel::tabDistance(cellWidth_);
    option.setTabStopDistance(tab);
    // Tab stops are counted from the row's start, not the piece's.
    const qreal x0 = geometry.pieceX(row, piece);
    // A hanging first line has a stop at the left indent, where the list text's tab ends and
    // the text of every line starts, before any other.
    qreal hanging = 0;
    // Compared by address: a copy of the first row would lose its hanging stop.
    if (&row == &geometry.rows.front() && paragraph.firstLineIndentTwips < 0) {
        const qreal left = paragraph.leftIndentTwips * dpi_ / ostrevel::kTwipsPerInch;
        const qreal first = (paragraph.leftIndentTwips + paragraph.firstLineIndentTwips) * dpi_ /
                            ostrevel::kTwipsPerInch;
        // At 96 dpi, a left indent of 720 twips and a first line of -360 give 48 - 24 = 24 pixels
        // for a piece at x 0; nothing or less means the stop is already passed.
        hanging = left - std::max<qreal>(0, first) - x0;
    }
    const qreal phase = std::fmod(x0, tab);
    // With tabs of 64, a piece at x 100 has phase 36 and its first stop at 28, which is 128 in the
    // row. At phase 0 the plain tab distance already fits.
    if ((phase > 0 || hanging > 0) && layout->text().contains(u'\t')) {
        QList<QTextOption::Tab> stops;
        if (hanging > 0)
            stops.append(QTextOption::Tab(hanging, QTextOption::LeftTab));
        // Room for a stop per tab and for text twice as wide as estimated.
        const qsizetype count = layout->text().count(u'\t') +
                                static_cast<qsizetype>(std::ceil(part.estimate * 2 / tab)) + 1;
        for (qsizetype i = 0; i < count; ++i)
            if (const qreal stop = tab - phase + i * tab; stop > hanging)
                stops.append(QTextOption::Tab(stop, QTextOption::LeftTab));
        option.setTabs(stops);
    }
    layout->setTextOption(option);
    const std::uint32_t surface =
        row.cell >= 0 ? geometry.cells[static_cast<std::size_t>(row.cell)].surface : kNoColor;
    layout->setFormats(formatRanges(paragraph, part.start, part.end, surface));
    layout->beginLayout();
    for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine())
        l.setLineWidth(kUnwrappedWidth);
    layout->endLayout();
    layouts_.insert(key, layout);
    return layout;
}

} // namespace vcl
