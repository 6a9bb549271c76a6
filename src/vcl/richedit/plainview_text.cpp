// The plain view's text read back: copies as text, as UTF-8 and as the document's own bytes,
// and the flat offsets.
#include "core/cp437.h"
#include "plainview.h"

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

// The same glyphs in UTF-8: at most three bytes each, the count in the last byte.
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
    const auto first = static_cast<std::size_t>(lineOffset(from.line) + from.index);
    const auto last = static_cast<std::size_t>(lineOffset(to.line) + to.index);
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
    // A byte copies as one unit, so the text is never longer than the bytes.
    const CopiedGlyphs& glyphs = copiedGlyphs();
    QString result(lineOffset(to.line) + to.index - lineOffset(from.line) - from.index,
                   Qt::Uninitialized);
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
    qsizetype size = 0;
    forEachCopied(
        from, to, [&](std::uint8_t byte) { size += glyphs[byte][3]; }, [&] { ++size; });
    QByteArray result(size, Qt::Uninitialized);
    char* out = result.data();
    forEachCopied(
        from, to,
        [&](std::uint8_t byte) {
            const auto& glyph = glyphs[byte];
            out = std::copy_n(glyph.data(), glyph[3], out);
        },
        [&] { *out++ = '\n'; });
    return result;
}

QByteArray PlainView::nativeBytes(TextPosition from, TextPosition to) const {
    if (!(from < to))
        return {};
    const std::string_view bytes = text_->bytes();
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 first = std::clamp<qint64>(lineOffset(from.line) + from.index, 0, size);
    const qint64 last = std::clamp<qint64>(lineOffset(to.line) + to.index, first, size);
    return QByteArray(bytes.data() + first, last - first);
}

qint64 PlainView::lineOffset(qint64 line) const {
    return static_cast<qint64>(
        text_->lineStart(static_cast<std::size_t>(std::clamp<qint64>(line, 0, lineCount() - 1))));
}

qint64 PlainView::lineOfOffset(qint64 offset) const {
    return static_cast<qint64>(
        text_->lineOf(static_cast<std::uint64_t>(std::max<qint64>(offset, 0))));
}

qint64 PlainView::characterCount() const {
    return static_cast<qint64>(text_->bytes().size());
}

QString PlainView::offsetText(qint64 start, qint64 end) const {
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
