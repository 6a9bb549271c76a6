#include "vcl/richedit/plain/plainview.h"

#include "core/cp437.h"
#include "core/tabstop.h"
#include "vcl/richedit/frame/heldbackground.h"
#include "vcl/richedit/plain/rowspans.h"
#include "vcl/richedit/reading/memorygiveback.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cstring>

namespace vcl {

namespace {

qint64 columnAfter(char byte, qint64 column) {
    return static_cast<qint64>(ostrevel::columnAfter(byte, static_cast<std::uint64_t>(column)));
}

// The cells of a line's bytes, one after the other from a column on: a byte takes one cell, a
// tab (in a line that has them) the cells to the next tab stop, and past the line's end each
// cell is a blank.
struct ByteCells {
    std::string_view bytes;
    bool tabs;
    qint64 index; // the byte
    qint64 start; // its first column
    qint64 end;   // the column after its last

    static ByteCells at(std::string_view bytes, bool tabs, qint64 column) {
        if (!tabs)
            return {bytes, false, column, column, column + 1};
        // Walk to the byte under the column: a tab covers several columns.
        ByteCells cells{bytes, true, 0, 0, 0};
        cells.end = cells.endOfCell();
        while (cells.end <= column)
            cells.next();
        return cells;
    }
    char byte() const {
        return index < static_cast<qint64>(bytes.size()) ? bytes[static_cast<std::size_t>(index)]
                                                         : ' ';
    }
    void next() {
        ++index;
        start = end;
        end = endOfCell();
    }
    qint64 endOfCell() const {
        return tabs && index < static_cast<qint64>(bytes.size())
                   ? columnAfter(bytes[static_cast<std::size_t>(index)], start)
                   : start + 1;
    }
};

qint64 columnsOf(std::string_view bytes) {
    return static_cast<qint64>(ostrevel::columnsOf(bytes));
}

} // namespace

PlainView::RowBand PlainView::RowBand::of(const QRect& clip, int y, int height) {
    return {std::max(y, clip.top()), std::min(y + height, clip.bottom() + 1), clip.left(),
            clip.right() + 1};
}

void PlainView::RowBand::fillFrom(QImage& frame, int ink, QRgb colour, HeldBackground* held) const {
    for (int py = y0; py < y1; ++py) {
        if (!held) {
            fillRowPixels(frame, py, ink, x1, colour);
            continue;
        }
        fillRowPixels(frame, py, ink, held->fillEnd(py, ink, x1), colour);
        held->drew(py, x1, ink);
    }
}

void PlainView::drawRow(QImage& frame, const PaintRequest& request, RowSpans& spans,
                        const RowBand& band, int y) const {
    // A fresh frame takes its background in the same pass as the rest of the row.
    if (!request.held) {
        spans.draw(frame, y, band.y0, band.y1, atlases_->normal().stride());
        return;
    }
    const QRgb background = atlases_->normal().background();
    const int ink = spans.takeTrailing(background, band.x1);
    spans.draw(frame, y, band.y0, band.y1, atlases_->normal().stride());
    band.fillFrom(frame, ink, background, request.held);
}

namespace {

// What word moves make of a byte: of its glyph, but a tab is a tab.
CharClass classOfByte(char byte) {
    return classOf(byte == '\t' ? U'\t'
                                : ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(byte)));
}

} // namespace

PlainView::PlainView(std::shared_ptr<const ostrevel::PlainText> text) : text_(std::move(text)) {}

PlainView::~PlainView() {
    const std::string_view bytes = text_->bytes();
    MemoryGiveBack::giveBack({std::move(text_), {{bytes.data(), bytes.size()}}});
}

QSize PlainView::cellOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // A row is exactly the character height, as in the OEM font: 13 and 20 pixels at 96 dpi.
    // The face's own line height (ascent plus descent) is taller and would open the art's rows.
    const int height = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    return QSize(std::max(1, metrics.horizontalAdvance(QLatin1Char('M'))), std::max(1, height));
}

