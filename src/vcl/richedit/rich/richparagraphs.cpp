#include "vcl/richedit/rich/richparagraphs.h"

#include "core/utf8.h"
#include "vcl/richedit/input/wordclass.h"
#include "vcl/richedit/rich/runformats.h"

#include <algorithm>
#include <string>

namespace vcl {

namespace {

// Looks are found among the first so many: a document of more distinct looks than that has
// some twice, which costs only memory, never a search of them all.
constexpr std::ptrdiff_t kLooksSearched = 256;

} // namespace

RichParagraphs::RichParagraphs() {
    store_.append({}, {}, {});
    offsets_.push_back(0);
}

void RichParagraphs::append(std::vector<ostrevel::Paragraph>&& paragraphs, RunFormats& formats) {
    if (paragraphs.empty())
        return;
    if (!hasText_) {
        // The empty line that stood in for the document gives way to its first paragraph.
        hasText_ = true;
        store_.clear();
        offsets_.clear();
    }
    std::string utf8;
    std::vector<RichRun> runs;
    for (ostrevel::Paragraph& source : paragraphs) {
        const int units = takeRuns(source, formats, utf8, runs);
        QString text = QString::fromUtf8(utf8);
        if (text.size() != units)
            text = placeRunsApart(source, runs);
        // The reader's copy of the paragraph goes as soon as the view has its own.
        source.runs = {};
        // Cells are placed only where the text is what the runs say; else the row is text.
        storeParagraph(source, text, runs, utf8, source.table && text.size() == units);
        cells_.clear();
        pictures_.clear();
        lastContinues_ = source.continues;
    }
}

int RichParagraphs::takeRuns(ostrevel::Paragraph& source, RunFormats& formats, std::string& utf8,
                             std::vector<RichRun>& runs) {
    // One conversion a paragraph; each run's place counted in UTF-16 units from its bytes.
    utf8.clear();
    runs.clear();
    int position = 0;
    for (ostrevel::TextRun& run : source.runs) {
        if (run.text.empty())
            continue;
        const auto length = static_cast<int>(ostrevel::utf8::utf16Length(run.text));
        if (run.picture) {
            pictures_.push_back({position, static_cast<int>(documentPictures_.size()),
                                 run.picture->widthTwips, run.picture->heightTwips});
            documentPictures_.push_back(std::move(run.picture));
        }
        const std::uint32_t color = run.format.color.value_or(kNoColor);
        runs.push_back({position, length, formats.intern(std::move(run.format)), color});
        position += length;
        utf8 += run.text;
    }
    return position;
}

QString RichParagraphs::placeRunsApart(const ostrevel::Paragraph& source,
                                       std::vector<RichRun>& runs) {
    // Bytes that are not UTF-8 convert to fewer or more units: the runs are placed by
    // converting each on its own. Pictures are placed only in the reader's text.
    QString text;
    pictures_.clear();
    std::size_t next = 0;
    for (const ostrevel::TextRun& run : source.runs) {
        if (run.text.empty())
            continue;
        RichRun& placed = runs[next++];
        const QString part = QString::fromStdString(run.text);
        placed.start = static_cast<int>(text.size());
        placed.length = static_cast<int>(part.size());
        text += part;
    }
    return text;
}

void RichParagraphs::storeParagraph(const ostrevel::Paragraph& source, const QString& text,
                                    std::vector<RichRun>& runs, const std::string& utf8,
                                    bool placeCells) {
    if (lastContinues_) {
        const RichParagraph last = store_[store_.size() - 1];
        if (placeCells)
            convertCells(*source.table, utf8, static_cast<int>(last.text.size()),
                         last.cells.empty() ? source.table->leftTwips
                                            : last.cells.back().rightTwips);
        extendLast(text, runs, source);
        return;
    }
    if (placeCells)
        convertCells(*source.table, utf8, 0, source.table->leftTwips);
    const qint64 offset =
        offsets_.empty() ? 0 : offsets_.back() + store_[store_.size() - 1].text.size() + 1;
    store_.append(text, runs, source, cells_, rowOf(source), pictures_);
    offsets_.push_back(offset);
}

void RichParagraphs::extendLast(const QString& text, std::vector<RichRun>& runs,
                                const ostrevel::Paragraph& source) {
    const RichParagraph last = store_[store_.size() - 1];
    const int length = static_cast<int>(last.text.size());
    for (RichRun& run : runs)
        run.start += length;
    for (RichPicture& picture : pictures_)
        picture.index += length;
    // A run cut where the reader handed the paragraph's front out goes on as one run.
    const bool joinRun = !runs.empty() && !last.runs.empty() &&
                         last.runs.back().font == runs.front().font &&
                         last.runs.back().color == runs.front().color;
    store_.extendLast(text, runs, joinRun, source, cells_, rowOf(source), pictures_);
}

RichRow RichParagraphs::rowOf(const ostrevel::Paragraph& source) {
    return source.table ? RichRow{source.table->gapTwips, source.table->heightTwips} : RichRow{};
}

void RichParagraphs::convertCells(const ostrevel::TableRow& row, const std::string& utf8,
                                  int offset, std::int16_t left) {
    // Byte ends to UTF-16 places, in one walk: the cells end in order.
    std::size_t byte = 0;
    int units = 0;
    int start = offset;
    for (const ostrevel::TableCell& cell : row.cells) {
        const std::size_t end = std::min(cell.textEnd, utf8.size());
        for (; byte < end; ++byte) {
            const auto c = static_cast<unsigned char>(utf8[byte]);
            if ((c & 0xC0) != 0x80)
                units += c >= 0xF0 ? 2 : 1;
        }
        const int cellEnd = std::max(start, offset + units);
        cells_.push_back({start, cellEnd, left, cell.rightTwips, lookOf(cell)});
        left = cell.rightTwips;
        start = cellEnd + 1; // after the tab between cells
    }
}

int RichParagraphs::lookOf(const ostrevel::TableCell& cell) {
    CellLook look{cell.alignment, cell.verticalAlignment,         cell.left, cell.top, cell.right,
                  cell.bottom,    cell.shading.value_or(kNoColor)};
    // Tables repeat a few looks over all their cells: the last one is tried first.
    if (!looks_.empty() && looks_.back() == look)
        return static_cast<int>(looks_.size()) - 1;
    const auto found = std::find(looks_.begin(), looks_.end(), look);
    if (found != looks_.end() && found - looks_.begin() < kLooksSearched)
        return static_cast<int>(found - looks_.begin());
    looks_.push_back(look);
    return static_cast<int>(looks_.size()) - 1;
}

RichParagraph RichParagraphs::at(qint64 line) const {
    return store_[static_cast<std::size_t>(std::clamp<qint64>(line, 0, count() - 1))];
}

qint64 RichParagraphs::length(qint64 line) const {
    if (line < 0 || line >= count())
        return 0;
    return store_[static_cast<std::size_t>(line)].text.size();
}

bool RichParagraphs::isBlank(TextPosition position) const {
    const QStringView text = at(position.line).text;
    return position.index >= 0 && position.index < text.size() &&
           classOf(text[position.index].unicode()) == CharClass::blank;
}

std::pair<qint64, qint64> RichParagraphs::wordAt(TextPosition position) const {
    const QStringView text = at(position.line).text;
    const qint64 length = text.size();
    // A character beyond the Basic Multilingual Plane is its two units together.
    auto paired = [text, length](qint64 high) {
        return high + 1 < length && text[high].isHighSurrogate() && text[high + 1].isLowSurrogate();
    };
    return wordAround(
        position.index, length, [paired](qint64 i) { return i > 0 && paired(i - 1) ? i - 1 : i; },
        [paired](qint64 i) { return paired(i) ? i + 2 : i + 1; },
        [text, paired](qint64 i) {
            return classOf(paired(i) ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                     : text[i].unicode());
        });
}

template <typename Out>
void RichParagraphs::forEachPart(TextPosition from, TextPosition to, bool objects, Out out) const {
    for (qint64 line = std::max<qint64>(from.line, 0); line <= to.line && line < count(); ++line) {
        const QStringView text = store_[static_cast<std::size_t>(line)].text;
        const qint64 begin = line == from.line ? std::min<qint64>(from.index, text.size()) : 0;
        const qint64 end = line == to.line ? std::min<qint64>(to.index, text.size()) : text.size();
        // A line break inside a paragraph copies as a line end, as a paragraph's end does.
        for (QStringView rest = text.mid(begin, end - begin); !rest.isEmpty();) {
            const qsizetype lineBreak = rest.indexOf(QChar(ostrevel::kLineSeparator));
            QStringView part = rest.first(lineBreak < 0 ? rest.size() : lineBreak);
            // Pictures are no text: a copy leaves them out, as word processors' text does.
            for (qsizetype object;
                 !objects && (object = part.indexOf(QChar(ostrevel::kObjectReplacement))) >= 0;) {
                out(part.first(object), false);
                part = part.sliced(object + 1);
            }
            out(part, lineBreak >= 0);
            rest = lineBreak < 0 ? QStringView() : rest.sliced(lineBreak + 1);
        }
        if (line != to.line)
            out(QStringView(), true);
    }
}

QString RichParagraphs::text(TextPosition from, TextPosition to, bool objects) const {
    QString result;
    if (!(from < to))
        return result;
    qsizetype size = 0;
    forEachPart(from, to, objects,
                [&](QStringView part, bool lineEnd) { size += part.size() + lineEnd; });
    result.reserve(size);
    forEachPart(from, to, objects, [&](QStringView part, bool lineEnd) {
        result += part;
        if (lineEnd)
            result += u'\n';
    });
    return result;
}

QByteArray RichParagraphs::utf8Text(TextPosition from, TextPosition to) const {
    // Made paragraph by paragraph, so a paste of a huge selection holds one encoded copy.
    QByteArray result;
    if (!(from < to))
        return result;
    forEachPart(from, to, false, [&](QStringView part, bool lineEnd) {
        result += part.toUtf8();
        if (lineEnd)
            result += '\n';
    });
    return result;
}

DocumentContent RichParagraphs::takeContent() {
    struct Owner {
        ParagraphStore store;
        std::vector<qint64> offsets;
    };
    auto owner = std::make_shared<Owner>(Owner{std::move(store_), std::move(offsets_)});
    DocumentContent content;
    content.blocks = owner->store.largeBlocks();
    content.owner = std::move(owner);
    *this = RichParagraphs();
    return content;
}

qint64 RichParagraphs::lineOffset(qint64 line) const {
    return offsets_[static_cast<std::size_t>(std::clamp<qint64>(line, 0, count() - 1))];
}

qint64 RichParagraphs::lineOfOffset(qint64 offset) const {
    const auto after = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    return std::max<qint64>(0, (after - offsets_.begin()) - 1);
}

qint64 RichParagraphs::characterCount() const {
    return offsets_.back() + store_[store_.size() - 1].text.size();
}

QString RichParagraphs::offsetText(qint64 start, qint64 end) const {
    start = std::clamp<qint64>(start, 0, characterCount());
    end = std::clamp<qint64>(end, start, characterCount());
    const qint64 first = lineOfOffset(start);
    const qint64 last = lineOfOffset(end);
    return text({first, start - lineOffset(first)}, {last, end - lineOffset(last)}, true);
}

} // namespace vcl
