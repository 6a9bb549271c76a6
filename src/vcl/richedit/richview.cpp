#include "richview.h"

#include "core/tabstop.h"
#include "plainview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Lines are never wrapped; a layout line only needs a width beyond any real piece's.
constexpr qreal unwrappedWidth = 1e7;
// A piece holds at most this many runs and characters: Qt compares each format of a layout with
// the ones before it, so a layout of many formats costs their square.
constexpr int runsPerPiece = 64;
constexpr int charactersPerPiece = 1024;
// Qt places each tab of a layout by a search of its stops, again for each caret position.
constexpr int tabsPerPiece = 32;
// A piece is cut inside a run after a blank found this far back, so words keep their shaping.
constexpr int blankSearch = 32;
// Pieces measured in order, from the last measured one, to reach a place in a row; a place
// further on is measured where it is, placed after the estimates of what lies between.
constexpr int piecesMeasuredOnTheWay = 4;
// Laid-out paragraphs and pieces kept at most; beyond that each cache starts afresh, so
// scrolling through a huge document does not keep a layout of all of it.
constexpr std::size_t geometryCacheLimit = 4096;
constexpr std::size_t layoutCacheLimit = 2048;
constexpr double twipsPerInch = 1440.0;

// Where a piece may end inside a run: never inside a surrogate pair or before a combining mark,
// and after a blank where one is near.
int cutPoint(QStringView text, int low, int at) {
    for (int i = at; i > std::max(low, at - blankSearch); --i)
        if (text[i - 1] == u' ')
            return i;
    while (at > low && (text[at].isLowSurrogate() || text[at].isMark()))
        --at;
    return at;
}

} // namespace

std::size_t RichView::PieceKeyHash::operator()(const PieceKey& key) const {
    return std::hash<qint64>{}(key.line * 1'000'003 + key.piece);
}

RichView::RichView() = default;

RichView::~RichView() = default;

void RichView::append(std::vector<ostrevel::Paragraph>&& paragraphs) {
    if (paragraphs.empty())
        return;
    // The layout of the empty line that stood in for the document goes with it.
    if (!paragraphs_.hasText()) {
        geometries_.clear();
        layouts_.clear();
    }
    paragraphs_.append(std::move(paragraphs), formats_);
}

void RichView::setFormat(const ViewFormat& format) {
    format_ = format;
    cell_ = PlainView::cellOf(format.font);
    const QFontMetricsF metrics(format.font);
    const qreal pixels = std::max(1, format.font.pixelSize());
    ascentPerPixel_ = metrics.ascent() / pixels;
    descentPerPixel_ = metrics.descent() / pixels;
    formats_.setFormat(format);
    layouts_.clear();
    geometries_.clear();
    widest_ = 0;
}

void RichView::setAlignWidth(int width) {
    alignWidth_ = width;
}

double RichView::twipsToPixels(int twips) const {
    return twips * format_.dpi / twipsPerInch;
}

RichView::Geometry& RichView::geometry(qint64 line) const {
    line = std::clamp<qint64>(line, 0, lineCount() - 1);
    if (const auto found = geometries_.find(line); found != geometries_.end())
        return *found->second;
    if (geometries_.size() >= geometryCacheLimit)
        geometries_.clear();
    Geometry& geometry = *geometries_.emplace(line, std::make_unique<Geometry>()).first->second;
    const Paragraph& p = paragraph(line);
    int start = 0;
    for (int i = 0; i < p.text.size(); ++i) {
        if (p.text[i] == QChar(kLineSeparator)) {
            buildRow(p, geometry, start, i);
            start = i + 1;
        }
    }
    buildRow(p, geometry, start, static_cast<int>(p.text.size()));
    // The first piece of each row is laid out now: most rows are one piece, and their height
    // is then exact.
    for (Row& row : geometry.rows)
        if (row.endPiece > row.firstPiece)
            measurePiece(line, geometry, row, row.firstPiece);
    placeRows(geometry);
    for (std::size_t r = 0; r < geometry.rows.size(); ++r)
        noteWidth(p, static_cast<int>(r), geometry.rows[r]);
    return geometry;
}

