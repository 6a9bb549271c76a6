// The plain view's text read back: copies as text, as UTF-8 and as the document's own bytes,
// and the flat offsets.
#include "core/cp437.h"
#include "core/utf8.h"
#include "vcl/richedit/plain/plainview.h"

#include <QString>
#include <algorithm>
#include <array>

namespace vcl {

namespace {

// What copies as text for every byte: the glyph shown, but a tab stays a tab.
using CopiedGlyphs = std::array<char16_t, 256>;
const CopiedGlyphs& copiedGlyphs() {
    static const CopiedGlyphs table = [] {
        CopiedGlyphs t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] =
                static_cast<char16_t>(ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(b)));
        t['\t'] = u'\t';
        return t;
    }();
    return table;
}

// The same glyphs in UTF-8: at most three bytes each, the count in the last byte. In a UTF-8
// text, the bytes below 0x80 are the characters they copy as, and the rest copy as they are.
using CopiedGlyphsUtf8 = std::array<std::array<char, 4>, 256>;
const CopiedGlyphsUtf8& copiedGlyphsUtf8() {
    static const CopiedGlyphsUtf8 table = [] {
        CopiedGlyphsUtf8 t{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 =
                QString(QChar(copiedGlyphs()[static_cast<std::size_t>(b)])).toUtf8();
            auto& entry = t[static_cast<std::size_t>(b)];
            std::copy(utf8.begin(), utf8.end(), entry.begin());
            entry[3] = static_cast<char>(utf8.size());
        }
        return t;
    }();
    return table;
}

} // namespace

template <typename OnByte, typename OnLineEnd>
void PlainView::forEachCopied(TextPosition from, TextPosition to, OnByte onByte,
                              OnLineEnd onLineEnd) const {
    // Every line end, CR LF included, copies as one line end.
    const std::string_view bytes = text_->bytes();
    const auto first = static_cast<std::size_t>(byteOffset(from));
    const auto last = static_cast<std::size_t>(byteOffset(to));
    for (std::size_t i = first; i < last; ++i) {
        const char byte = bytes[i];
        if (byte == '\r' || byte == '\n') {
            onLineEnd();
            if (byte == '\r' && i + 1 < last && bytes[i + 1] == '\n')
                ++i;
        } else {
            onByte(static_cast<std::uint8_t>(byte));
        }
    }
}