int PlainView::baselineOf(const QFont& font, int cellHeight) {
    // The row shares its height between ascent and descent as the face does, so capitals and
    // descenders both stay inside it; only the tallest accents may lose a pixel at the top.
    const QFontMetricsF metrics(font);
    const qreal extent = metrics.ascent() + metrics.descent();
    return extent > 0 ? qRound(cellHeight * metrics.ascent() / extent) : cellHeight;
}

void PlainView::setFormat(const ViewFormat& format) {
    cell_ = cellOf(format.font);
    font_ = format.font;
    color_ = format.text;
    pixelHeight_ = format.font.pixelSize();
    atlases_ =
        glyphAtlases(format.font, cell_, baselineOf(format.font, cell_.height()), format.text,
                     format.background, format.highlight, format.highlightedText);
}

qint64 PlainView::lineCount() const {
    return static_cast<qint64>(text_->lineCount());
}

std::string_view PlainView::lineBytes(qint64 line) const {
    if (line < 0 || line >= lineCount())
        return {};
    return text_->line(static_cast<std::size_t>(line));
}

qint64 PlainView::lineLength(qint64 line) const {
    return static_cast<qint64>(lineBytes(line).size());
}

bool PlainView::walked(qint64 line) const {
    return line >= 0 && line < lineCount() && !text_->lineIsSimple(static_cast<std::size_t>(line));
}

qint64 PlainView::columnOf(qint64 line, qint64 index) const {
    if (!walked(line))
        return index;
    if (unicode())
        return cellColumnOf(line, index);
    const std::string_view bytes = lineBytes(line);
    const auto inLine = std::min<qint64>(index, static_cast<qint64>(bytes.size()));
    return columnsOf(bytes.substr(0, static_cast<std::size_t>(inLine))) + (index - inLine);
}

void PlainView::paintInFormat(QImage& frame, const PaintRequest& request, const ViewFormat& format,
                              int) const {
    PlainView formatted(text_);
    formatted.setFormat(format);
    formatted.paint(frame, request);
}

void PlainView::paint(QImage& frame, const PaintRequest& request) const {
    const QRect clip = request.clip & frame.rect();
    if (clip.isEmpty() || !atlases_)
        return;
    // Between frames, no glyph of the last one is drawn from any more.
    atlases_->trim();
    if (request.held)
        request.held->paintInto(frame, atlases_->normal().background());
    const int h = cell_.height();
    for (int row = clip.top() / h; row <= clip.bottom() / h; ++row)
        paintRow(frame, request, request.topLine + row, row * h);
}

void PlainView::paintRow(QImage& frame, const PaintRequest& request, qint64 line, int y) const {
    const RowBand band = RowBand::of(request.clip & frame.rect(), y, cell_.height());
    if (line >= lineCount()) {
        band.fillFrom(frame, band.x0, atlases_->normal().background(), request.held);
        return;
    }
    thread_local RowSpans spans;
    spans.clear();
    // In Unicode text a line whose columns must be walked is drawn a cell at a time, the rest a
    // byte a cell.
    if (unicode() && walked(line))
        addCellSpans(spans, request, line, band);
    else
        addRowSpans(spans, request, line, band);
    drawRow(frame, request, spans, band, y);
}