// Cuts a row into pieces and estimates what is not laid out yet from the sizes of its runs.
void RichView::buildRow(const Paragraph& paragraph, Geometry& geometry, int start, int end) const {
    Row row;
    row.start = start;
    row.end = end;
    row.firstPiece = static_cast<int>(geometry.pieces.size());
    auto run = std::upper_bound(paragraph.runs.begin(), paragraph.runs.end(), start,
                                [](int index, const Run& r) { return index < r.start + r.length; });
    // An empty row is as high as the text at its line break.
    if (start == end) {
        const auto at = run != paragraph.runs.end() ? run
                        : paragraph.runs.empty()    ? run
                                                    : std::prev(run);
        const qreal pixels = at != paragraph.runs.end() ? formats_.pixelSize(at->font)
                                                        : std::max(1, format_.font.pixelSize());
        row.ascent = pixels * ascentPerPixel_;
        row.descent = pixels * descentPerPixel_;
    }
    const qreal advancePerPixel =
        static_cast<qreal>(cell_.width()) / std::max(1, format_.font.pixelSize());
    int position = start;
    while (position < end) {
        Piece piece;
        piece.start = position;
        const int limit = std::min(end, position + charactersPerPiece);
        int runs = 0;
        int tabs = 0;
        bool full = false;
        while (!full && position < limit && runs < runsPerPiece && run != paragraph.runs.end()) {
            const int runEnd = std::min(run->start + run->length, end);
            int taken = std::min(runEnd, limit);
            const qreal pixels = formats_.pixelSize(run->font);
            // Heights of pieces not laid out yet, from the default font's proportions.
            row.ascent = std::max(row.ascent, pixels * ascentPerPixel_);
            row.descent = std::max(row.descent, pixels * descentPerPixel_);
            int cut = taken;
            const int tabsBefore = tabs;
            for (int i = position; i < taken; ++i) {
                if (paragraph.text[i] == u'\t' && ++tabs == tabsPerPiece) {
                    cut = taken = i + 1; // a piece may end after a tab wherever it stands
                    full = true;
                    break;
                }
            }
            if (!full && taken < runEnd)
                cut = cutPoint(paragraph.text, std::max(piece.start, run->start) + 1, taken);
            full = full || taken < runEnd;
            piece.estimate += (cut - position) * pixels * advancePerPixel;
            // A tab advances half a stop on average, not a character's width.
            piece.estimate +=
                (tabs - tabsBefore) * (ostrevel::kTabColumns / 2.0 - 1) * cell_.width();
            position = cut;
            ++runs;
            if (cut == runEnd)
                ++run;
        }
        if (position == piece.start) // text past the runs (never from the reader): one piece
            position = end;
        piece.end = position;
        row.estimatedRest += piece.estimate;
        geometry.pieces.push_back(piece);
    }
    row.endPiece = static_cast<int>(geometry.pieces.size());
    geometry.rows.push_back(row);
}

void RichView::placeRows(Geometry& geometry) const {
    qreal y = 0;
    for (Row& row : geometry.rows) {
        row.y = y;
        y += row.ascent + row.descent;
    }
    geometry.height = y;
}

qreal RichView::rowX(const Paragraph& paragraph, int rowIndex, const Row& row) const {
    const double left = twipsToPixels(paragraph.leftIndentTwips);
    const double right = twipsToPixels(paragraph.rightIndentTwips);
    const double first = twipsToPixels(paragraph.firstLineIndentTwips);
    double factor = 0;
    if (paragraph.alignment == ostrevel::Alignment::center)
        factor = 0.5;
    else if (paragraph.alignment == ostrevel::Alignment::right)
        factor = 1;
    // Without wrapping, a centred or right-aligned row is placed against the view's width.
    const double start = std::max(0.0, left + (rowIndex == 0 ? first : 0.0));
    const double room = alignWidth_ - right - start - rowWidth(row);
    return std::round(start + std::max(0.0, room * factor));
}

void RichView::noteWidth(const Paragraph& paragraph, int rowIndex, const Row& row) const {
    const double left = twipsToPixels(paragraph.leftIndentTwips);
    const double right = twipsToPixels(paragraph.rightIndentTwips);
    const double first = twipsToPixels(paragraph.firstLineIndentTwips);
    const double start = std::max(0.0, left + (rowIndex == 0 ? first : 0.0));
    widest_ =
        std::max<qint64>(widest_, static_cast<qint64>(std::ceil(start + rowWidth(row) + right)));
}

