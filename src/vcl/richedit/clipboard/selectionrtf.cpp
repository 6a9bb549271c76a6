#include "vcl/richedit/clipboard/selectionrtf.h"

#include "core/rtfwriter.h"
#include "vcl/richedit/rich/richparagraphs.h"
#include "vcl/richedit/rich/runformats.h"

#include <algorithm>
#include <string>

namespace vcl {

namespace {

// A paragraph longer than this many characters is written in pieces of it, each made, written
// and let go before the next, so no copy of a long paragraph is held beside its RTF and a copy
// no longer wanted stops soon.
constexpr int kPieceCharacters = 1 << 20;

// Part of a paragraph as the reader's paragraph: its text from `begin` to `end` in its runs,
// and where it is a whole table row, the row.
ostrevel::Paragraph paragraphOf(const RichParagraphs& paragraphs, const RunFormats& formats,
                                const RichParagraph& p, int begin, int end) {
    ostrevel::Paragraph paragraph;
    static_cast<ostrevel::ParagraphFormat&>(paragraph) = p;
    // Pictures are runs of their own.
    auto picture =
        std::lower_bound(p.pictures.begin(), p.pictures.end(), begin,
                         [](const RichPicture& placed, int index) { return placed.index < index; });
    for (auto run = runAt(p, begin); run != p.runs.end() && run->start < end; ++run) {
        ostrevel::CharFormat format = formats.documentFormat(run->font);
        if (run->color != kNoColor)
            format.color = run->color;
        const auto add = [&](int from, int to, std::shared_ptr<const ostrevel::Picture> shown) {
            if (to > from)
                paragraph.runs.push_back(
                    {p.text.mid(from, to - from).toUtf8().toStdString(), format, std::move(shown)});
        };
        int at = std::max(run->start, begin);
        const int to = std::min(run->start + run->length, end);
        for (; picture != p.pictures.end() && picture->index < to; ++picture) {
            add(at, picture->index, nullptr);
            add(picture->index, picture->index + 1, paragraphs.picture(picture->picture));
            at = picture->index + 1;
        }
        add(at, to, nullptr);
    }
    if (p.cells.empty() || begin > 0 || end < p.text.size())
        return paragraph;
    auto row = std::make_unique<ostrevel::TableRow>();
    row->leftTwips = p.cells.front().leftTwips;
    row->gapTwips = p.row.gapTwips;
    row->heightTwips = p.row.heightTwips;
    int units = 0;
    std::size_t bytes = 0;
    for (const RichCell& cell : p.cells) {
        bytes += static_cast<std::size_t>(p.text.mid(units, cell.end - units).toUtf8().size());
        units = cell.end;
        const CellLook& look = paragraphs.look(cell.look);
        ostrevel::TableCell written;
        written.textEnd = bytes;
        written.rightTwips = cell.rightTwips;
        written.alignment = look.alignment;
        written.verticalAlignment = look.verticalAlignment;
        written.left = look.left;
        written.top = look.top;
        written.right = look.right;
        written.bottom = look.bottom;
        if (look.shading != kNoColor)
            written.shading = look.shading;
        row->cells.push_back(written);
    }
    paragraph.table = std::move(row);
    return paragraph;
}

} // namespace

QByteArray selectionRtf(const RichParagraphs& paragraphs, const RunFormats& formats,
                        TextPosition from, TextPosition to, std::stop_token stop) {
    if (!(from < to))
        return {};
    // Each paragraph of the selection, a table row whole, a long paragraph a piece at a time;
    // false once stopped.
    const auto forEach = [&](auto use) {
        for (qint64 line = std::max<qint64>(from.line, 0);
             line <= to.line && line < paragraphs.count(); ++line) {
            const RichParagraph p = paragraphs.at(line);
            const auto length = static_cast<int>(p.text.size());
            const int begin =
                line == from.line ? static_cast<int>(std::min<qint64>(from.index, length)) : 0;
            const int end =
                line == to.line ? static_cast<int>(std::min<qint64>(to.index, length)) : length;
            for (int at = begin; at < end || at == begin;) {
                if (stop.stop_requested())
                    return false;
                int next = p.cells.empty() ? std::min(end, at + kPieceCharacters) : end;
                // A piece never ends between the two halves of a character.
                if (next < end && next > at + 1 && p.text[next].isLowSurrogate())
                    --next;
                ostrevel::Paragraph paragraph = paragraphOf(paragraphs, formats, p, at, next);
                paragraph.continues = next < end;
                use(paragraph);
                if (next == at)
                    break;
                at = next;
            }
        }
        return true;
    };
    ostrevel::RtfWriter writer;
    if (!forEach([&](const ostrevel::Paragraph& paragraph) { writer.note(paragraph); }))
        return {};
    std::string out;
    writer.begin(out);
    if (!forEach([&](const ostrevel::Paragraph& paragraph) { writer.write(paragraph, out); }))
        return {};
    writer.end(out);
    return QByteArray::fromStdString(out);
}

} // namespace vcl