void PlainView::addRowSpans(RowSpans& spans, const PaintRequest& request, qint64 line,
                            const RowBand& band) const {
    const int w = cell_.width();
    const std::string_view bytes = lineBytes(line);
    const LineSelection selection = request.selectionOf(line, static_cast<qint64>(bytes.size()));
    // A selection that runs on past the line marks the cell after its last character.
    const qint64 selectedEnd = selection.to + (selection.pastEnd ? 1 : 0);
    const qint64 firstColumn = (request.left + band.x0) / w;
    const qint64 lastColumn = (request.left + band.x1 - 1) / w;
    ByteCells cells = ByteCells::at(bytes, walked(line), firstColumn);
    const bool oddRow = (line * cell_.height()) & 1;
    const auto firstX = static_cast<int>(firstColumn * w - request.left);
    for (qint64 column = firstColumn; column <= lastColumn; ++column) {
        if (column >= cells.end)
            cells.next();
        const bool selected = cells.index >= selection.from && cells.index < selectedEnd;
        const GlyphAtlas& atlas = selected ? atlases_->selected() : atlases_->normal();
        const char byte = cells.byte();
        const bool oddColumn = (column * w) & 1;
        const int glyph =
            byte == '\t' ? atlas.blankIndex()
                         : atlas.glyphIndex(static_cast<std::uint8_t>(byte), oddColumn, oddRow);
        spans.add(atlas, glyph, firstX + static_cast<int>(column - firstColumn) * w, w, band.x0,
                  band.x1);
    }
}

qint64 PlainView::xOf(TextPosition position) const {
    return columnOf(position.line, position.index) * cell_.width();
}

TextPosition PlainView::positionAt(qint64 line, int, qint64 x) const {
    line = std::clamp<qint64>(line, 0, lineCount() - 1);
    const std::string_view bytes = lineBytes(line);
    const auto length = static_cast<qint64>(bytes.size());
    const qint64 w = cell_.width();
    if (x <= 0)
        return {line, 0};
    if (!walked(line))
        return {line, std::min(length, (x + w / 2) / w)};
    if (unicode())
        return cellPositionAt(line, x);
    // The caret goes to the nearer edge of the character under x; a tab is one wide character.
    qint64 column = 0;
    for (qint64 i = 0; i < length; ++i) {
        const qint64 next = columnAfter(bytes[static_cast<std::size_t>(i)], column);
        if (2 * x < (column + next) * w)
            return {line, i};
        column = next;
    }
    return {line, length};
}

qint64 PlainView::nextIndex(qint64 line, qint64 index) const {
    if (unicode() && walked(line) && index < lineLength(line))
        return cellEnd(line, index);
    return std::min(index + 1, lineLength(line));
}

qint64 PlainView::previousIndex(qint64 line, qint64 index) const {
    if (unicode() && walked(line) && index > 0)
        return cellStart(line, std::min(index, lineLength(line)) - 1);
    return std::max<qint64>(index - 1, 0);
}

bool PlainView::isBlank(TextPosition position) const {
    const std::string_view bytes = lineBytes(position.line);
    if (position.index < 0 || position.index >= static_cast<qint64>(bytes.size()))
        return false;
    if (unicode())
        return cellClass(bytes, cellStart(position.line, position.index)) == CharClass::blank;
    return classOfByte(bytes[static_cast<std::size_t>(position.index)]) == CharClass::blank;
}

std::pair<qint64, qint64> PlainView::wordAt(TextPosition position) const {
    const qint64 line = position.line;
    const std::string_view bytes = lineBytes(line);
    const auto length = static_cast<qint64>(bytes.size());
    if (unicode() && walked(line))
        return wordAround(
            position.index, length, [this, line](qint64 i) { return cellStart(line, i); },
            [this, line](qint64 i) { return cellEnd(line, i); },
            [this, bytes](qint64 i) { return cellClass(bytes, i); });
    return wordAround(
        position.index, length, [](qint64 i) { return i; }, [](qint64 i) { return i + 1; },
        [bytes](qint64 i) { return classOfByte(bytes[static_cast<std::size_t>(i)]); });
}

TextPosition PlainView::nearestPosition(TextPosition position) const {
    position.line = std::clamp<qint64>(position.line, 0, lineCount() - 1);
    position.index = std::clamp<qint64>(position.index, 0, lineLength(position.line));
    if (unicode() && walked(position.line) && position.index < lineLength(position.line))
        position.index = cellStart(position.line, position.index);
    return position;
}

} // namespace vcl
