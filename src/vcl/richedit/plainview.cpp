#include "plainview.h"

#include "core/cp437.h"
#include "core/tabstop.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cstring>

namespace vcl {

namespace {

qint64 nextTabStop(qint64 column) {
    return (column / ostrevel::kTabColumns + 1) * ostrevel::kTabColumns;
}

qint64 columnsOf(std::string_view bytes) {
    return static_cast<qint64>(ostrevel::columnsOf(bytes));
}

// Every code page 437 glyph is in the Basic Multilingual Plane: one UTF-16 unit a byte.
QChar glyphOf(char byte) {
    return QChar(static_cast<char16_t>(ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(byte))));
}

// A piece of a painted row: a glyph's pixels copied, or one colour filled over one or more cells.
struct RowSpan {
    const std::uint32_t* pixels; // the glyph's top row at the span's first pixel; null to fill
    QRgb colour;
    int x;
    int width;
};

// A cell row is a few dozen bytes: copied in blocks the compiler keeps inline, since a call to
// memcpy for each would cost more than the copy itself.
constexpr int kPixelBlock = 4;

void copyPixels(const std::uint32_t* from, int count, std::uint32_t* to) {
    int i = 0;
    for (; i + kPixelBlock <= count; i += kPixelBlock)
        std::memcpy(to + i, from + i, kPixelBlock * sizeof(std::uint32_t));
    for (; i < count; ++i)
        to[i] = from[i];
}

void fillPixels(std::uint32_t* to, int count, QRgb colour) {
    std::array<std::uint32_t, kPixelBlock> block;
    block.fill(colour);
    int i = 0;
    for (; i + kPixelBlock <= count; i += kPixelBlock)
        std::memcpy(to + i, block.data(), sizeof(block));
    for (; i < count; ++i)
        to[i] = colour;
}

enum class CharClass { word, blank, other };

CharClass classOf(char byte) {
    if (byte == '\t' || byte == ' ' || byte == '\0')
        return CharClass::blank;
    const QChar glyph = glyphOf(byte);
    return glyph.isLetterOrNumber() || glyph == u'_' ? CharClass::word : CharClass::other;
}

} // namespace

PlainView::PlainView(std::shared_ptr<const ostrevel::PlainText> text) : text_(std::move(text)) {}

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

bool PlainView::hasTabs(qint64 line) const {
    return line >= 0 && text_->lineHasTab(static_cast<std::size_t>(line));
}

qint64 PlainView::columnOf(qint64 line, qint64 index) const {
    if (!hasTabs(line))
        return index;
    const std::string_view bytes = lineBytes(line);
    const auto inLine = std::min<qint64>(index, static_cast<qint64>(bytes.size()));
    return columnsOf(bytes.substr(0, static_cast<std::size_t>(inLine))) + (index - inLine);
}

void PlainView::paint(QImage& frame, const PaintRequest& request) const {
    const QRect clip = request.clip & frame.rect();
    if (clip.isEmpty() || !atlases_)
        return;
    const int h = cell_.height();
    for (int row = clip.top() / h; row <= clip.bottom() / h; ++row)
        paintRow(frame, request, request.topLine + row, row * h);
}

