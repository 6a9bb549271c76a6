// The plain view's lines of UTF-8 beyond ASCII: their cells painted, and the caret's places
// among them. A cell is a character with the marks drawn on it, one or two columns wide, or a
// tab; the caret stands at cell starts only.
#include "core/cp437.h"
#include "core/utf8.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/plain/rowspans.h"

#include <algorithm>
#include <string>

namespace vcl {

namespace {

using Measure = ostrevel::PlainText::Measure;
using ostrevel::CellWalker;

// What a cell shows of its character: a control character shows code page 437's symbol for it,
// as it does in a code page 437 text, and byte 0 a blank; every other character itself.
char32_t shownCharacter(char32_t character) {
    if (character < 0x20 || character == 0x7F)
        return ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(character));
    return character;
}

// The atlas glyph of the cell a walker stands on: a tab is a blank, a character with marks is
// drawn as its cluster (in `cluster`, kept between cells), others by their own glyph.
int glyphOfCell(const GlyphAtlas& atlas, const CellWalker& walker, bool oddX, bool oddRow,
                std::u32string& cluster) {
    const char32_t character = walker.character();
    if (character == U'\t')
        return atlas.blankIndex();
    if (!walker.marks().empty()) {
        cluster.assign(1, shownCharacter(character));
        for (std::string_view marks = walker.marks();
             !marks.empty() && cluster.size() <= GlyphAtlas::kMostMarksDrawn;) {
            cluster.push_back(ostrevel::utf8::decodeWellFormed(marks.data()));
            marks.remove_prefix(static_cast<std::size_t>(ostrevel::utf8::lengthOf(marks[0])));
        }
        return atlas.clusterIndex(cluster, walker.width());
    }
    if (character < 0x80)
        return atlas.glyphIndex(static_cast<std::uint8_t>(character), oddX, oddRow);
    return atlas.characterIndex(character, walker.width(), oddX, oddRow);
}

std::size_t at(qint64 index) {
    return static_cast<std::size_t>(index);
}

} // namespace

CellWalker PlainView::walkFrom(qint64 line, Measure measure, qint64 value) const {
    const auto l = static_cast<std::size_t>(line);
    return CellWalker(
        text_->line(l),
        text_->placeBefore(l, measure, static_cast<std::uint64_t>(std::max<qint64>(value, 0))));
}

qint64 PlainView::cellColumnOf(qint64 line, qint64 index) const {
    const qint64 inLine = std::clamp<qint64>(index, 0, lineLength(line));
    CellWalker walker = walkFrom(line, Measure::index, inLine);
    while (!walker.atEnd() && static_cast<qint64>(walker.end()) <= inLine)
        walker.next();
    return static_cast<qint64>(walker.place().column) + (index - inLine);
}

TextPosition PlainView::cellPositionAt(qint64 line, qint64 x) const {
    // The caret goes to the nearer edge of the cell under x: a wide character's left half puts
    // it before the character, its right half after.
    const qint64 w = cell_.width();
    for (CellWalker walker = walkFrom(line, Measure::column, x / w); !walker.atEnd();
         walker.next()) {
        const auto start = static_cast<qint64>(walker.place().column);
        if (2 * x < (2 * start + walker.width()) * w)
            return {line, static_cast<qint64>(walker.place().index)};
    }
    return {line, lineLength(line)};
}

qint64 PlainView::cellStart(qint64 line, qint64 index) const {
    const std::string_view bytes = lineBytes(line);
    const auto length = static_cast<qint64>(bytes.size());
    if (index >= length)
        return length;
    qint64 i = std::max<qint64>(index, 0);
    while (i > 0 && ostrevel::utf8::isContinuation(bytes[at(i)]))
        --i;
    // A mark belongs to the cell of the character before it, unless it has one of its own (at
    // the line's start or after a tab).
    while (i > 0 && bytes[at(i - 1)] != '\t' &&
           ostrevel::cellWidth(ostrevel::utf8::decodeWellFormed(bytes.data() + i)) == 0) {
        --i;
        while (i > 0 && ostrevel::utf8::isContinuation(bytes[at(i)]))
            --i;
    }
    return i;
}

qint64 PlainView::cellEnd(qint64 line, qint64 index) const {
    const qint64 start = cellStart(line, index);
    if (start >= lineLength(line))
        return start;
    return static_cast<qint64>(
        CellWalker(lineBytes(line), {static_cast<std::uint64_t>(start), 0, 0}).end());
}

CharClass PlainView::cellClass(std::string_view bytes, qint64 index) const {
    const char32_t character = ostrevel::utf8::decodeWellFormed(bytes.data() + index);
    return classOf(character == U'\t' ? character : shownCharacter(character));
}

qint64 PlainView::unitsOf(TextPosition position) const {
    if (!walked(position.line))
        return position.index;
    CellWalker walker = walkFrom(position.line, Measure::index, position.index);
    while (!walker.atEnd() && static_cast<qint64>(walker.end()) <= position.index)
        walker.next();
    return static_cast<qint64>(walker.place().units);
}

void PlainView::addCellSpans(RowSpans& spans, const PaintRequest& request, qint64 line,
                             const RowBand& band) const {
    const int w = cell_.width();
    const LineSelection selection =
        request.selectionOf(line, static_cast<qint64>(lineBytes(line).size()));
    const qint64 firstColumn = (request.left + band.x0) / w;
    const qint64 lastColumn = (request.left + band.x1 - 1) / w;
    const bool oddRow = (line * cell_.height()) & 1;
    auto xOfColumn = [&](qint64 column) {
        return static_cast<int>(column * w - request.left);
    };
    CellWalker walker = walkFrom(line, Measure::column, firstColumn);
    while (!walker.atEnd() &&
           static_cast<qint64>(walker.place().column) + walker.width() <= firstColumn)
        walker.next();
    std::u32string cluster;
    for (; !walker.atEnd() && static_cast<qint64>(walker.place().column) <= lastColumn;
         walker.next()) {
        const auto index = static_cast<qint64>(walker.place().index);
        const auto column = static_cast<qint64>(walker.place().column);
        const bool selected = index >= selection.from && index < selection.to;
        const GlyphAtlas& atlas = selected ? atlases_->selected() : atlases_->normal();
        const int glyph = glyphOfCell(atlas, walker, (column * w) & 1, oddRow, cluster);
        spans.add(atlas, glyph, xOfColumn(column), walker.width() * w, band.x0, band.x1);
    }
    if (!walker.atEnd())
        return;
    // Past the line's end, blanks; a selection that runs on past the line marks the first.
    const auto end = static_cast<qint64>(walker.place().column);
    for (qint64 column = std::max(firstColumn, end); column <= lastColumn; ++column) {
        const bool selected = selection.pastEnd && column == end;
        const GlyphAtlas& atlas = selected ? atlases_->selected() : atlases_->normal();
        spans.add(atlas, atlas.blankIndex(), xOfColumn(column), w, band.x0, band.x1);
    }
}

} // namespace vcl