const QTextLayout& RichView::pieceLayout(qint64 line, const Geometry& geometry, const Row& row,
                                         int piece) const {
    const PieceKey key{line, piece};
    if (const auto found = layouts_.find(key); found != layouts_.end())
        return *found->second;
    if (layouts_.size() >= layoutCacheLimit)
        layouts_.clear();
    const Paragraph& p = paragraph(line);
    const Piece& part = geometry.pieces[static_cast<std::size_t>(piece)];
    auto layout = std::make_unique<QTextLayout>(
        p.text.mid(part.start, part.end - part.start).toString(), format_.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Tabs advance to the next multiple of this many default cells, as in plain text.
    const qreal tab = ostrevel::kTabColumns * cell_.width();
    option.setTabStopDistance(tab);
    // Tab stops are counted from the row's start, not the piece's.
    const qreal x0 = pieceX(geometry, row, piece);
    if (const qreal phase = std::fmod(x0, tab); phase > 0 && layout->text().contains(u'\t')) {
        QList<QTextOption::Tab> stops;
        const qsizetype count = layout->text().count(u'\t') +
                                static_cast<qsizetype>(std::ceil(part.estimate * 2 / tab)) + 1;
        for (qsizetype i = 0; i < count; ++i)
            stops.append(QTextOption::Tab(tab - phase + i * tab, QTextOption::LeftTab));
        option.setTabs(stops);
    }
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> ranges;
    auto run = std::upper_bound(p.runs.begin(), p.runs.end(), part.start,
                                [](int index, const Run& r) { return index < r.start + r.length; });
    for (; run != p.runs.end() && run->start < part.end; ++run) {
        const int from = std::max(run->start, part.start);
        const int to = std::min(run->start + run->length, part.end);
        ranges.append({from - part.start, to - from, formats_.charFormat(run->font, run->color)});
    }
    layout->setFormats(ranges);
    layout->beginLayout();
    for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine())
        l.setLineWidth(unwrappedWidth);
    layout->endLayout();
    return *layouts_.emplace(key, std::move(layout)).first->second;
}

// A piece laid out and measured; the row takes its true width and height.
bool RichView::measurePiece(qint64 line, Geometry& geometry, Row& row, int index) const {
    Piece& piece = geometry.pieces[static_cast<std::size_t>(index)];
    if (piece.width >= 0)
        return false;
    const qreal height = row.ascent + row.descent;
    const QTextLayout& layout = pieceLayout(line, geometry, row, index);
    piece.width = 0;
    if (layout.lineCount() > 0) {
        const QTextLine l = layout.lineAt(0);
        piece.width = l.naturalTextWidth();
        row.ascent = std::max(row.ascent, l.ascent());
        row.descent = std::max(row.descent, l.descent());
    }
    row.measuredWidth += piece.width;
    row.estimatedRest = std::max<qreal>(0, row.estimatedRest - piece.estimate);
    while (row.firstPiece + row.measured < row.endPiece &&
           geometry.pieces[static_cast<std::size_t>(row.firstPiece + row.measured)].width >= 0)
        ++row.measured;
    return row.ascent + row.descent != height;
}

void RichView::measureRange(qint64 line, Geometry& geometry, Row& row, qreal from, qreal to) const {
    if (row.endPiece == row.firstPiece)
        return;
    bool grew = false;
    // Near the measured part, in order, so positions there are exact; from further off only
    // where it is asked, so repeated far requests see the same places.
    if (pieceAtX(geometry, row, from) - (row.firstPiece + row.measured) <= piecesMeasuredOnTheWay)
        while (row.firstPiece + row.measured < row.endPiece &&
               pieceX(geometry, row, row.firstPiece + row.measured) <= to)
            grew = measurePiece(line, geometry, row, row.firstPiece + row.measured) || grew;
    for (int piece = pieceAtX(geometry, row, from);
         piece < row.endPiece && pieceX(geometry, row, piece) <= to; ++piece)
        grew = measurePiece(line, geometry, row, piece) || grew;
    if (grew)
        placeRows(geometry);
    const int rowIndex = static_cast<int>(&row - geometry.rows.data());
    noteWidth(paragraph(line), rowIndex, row);
}

// The piece under x in row coordinates: the first or the last beyond the row's ends.
int RichView::pieceAtX(const Geometry& geometry, const Row& row, qreal x) const {
    qreal left = 0;
    for (int i = row.firstPiece; i < row.endPiece; ++i) {
        const Piece& p = geometry.pieces[static_cast<std::size_t>(i)];
        left += p.width >= 0 ? p.width : p.estimate;
        if (left > x)
            return i;
    }
    return row.endPiece - 1;
}

qreal RichView::pieceX(const Geometry& geometry, const Row& row, int piece) const {
    qreal x = 0;
    for (int i = row.firstPiece; i < piece; ++i) {
        const Piece& p = geometry.pieces[static_cast<std::size_t>(i)];
        x += p.width >= 0 ? p.width : p.estimate;
    }
    return x;
}