void PlainView::paintRow(QImage& frame, const PaintRequest& request, qint64 line, int y) const {
    const QRect clip = request.clip & frame.rect();
    const int w = cell_.width();
    const int h = cell_.height();
    const int y0 = std::max(y, clip.top());
    const int y1 = std::min(y + h, clip.bottom() + 1);
    const int x0 = clip.left();
    const int x1 = clip.right() + 1;
    if (line >= lineCount()) {
        for (int py = y0; py < y1; ++py)
            fillPixels(reinterpret_cast<std::uint32_t*>(frame.scanLine(py)) + x0, x1 - x0,
                       atlases_->normal().background());
        return;
    }

    const std::string_view bytes = lineBytes(line);
    const auto length = static_cast<qint64>(bytes.size());
    const LineSelection selection = request.selectionOf(line, length);
    const qint64 selStart = selection.from;
    // A selection that runs on past the line marks the cell after its last character.
    const qint64 selEnd = selection.to + (selection.pastEnd ? 1 : 0);

    const qint64 firstColumn = (request.left + x0) / w;
    const qint64 lastColumn = (request.left + x1 - 1) / w;
    const bool tabs = hasTabs(line);
    // Walk to the byte under the first column: a tab covers several columns.
    qint64 index = firstColumn;
    qint64 cellStart = firstColumn;
    qint64 cellEnd = firstColumn + 1;
    if (tabs) {
        index = 0;
        cellStart = 0;
        for (;;) {
            cellEnd = index < length && bytes[static_cast<std::size_t>(index)] == '\t'
                          ? nextTabStop(cellStart)
                          : cellStart + 1;
            if (cellEnd > firstColumn)
                break;
            ++index;
            cellStart = cellEnd;
        }
    }
    const bool oddRow = (line * h) & 1;
    // The row as spans, clipped once: each glyph cell copied from the atlas of its colours (both
    // atlases have the same layout, so one stride serves), and neighbouring cells of one colour
    // throughout, such as the blanks after the line's end, filled as one.
    thread_local std::vector<RowSpan> spans;
    spans.clear();
    const auto firstX = static_cast<int>(firstColumn * w - request.left);
    for (qint64 column = firstColumn; column <= lastColumn; ++column) {
        if (column >= cellEnd) {
            ++index;
            cellStart = cellEnd;
            cellEnd = tabs && index < length && bytes[static_cast<std::size_t>(index)] == '\t'
                          ? nextTabStop(cellStart)
                          : cellStart + 1;
        }
        const bool selected = index >= selStart && index < selEnd;
        const GlyphAtlas& atlas = selected ? atlases_->selected() : atlases_->normal();
        const char byte = index < length ? bytes[static_cast<std::size_t>(index)] : ' ';
        const bool oddColumn = (column * w) & 1;
        const int glyph =
            byte == '\t' ? atlas.blankIndex()
                         : atlas.glyphIndex(static_cast<std::uint8_t>(byte), oddColumn, oddRow);
        const int cellX = firstX + static_cast<int>(column - firstColumn) * w;
        const int a = std::max(cellX, x0);
        const int b = std::min(cellX + w, x1);
        if (!atlas.isSolid(glyph)) {
            spans.push_back({atlas.glyphTop(glyph) + (a - cellX), 0, a, b - a});
            continue;
        }
        const QRgb colour = atlas.solidColour(glyph);
        if (!spans.empty() && !spans.back().pixels && spans.back().colour == colour)
            spans.back().width = b - spans.back().x;
        else
            spans.push_back({nullptr, colour, a, b - a});
    }

    const qsizetype stride = atlases_->normal().stride();
    for (int py = y0; py < y1; ++py) {
        auto* target = reinterpret_cast<std::uint32_t*>(frame.scanLine(py));
        const qsizetype rowOffset = (py - y) * stride;
        for (const RowSpan& span : spans) {
            if (span.pixels)
                copyPixels(span.pixels + rowOffset, span.width, target + span.x);
            else
                fillPixels(target + span.x, span.width, span.colour);
        }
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
    if (!hasTabs(line))
        return {line, std::min(length, (x + w / 2) / w)};
    // The caret goes to the nearer edge of the character under x; a tab is one wide character.
    qint64 column = 0;
    for (qint64 i = 0; i < length; ++i) {
        const qint64 next =
            bytes[static_cast<std::size_t>(i)] == '\t' ? nextTabStop(column) : column + 1;
        if (2 * x < (column + next) * w)
            return {line, i};
        column = next;
    }
    return {line, length};
}

qint64 PlainView::nextIndex(qint64 line, qint64 index) const {
    return std::min(index + 1, lineLength(line));
}

qint64 PlainView::previousIndex(qint64, qint64 index) const {
    return std::max<qint64>(index - 1, 0);
}

bool PlainView::isBlank(TextPosition position) const {
    const std::string_view bytes = lineBytes(position.line);
    return position.index >= 0 && position.index < static_cast<qint64>(bytes.size()) &&
           classOf(bytes[static_cast<std::size_t>(position.index)]) == CharClass::blank;
}

std::pair<qint64, qint64> PlainView::wordAt(TextPosition position) const {
    const std::string_view bytes = lineBytes(position.line);
    const auto length = static_cast<qint64>(bytes.size());
    if (length == 0)
        return {0, 0};
    const qint64 at = std::clamp<qint64>(position.index, 0, length - 1);
    const CharClass kind = classOf(bytes[static_cast<std::size_t>(at)]);
    if (kind == CharClass::other)
        return {at, at + 1};
    qint64 start = at;
    qint64 end = at + 1;
    while (start > 0 && classOf(bytes[static_cast<std::size_t>(start - 1)]) == kind)
        --start;
    while (end < length && classOf(bytes[static_cast<std::size_t>(end)]) == kind)
        ++end;
    return {start, end};
}

} // namespace vcl
