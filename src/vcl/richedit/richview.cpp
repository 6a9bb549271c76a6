#include "richview.h"

#include "core/fontsize.h"
#include "core/tabstop.h"
#include "plainview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// Lines are never wrapped; a layout line only needs a width beyond any real paragraph's.
constexpr qreal unwrappedWidth = 1e7;
// Laid-out paragraphs kept at most; beyond that the cache starts afresh, so scrolling through a
// huge document does not keep a layout of every paragraph.
constexpr std::size_t layoutCacheLimit = 4096;
constexpr double twipsPerInch = 1440.0;
constexpr char16_t lineSeparator = 0x2028;

enum class CharClass { word, blank, other };

CharClass classOf(QChar c) {
    if (c == u' ' || c == u'\t')
        return CharClass::blank;
    return c.isLetterOrNumber() || c == u'_' ? CharClass::word : CharClass::other;
}

// UTF-16 units of valid UTF-8: one a character, two for those beyond the Basic Multilingual
// Plane (lead bytes from 0xF0).
int utf16Length(const std::string& utf8) {
    int units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

std::size_t RichView::FormatHash::operator()(const ostrevel::CharFormat& f) const {
    std::size_t h = f.fontFamily ? std::hash<std::string>{}(*f.fontFamily) : 0;
    auto mix = [&h](std::size_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(f.sizeHalfPoints ? static_cast<std::size_t>(*f.sizeHalfPoints) + 1 : 0);
    mix(f.color ? static_cast<std::size_t>(*f.color) + 1 : 0);
    mix((f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) |
        (f.strikeOut ? 8u : 0u));
    return h;
}

RichView::RichView(ostrevel::RichDocument&& document) {
    paragraphs_.reserve(document.paragraphs.size());
    offsets_.reserve(document.paragraphs.size());
    // Documents repeat a few formats over many runs: each run keeps the index of its format.
    std::unordered_map<ostrevel::CharFormat, int, FormatHash> formatIndex;
    auto intern = [&](ostrevel::CharFormat&& format) {
        const auto [at, added] = formatIndex.try_emplace(format, static_cast<int>(formats_.size()));
        if (added)
            formats_.push_back(std::move(format));
        return at->second;
    };
    qint64 offset = 0;
    std::string utf8;
    for (ostrevel::Paragraph& source : document.paragraphs) {
        Paragraph paragraph;
        paragraph.alignment = source.alignment;
        paragraph.leftIndentTwips = source.leftIndentTwips;
        paragraph.rightIndentTwips = source.rightIndentTwips;
        paragraph.firstLineIndentTwips = source.firstLineIndentTwips;
        // One conversion a paragraph; each run's place counted in UTF-16 units from its bytes.
        utf8.clear();
        int position = 0;
        for (ostrevel::TextRun& run : source.runs) {
            if (run.text.empty())
                continue;
            const int length = utf16Length(run.text);
            paragraph.runs.push_back({position, length, intern(std::move(run.format))});
            position += length;
            utf8 += run.text;
        }
        paragraph.text = QString::fromUtf8(utf8);
        if (paragraph.text.size() != position) {
            // Bytes that are not UTF-8 convert to fewer or more units: place the runs by
            // converting each on its own.
            paragraph.text.clear();
            std::size_t next = 0;
            for (const ostrevel::TextRun& run : source.runs) {
                if (run.text.empty())
                    continue;
                Run& placed = paragraph.runs[next++];
                const QString text = QString::fromStdString(run.text);
                placed.start = static_cast<int>(paragraph.text.size());
                placed.length = static_cast<int>(text.size());
                paragraph.text += text;
            }
        }
        // The document's copy of the paragraph goes as soon as the view has its own.
        source.runs = {};
        offsets_.push_back(offset);
        offset += paragraph.text.size() + 1;
        paragraphs_.push_back(std::move(paragraph));
    }
    if (formats_.empty())
        formats_.emplace_back();
    // A document always has a line for the caret to stand in.
    if (paragraphs_.empty()) {
        paragraphs_.emplace_back();
        offsets_.push_back(0);
    }
}

void RichView::setFormat(const ViewFormat& format) {
    format_ = format;
    cell_ = PlainView::cellOf(format.font);
    charFormats_.clear();
    charFormats_.reserve(formats_.size());
    for (const ostrevel::CharFormat& f : formats_)
        charFormats_.push_back(charFormat(f));
    layouts_.clear();
    widest_ = 0;
}

void RichView::setAlignWidth(int width) {
    if (width == alignWidth_)
        return;
    alignWidth_ = width;
    for (auto& [line, layout] : layouts_)
        placeLines(paragraphs_[static_cast<std::size_t>(line)], *layout);
}

double RichView::twipsToPixels(int twips) const {
    return twips * format_.dpi / twipsPerInch;
}

QTextCharFormat RichView::charFormat(const ostrevel::CharFormat& format) const {
    QFont font = format_.font;
    if (format.fontFamily)
        font.setFamily(QString::fromStdString(*format.fontFamily));
    if (format.sizeHalfPoints)
        font.setPixelSize(
            std::max(1, ostrevel::pixelHeight(*format.sizeHalfPoints / 2.0, format_.dpi)));
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    font.setStrikeOut(format.strikeOut);
    QTextCharFormat result;
    result.setFont(font, QTextCharFormat::FontPropertiesAll);
    result.setForeground(format.color ? QColor::fromRgb(static_cast<QRgb>(*format.color))
                                      : format_.text);
    return result;
}

// Positions the lines of a laid-out paragraph: indents, and the alignment within the viewport
// (without wrapping, a centred or right-aligned line is placed against the view's width).
void RichView::placeLines(const Paragraph& paragraph, QTextLayout& layout) const {
    const double left = twipsToPixels(paragraph.leftIndentTwips);
    const double right = twipsToPixels(paragraph.rightIndentTwips);
    const double first = twipsToPixels(paragraph.firstLineIndentTwips);
    double factor = 0;
    if (paragraph.alignment == ostrevel::Alignment::center)
        factor = 0.5;
    else if (paragraph.alignment == ostrevel::Alignment::right)
        factor = 1;
    qreal y = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        const double start = std::max(0.0, left + (i == 0 ? first : 0.0));
        const double room = alignWidth_ - right - start - line.naturalTextWidth();
        line.setPosition(QPointF(std::round(start + std::max(0.0, room * factor)), y));
        y += line.height();
        widest_ = std::max<qint64>(
            widest_, static_cast<qint64>(std::ceil(start + line.naturalTextWidth() + right)));
    }
}

const QTextLayout& RichView::layout(qint64 line) const {
    line = std::clamp<qint64>(line, 0, lineCount() - 1);
    if (const auto found = layouts_.find(line); found != layouts_.end())
        return *found->second;
    if (layouts_.size() >= layoutCacheLimit)
        layouts_.clear();
    const Paragraph& paragraph = paragraphs_[static_cast<std::size_t>(line)];
    auto layout = std::make_unique<QTextLayout>(paragraph.text, format_.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(ostrevel::kTabColumns * cell_.width());
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(static_cast<qsizetype>(paragraph.runs.size()));
    for (const Run& run : paragraph.runs)
        ranges.append({run.start, run.length, charFormats_[static_cast<std::size_t>(run.format)]});
    layout->setFormats(ranges);
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine())
        row.setLineWidth(unwrappedWidth);
    layout->endLayout();
    placeLines(paragraph, *layout);
    return *layouts_.emplace(line, std::move(layout)).first->second;
}

qint64 RichView::lineLength(qint64 line) const {
    if (line < 0 || line >= lineCount())
        return 0;
    return paragraphs_[static_cast<std::size_t>(line)].text.size();
}

int RichView::lineHeight(qint64 line) const {
    const QTextLayout& l = layout(line);
    if (l.lineCount() == 0)
        return cell_.height();
    const QTextLine last = l.lineAt(l.lineCount() - 1);
    return std::max(1, static_cast<int>(std::ceil(last.y() + last.height())));
}

int RichView::rowCount(qint64 line) const {
    return std::max(1, layout(line).lineCount());
}

int RichView::rowOf(TextPosition position) const {
    const QTextLayout& l = layout(position.line);
    const QTextLine row = l.lineForTextPosition(static_cast<int>(position.index));
    return row.isValid() ? row.lineNumber() : std::max(0, l.lineCount() - 1);
}

int RichView::rowTop(qint64 line, int row) const {
    const QTextLayout& l = layout(line);
    if (row < 0 || row >= l.lineCount())
        return 0;
    return static_cast<int>(std::floor(l.lineAt(row).y()));
}

int RichView::rowHeight(qint64 line, int row) const {
    const QTextLayout& l = layout(line);
    if (row < 0 || row >= l.lineCount())
        return cell_.height();
    return std::max(1, static_cast<int>(std::ceil(l.lineAt(row).height())));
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
    int y = 0;
    for (qint64 line = request.topLine; line < lineCount() && y <= clip.bottom(); ++line) {
        const int height = lineHeight(line);
        if (y + height > clip.top()) {
            const QTextLayout& l = layout(line);
            QList<QTextLayout::FormatRange> selections;
            bool pastEnd = false;
            if (request.showSelection && request.selectionStart < request.selectionEnd &&
                line >= request.selectionStart.line && line <= request.selectionEnd.line) {
                const qint64 start =
                    line == request.selectionStart.line ? request.selectionStart.index : 0;
                const qint64 end = line == request.selectionEnd.line ? request.selectionEnd.index
                                                                     : lineLength(line);
                pastEnd = line != request.selectionEnd.line;
                if (end > start)
                    selections.append(
                        {static_cast<int>(start), static_cast<int>(end - start), selected});
            }
            const QPointF origin(static_cast<qreal>(-request.left), y);
            l.draw(&painter, origin, selections, QRectF(clip));
            if (pastEnd && l.lineCount() > 0) {
                // A selection that runs on past the paragraph marks one cell after its end.
                const QTextLine last = l.lineAt(l.lineCount() - 1);
                painter.fillRect(QRectF(origin.x() + last.x() + last.naturalTextWidth(),
                                        origin.y() + last.y(), cell_.width(), last.height()),
                                 format_.highlight);
            }
        }
        y += height;
    }
}

qint64 RichView::xOf(TextPosition position) const {
    const QTextLayout& l = layout(position.line);
    const QTextLine row = l.lineForTextPosition(static_cast<int>(position.index));
    if (!row.isValid())
        return 0;
    return static_cast<qint64>(std::round(row.cursorToX(static_cast<int>(position.index))));
}

TextPosition RichView::positionAt(qint64 line, int row, qint64 x) const {
    line = std::clamp<qint64>(line, 0, lineCount() - 1);
    const QTextLayout& l = layout(line);
    if (l.lineCount() == 0)
        return {line, 0};
    const QTextLine target = l.lineAt(std::clamp(row, 0, l.lineCount() - 1));
    // Qt's layout holds x in fixed point: keep it within a line's width.
    return {line, target.xToCursor(std::min(static_cast<qreal>(x), unwrappedWidth))};
}

qint64 RichView::nextIndex(qint64 line, qint64 index) const {
    return layout(line).nextCursorPosition(static_cast<int>(index));
}

qint64 RichView::previousIndex(qint64 line, qint64 index) const {
    return layout(line).previousCursorPosition(static_cast<int>(index));
}

bool RichView::isBlank(TextPosition position) const {
    const QString& text =
        paragraphs_[static_cast<std::size_t>(std::clamp<qint64>(position.line, 0, lineCount() - 1))]
            .text;
    return position.index >= 0 && position.index < text.size() &&
           classOf(text[position.index]) == CharClass::blank;
}

std::pair<qint64, qint64> RichView::wordAt(TextPosition position) const {
    const QString& text =
        paragraphs_[static_cast<std::size_t>(std::clamp<qint64>(position.line, 0, lineCount() - 1))]
            .text;
    const qint64 length = text.size();
    if (length == 0)
        return {0, 0};
    const qint64 at = std::clamp<qint64>(position.index, 0, length - 1);
    const CharClass kind = classOf(text[at]);
    if (kind == CharClass::other)
        return {at, at + 1};
    qint64 start = at;
    qint64 end = at + 1;
    while (start > 0 && classOf(text[start - 1]) == kind)
        --start;
    while (end < length && classOf(text[end]) == kind)
        ++end;
    return {start, end};
}

QTextCharFormat RichView::formatAt(TextPosition position) const {
    const Paragraph& paragraph = paragraphs_[static_cast<std::size_t>(
        std::clamp<qint64>(position.line, 0, lineCount() - 1))];
    for (const Run& run : paragraph.runs)
        if (position.index >= run.start && position.index < run.start + run.length)
            return charFormats_[static_cast<std::size_t>(run.format)];
    return charFormat({});
}

QFont RichView::fontAt(TextPosition position) const {
    return formatAt(position).font();
}

QColor RichView::colorAt(TextPosition position) const {
    return formatAt(position).foreground().color();
}

QString RichView::text(TextPosition from, TextPosition to) const {
    QString result;
    if (!(from < to))
        return result;
    for (qint64 line = std::max<qint64>(from.line, 0); line <= to.line && line < lineCount();
         ++line) {
        const QString& text = paragraphs_[static_cast<std::size_t>(line)].text;
        const qint64 begin = line == from.line ? std::min<qint64>(from.index, text.size()) : 0;
        const qint64 end = line == to.line ? std::min<qint64>(to.index, text.size()) : text.size();
        QString part = text.mid(begin, end - begin);
        part.replace(QChar(lineSeparator), QChar(u'\n'));
        result += part;
        if (line != to.line)
            result += u'\n';
    }
    return result;
}

qint64 RichView::lineOffset(qint64 line) const {
    return offsets_[static_cast<std::size_t>(std::clamp<qint64>(line, 0, lineCount() - 1))];
}

qint64 RichView::lineOfOffset(qint64 offset) const {
    const auto after = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    return std::max<qint64>(0, (after - offsets_.begin()) - 1);
}

qint64 RichView::characterCount() const {
    return offsets_.back() + paragraphs_.back().text.size();
}

QString RichView::offsetText(qint64 start, qint64 end) const {
    start = std::clamp<qint64>(start, 0, characterCount());
    end = std::clamp<qint64>(end, start, characterCount());
    const qint64 first = lineOfOffset(start);
    const qint64 last = lineOfOffset(end);
    return text({first, start - lineOffset(first)}, {last, end - lineOffset(last)});
}

} // namespace vcl