// The piece a text index falls in; an index between two pieces is the start of the later one.
int RichView::pieceAt(const Geometry& geometry, const Row& row, int index) const {
    const auto begin = geometry.pieces.begin() + row.firstPiece;
    const auto end = geometry.pieces.begin() + row.endPiece;
    const auto found =
        std::upper_bound(begin, end, index, [](int i, const Piece& p) { return i < p.end; });
    return static_cast<int>((found == end ? end - 1 : found) - geometry.pieces.begin());
}

int RichView::rowAt(const Geometry& geometry, qint64 index) const {
    const auto found = std::lower_bound(geometry.rows.begin(), geometry.rows.end(), index,
                                        [](const Row& row, qint64 i) { return row.end < i; });
    return static_cast<int>(
        std::min<std::ptrdiff_t>(found - geometry.rows.begin(), std::ssize(geometry.rows) - 1));
}

int RichView::lineHeight(qint64 line) const {
    return std::max(1, static_cast<int>(std::ceil(geometry(line).height)));
}

int RichView::rowCount(qint64 line) const {
    return static_cast<int>(geometry(line).rows.size());
}

int RichView::rowOf(TextPosition position) const {
    return rowAt(geometry(position.line), position.index);
}

int RichView::rowTop(qint64 line, int row) const {
    const Geometry& g = geometry(line);
    if (row < 0 || row >= std::ssize(g.rows))
        return 0;
    return static_cast<int>(std::floor(g.rows[static_cast<std::size_t>(row)].y));
}

int RichView::rowHeight(qint64 line, int row) const {
    const Geometry& g = geometry(line);
    if (row < 0 || row >= std::ssize(g.rows))
        return cell_.height();
    const Row& r = g.rows[static_cast<std::size_t>(row)];
    return std::max(1, static_cast<int>(std::ceil(r.ascent + r.descent)));
}

void RichView::paint(QImage& frame, const PaintRequest& request) const {
    const QRect clip = request.clip & frame.rect();
    if (clip.isEmpty())
        return;
    QPainter painter(&frame);
    painter.setClipRect(clip);
    painter.fillRect(clip, format_.background);
    QTextCharFormat selected;
    selected.setBackground(format_.highlight);
    selected.setForeground(format_.highlightedText);
    // Rows are laid out across the whole frame and half a screen beyond, whatever the clip, so
    // every part of the frame sees the same heights and a short scroll finds its text laid out.
    const qreal visibleRight = static_cast<qreal>(request.left) + 1.5 * frame.width();
    int y = 0;
    for (qint64 line = request.topLine; line < lineCount() && y <= clip.bottom(); ++line) {
        Geometry& g = geometry(line);
        const Paragraph& p = paragraph(line);
        for (std::size_t r = 0; r < g.rows.size(); ++r) {
            const qreal x = rowX(p, static_cast<int>(r), g.rows[r]);
            measureRange(line, g, g.rows[r], request.left - x, visibleRight - x);
        }
        const int height = lineHeight(line);
        if (y + height > clip.top()) {
            qint64 selectionFrom = 0;
            qint64 selectionTo = 0;
            bool pastEnd = false;
            if (request.showSelection && request.selectionStart < request.selectionEnd &&
                line >= request.selectionStart.line && line <= request.selectionEnd.line) {
                selectionFrom =
                    line == request.selectionStart.line ? request.selectionStart.index : 0;
                selectionTo = line == request.selectionEnd.line ? request.selectionEnd.index
                                                                : lineLength(line);
                pastEnd = line != request.selectionEnd.line;
            }
            for (std::size_t r = 0; r < g.rows.size(); ++r) {
                const Row& row = g.rows[r];
                const qreal rowTopY = y + row.y;
                if (rowTopY > clip.bottom() || rowTopY + row.ascent + row.descent < clip.top())
                    continue;
                const qreal x = rowX(p, static_cast<int>(r), row) - request.left;
                qreal pieceLeft = x;
                for (int i = row.firstPiece; i < row.endPiece; ++i) {
                    const Piece& piece = g.pieces[static_cast<std::size_t>(i)];
                    const qreal width = piece.width >= 0 ? piece.width : piece.estimate;
                    if (pieceLeft > clip.right())
                        break;
                    if (piece.width >= 0 && pieceLeft + width >= clip.left()) {
                        const QTextLayout& l = pieceLayout(line, g, row, i);
                        QList<QTextLayout::FormatRange> selections;
                        const qint64 from = std::max<qint64>(selectionFrom, piece.start);
                        const qint64 to = std::min<qint64>(selectionTo, piece.end);
                        if (to > from)
                            selections.append({static_cast<int>(from - piece.start),
                                               static_cast<int>(to - from), selected});
                        const qreal ascent = l.lineCount() > 0 ? l.lineAt(0).ascent() : 0;
                        l.draw(&painter, QPointF(pieceLeft, rowTopY + row.ascent - ascent),
                               selections, QRectF(clip));
                    }
                    pieceLeft += width;
                }
                // A selection that runs on past the paragraph marks one cell after its end.
                if (pastEnd && r + 1 == g.rows.size())
                    painter.fillRect(
                        QRectF(pieceLeft, rowTopY, cell_.width(), row.ascent + row.descent),
                        format_.highlight);
            }
        }
        y += height;
    }
}