QString PlainView::text(TextPosition from, TextPosition to) const {
    if (!(from < to))
        return {};
    if (unicode())
        return QString::fromUtf8(utf8Text(from, to));
    // A byte copies as one unit, so the text is never longer than the bytes.
    const CopiedGlyphs& glyphs = copiedGlyphs();
    QString result(byteOffset(to) - byteOffset(from), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(result.data());
    const char16_t* begin = out;
    forEachCopied(
        from, to, [&](std::uint8_t byte) { *out++ = glyphs[byte]; }, [&] { *out++ = u'\n'; });
    result.truncate(out - begin);
    return result;
}

QByteArray PlainView::utf8Text(TextPosition from, TextPosition to) const {
    if (!(from < to))
        return {};
    // Made straight from the bytes, so a copy of a gigabyte is encoded once, not twice.
    const CopiedGlyphsUtf8& glyphs = copiedGlyphsUtf8();
    const bool asItIs = unicode();
    auto sizeOf = [&](std::uint8_t byte) {
        return asItIs && byte >= 0x80 ? 1 : glyphs[byte][3];
    };
    qsizetype size = 0;
    forEachCopied(
        from, to, [&](std::uint8_t byte) { size += sizeOf(byte); }, [&] { ++size; });
    QByteArray result(size, Qt::Uninitialized);
    char* out = result.data();
    forEachCopied(
        from, to,
        [&](std::uint8_t byte) {
            if (asItIs && byte >= 0x80) {
                *out++ = static_cast<char>(byte);
                return;
            }
            const auto& glyph = glyphs[byte];
            out = std::copy_n(glyph.data(), glyph[3], out);
        },
        [&] { *out++ = '\n'; });
    return result;
}

QByteArray PlainView::nativeBytes(TextPosition from, TextPosition to) const {
    if (!(from < to) || unicode())
        return {};
    const std::string_view bytes = text_->bytes();
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 first = std::clamp<qint64>(byteOffset(from), 0, size);
    const qint64 last = std::clamp<qint64>(byteOffset(to), first, size);
    return QByteArray(bytes.data() + first, last - first);
}

qint64 PlainView::byteOffset(TextPosition position) const {
    return static_cast<qint64>(text_->lineStart(
               static_cast<std::size_t>(std::clamp<qint64>(position.line, 0, lineCount() - 1)))) +
           position.index;
}

qint64 PlainView::offsetOf(TextPosition position) const {
    const qint64 line = std::clamp<qint64>(position.line, 0, lineCount() - 1);
    return static_cast<qint64>(text_->lineUnits(static_cast<std::size_t>(line))) +
           (unicode() ? unitsOf({line, position.index}) : position.index);
}

qint64 PlainView::byteOfOffset(qint64 offset) const {
    offset = std::clamp<qint64>(offset, 0, characterCount());
    const std::size_t line = text_->lineOfUnit(static_cast<std::uint64_t>(offset));
    const auto start = static_cast<qint64>(text_->lineStart(line));
    const qint64 within = offset - static_cast<qint64>(text_->lineUnits(line));
    if (!unicode() || !walked(static_cast<qint64>(line)))
        return start + within;
    // The cell that holds the offset, then its characters one by one: a screen reader counts
    // marks as characters of their own.
    ostrevel::CellWalker walker =
        walkFrom(static_cast<qint64>(line), ostrevel::PlainText::Measure::units, within);
    while (!walker.atEnd() && static_cast<qint64>(walker.place().units + walker.units()) <= within)
        walker.next();
    const std::string_view bytes = text_->line(line);
    auto index = static_cast<qint64>(walker.place().index);
    auto units = static_cast<qint64>(walker.place().units);
    if (walker.atEnd()) // in the line's end, a unit a byte
        return start + index + (within - units);
    while (index < static_cast<qint64>(walker.end())) {
        const int next = ostrevel::utf8::utf16UnitsOf(bytes[static_cast<std::size_t>(index)]);
        if (units + next > within)
            break;
        units += next;
        index += ostrevel::utf8::lengthOf(bytes[static_cast<std::size_t>(index)]);
    }
    return start + index;
}

TextPosition PlainView::positionOfOffset(qint64 offset) const {
    const qint64 byte = byteOfOffset(offset);
    const auto line = static_cast<qint64>(text_->lineOf(static_cast<std::uint64_t>(byte)));
    return nearestPosition(
        {line, byte - static_cast<qint64>(text_->lineStart(static_cast<std::size_t>(line)))});
}

qint64 PlainView::characterCount() const {
    return static_cast<qint64>(text_->unitCount());
}

QString PlainView::offsetText(qint64 start, qint64 end) const {
    if (unicode()) {
        // The bytes between the two offsets, line ends as their own characters.
        const qint64 first = byteOfOffset(start);
        const qint64 last = std::max(first, byteOfOffset(end));
        const std::string_view bytes = text_->bytes().substr(
            static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
        const CopiedGlyphsUtf8& glyphs = copiedGlyphsUtf8();
        QByteArray utf8;
        utf8.reserve(static_cast<qsizetype>(bytes.size()));
        for (const char c : bytes) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (byte >= 0x80 || c == '\r' || c == '\n')
                utf8.append(c);
            else
                utf8.append(glyphs[byte].data(), glyphs[byte][3]);
        }
        return QString::fromUtf8(utf8);
    }
    const std::string_view bytes = text_->bytes();
    start = std::clamp<qint64>(start, 0, static_cast<qint64>(bytes.size()));
    end = std::clamp<qint64>(end, start, static_cast<qint64>(bytes.size()));
    const CopiedGlyphs& glyphs = copiedGlyphs();
    QString result(end - start, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(result.data());
    // One character an offset: line ends stay as their own bytes.
    for (qint64 i = start; i < end; ++i) {
        const char byte = bytes[static_cast<std::size_t>(i)];
        *out++ = byte == '\r' || byte == '\n' ? static_cast<char16_t>(byte)
                                              : glyphs[static_cast<std::uint8_t>(byte)];
    }
    return result;
}

} // namespace vcl