qint64 RichView::xOf(TextPosition position) const {
    Geometry& g = geometry(position.line);
    const Paragraph& p = paragraph(position.line);
    const int rowIndex = rowAt(g, position.index);
    Row& row = g.rows[static_cast<std::size_t>(rowIndex)];
    const qreal x = rowX(p, rowIndex, row);
    if (row.endPiece == row.firstPiece)
        return static_cast<qint64>(std::round(x));
    const int index = static_cast<int>(std::clamp<qint64>(position.index, row.start, row.end));
    const int piece = pieceAt(g, row, index);
    const qreal left = pieceX(g, row, piece);
    measureRange(position.line, g, row, left, left);
    const QTextLayout& l = pieceLayout(position.line, g, row, piece);
    const int start = g.pieces[static_cast<std::size_t>(piece)].start;
    const qreal inPiece = l.lineCount() > 0 ? l.lineAt(0).cursorToX(index - start) : 0;
    return static_cast<qint64>(
        std::round(rowX(p, rowIndex, row) + pieceX(g, row, piece) + inPiece));
}

TextPosition RichView::positionAt(qint64 line, int row, qint64 x) const {
    line = std::clamp<qint64>(line, 0, lineCount() - 1);
    Geometry& g = geometry(line);
    const int rowIndex = std::clamp(row, 0, static_cast<int>(g.rows.size()) - 1);
    Row& r = g.rows[static_cast<std::size_t>(rowIndex)];
    if (r.endPiece == r.firstPiece)
        return {line, r.start};
    // Qt's layout holds x in fixed point: keep it within a line's width.
    const qreal inRow =
        std::min(static_cast<qreal>(x), unwrappedWidth) - rowX(paragraph(line), rowIndex, r);
    measureRange(line, g, r, inRow, inRow);
    const int piece = pieceAtX(g, r, inRow);
    measurePiece(line, g, r, piece);
    const qreal pieceLeft = pieceX(g, r, piece);
    const QTextLayout& l = pieceLayout(line, g, r, piece);
    const int start = g.pieces[static_cast<std::size_t>(piece)].start;
    const int inPiece = l.lineCount() > 0 ? l.lineAt(0).xToCursor(inRow - pieceLeft) : 0;
    return {line, start + inPiece};
}

qint64 RichView::nextIndex(qint64 line, qint64 index) const {
    Geometry& g = geometry(line);
    const qint64 length = lineLength(line);
    if (index >= length)
        return length;
    const Row& row = g.rows[static_cast<std::size_t>(rowAt(g, index))];
    if (index >= row.end)
        return index + 1; // over the line break
    const int piece = pieceAt(g, row, static_cast<int>(index));
    const int start = g.pieces[static_cast<std::size_t>(piece)].start;
    return start +
           pieceLayout(line, g, row, piece).nextCursorPosition(static_cast<int>(index) - start);
}

qint64 RichView::previousIndex(qint64 line, qint64 index) const {
    if (index <= 0)
        return 0;
    Geometry& g = geometry(line);
    index = std::min(index, lineLength(line));
    const Row& row = g.rows[static_cast<std::size_t>(rowAt(g, index))];
    if (index <= row.start)
        return index - 1; // over the line break before the row
    const int piece = pieceAt(g, row, static_cast<int>(index) - 1);
    const int start = g.pieces[static_cast<std::size_t>(piece)].start;
    return start +
           pieceLayout(line, g, row, piece).previousCursorPosition(static_cast<int>(index) - start);
}

QTextCharFormat RichView::formatAt(TextPosition position) const {
    const Paragraph& p = paragraph(position.line);
    const auto run =
        std::upper_bound(p.runs.begin(), p.runs.end(), position.index,
                         [](qint64 index, const Run& r) { return index < r.start + r.length; });
    if (run != p.runs.end() && position.index >= run->start)
        return formats_.charFormat(run->font, run->color);
    return formats_.defaultCharFormat();
}

QFont RichView::fontAt(TextPosition position) const {
    return formatAt(position).font();
}

QColor RichView::colorAt(TextPosition position) const {
    return formatAt(position).foreground().color();
}

} // namespace vcl
