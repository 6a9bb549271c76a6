// Indexes the input as a plain document, in code page 437 and in UTF-8, whole and arriving in
// pieces, and checks the line index, the cells and the offsets against the bytes; decodes it in
// every Unicode encoding, whole and in pieces, and chooses its encoding.
#include "core/linecells.h"
#include "core/plaintext.h"
#include "core/textdecoder.h"
#include "core/textencoding.h"
#include "core/utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using ostrevel::PlainEncoding;

// The index stores a line's distance from the one before in 16 bits; lines longer than that go
// another way. Inputs of a few kilobytes never reach it, so byte 0x01 stretches into a line of
// about that length (a few times per input, to keep each run quick).
constexpr char kStretchByte = '\x01';
constexpr std::size_t kStretchBase = 0xFFFF - 128;
constexpr int kMostStretches = 3;
// Every offset is looked up in inputs up to this size; in longer ones only the line edges.
constexpr std::size_t kEveryOffsetLimit = 4096;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// memchr, not string_view::find: the harness's own loops are instrumented and would be slow.
bool contains(std::string_view s, char c) {
    return !s.empty() && std::memchr(s.data(), c, s.size()) != nullptr;
}

std::string stretched(std::string_view input) {
    std::string text;
    int stretches = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == kStretchByte && stretches < kMostStretches && i + 1 < input.size()) {
            ++stretches;
            ++i;
            text.append(kStretchBase + static_cast<unsigned char>(input[i]), 'a');
        } else {
            text.push_back(input[i]);
        }
    }
    return text;
}

bool isLineEnd(std::string_view end) {
    return end == "\r\n" || end == "\n" || end == "\r";
}

// What a UTF-8 text keeps of the bytes: each ill-formed sequence as one U+FFFD.
std::string repaired(std::string_view bytes) {
    std::string out;
    while (!bytes.empty()) {
        const ostrevel::utf8::Sequence s = ostrevel::utf8::next(bytes);
        if (s.wellFormed)
            out.append(bytes.substr(0, static_cast<std::size_t>(s.length)));
        else
            ostrevel::utf8::append(out, ostrevel::utf8::kReplacement);
        bytes.remove_prefix(static_cast<std::size_t>(s.length));
    }
    return out;
}

// The cells and UTF-16 units of a line, by a walk over it; for code page 437, its columns. On
// the way, the last place the index keeps in a long line must be one the walk reaches.
ostrevel::CellPlace walked(const ostrevel::PlainText& text, std::size_t line, bool simple) {
    const std::string_view bytes = text.line(line);
    if (simple)
        return {bytes.size(), bytes.size(), bytes.size()};
    if (text.encoding() == PlainEncoding::cp437) {
        const std::uint64_t columns = ostrevel::columnsOf(bytes);
        return {bytes.size(), columns, bytes.size()};
    }
    const ostrevel::CellPlace far =
        text.placeBefore(line, ostrevel::PlainText::Measure::index, bytes.size());
    ostrevel::CellWalker walker(bytes, {});
    bool reached = far.index == 0;
    while (!walker.atEnd()) {
        walker.next();
        reached = reached || walker.place() == far;
        check(walker.place().index <= far.index || reached);
    }
    check(reached);
    return walker.place();
}

bool isSimple(std::string_view line, PlainEncoding encoding) {
    for (const char c : line)
        if (c == '\t' || (encoding == PlainEncoding::utf8 && static_cast<unsigned char>(c) >= 0x80))
            return false;
    return true;
}

// The line index, the cells and the offsets agree with the bytes and with walks over the lines.
void checkIndex(const ostrevel::PlainText& text, std::string_view bytes) {
    check(text.bytes() == bytes);
    const std::size_t lines = text.lineCount();
    check(lines >= 1);
    check(text.lineStart(0) == 0);
    std::string rebuilt;
    std::uint64_t widest = 0;
    std::uint64_t units = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::uint64_t start = text.lineStart(i);
        const std::string_view line = text.line(i);
        check(start + line.size() <= bytes.size());
        check(line == bytes.substr(start, line.size()));
        check(!contains(line, '\n') && !contains(line, '\r'));
        const std::uint64_t next = i + 1 < lines ? text.lineStart(i + 1) : bytes.size();
        check(next >= start + line.size());
        const std::string_view end = bytes.substr(start + line.size(), next - start - line.size());
        check(i + 1 < lines ? isLineEnd(end) : end.empty());
        rebuilt.append(line).append(end);

        check(text.lineOf(start) == i);
        if (next > start)
            check(text.lineOf(next - 1) == i);
        if (bytes.size() <= kEveryOffsetLimit)
            for (std::uint64_t offset = start; offset < next; ++offset)
                check(text.lineOf(offset) == i);
        const bool simple = isSimple(line, text.encoding());
        check(text.lineIsSimple(i) == simple);
        const ostrevel::CellPlace whole = walked(text, i, simple);
        widest = std::max(widest, whole.column);
        // A line's offset is a walk over its group: in long inputs, a line in seven is asked.
        if (bytes.size() <= kEveryOffsetLimit || i % 7 == 0) {
            check(text.lineUnits(i) == units);
            check(text.lineOfUnit(units) == i);
        }
        units += whole.units + end.size();
    }
    check(rebuilt == bytes);
    check(text.widestLine() == widest);
    check(text.unitCount() == units);
    // Offsets past the end belong to the last line.
    check(text.lineOf(bytes.size()) == lines - 1);
}

// The choices of checkArriving, taken from the input so that a run can be repeated.
class Choices {
public:
    explicit Choices(std::string_view input) : state_(static_cast<std::uint32_t>(input.size())) {
        for (const char c : input.substr(0, 16))
            state_ = (state_ ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    std::size_t below(std::size_t limit) {
        state_ = state_ * 1103515245u + 12345u;
        return limit == 0 ? 0 : (state_ >> 8) % limit;
    }

private:
    std::uint32_t state_;
};

void checkSameLine(const ostrevel::PlainText& text, const ostrevel::PlainText& whole,
                   std::size_t line) {
    check(text.lineStart(line) == whole.lineStart(line));
    check(text.line(line) == whole.line(line));
}

// The same bytes arriving in pieces, as a file that shows while it is read: into the room made
// for the size expected, or beyond it when the file grew, or short of it when it shrank. Lines
// that have ended never change; once finished, the text is the one read whole.
void checkArriving(std::string_view input, PlainEncoding encoding) {
    const ostrevel::PlainText whole(input, encoding);
    Choices choose(input);
    const std::size_t expectedSizes[] = {input.size(), input.size() / 2, input.size() + 100};
    ostrevel::PlainText text =
        ostrevel::PlainText::arriving(expectedSizes[choose.below(3)], encoding);
    const std::size_t mostPiece = std::max<std::size_t>(64, input.size() / 16);
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t piece = std::min(1 + choose.below(mostPiece), input.size() - at);
        const std::span<char> room = text.room();
        if (choose.below(2) == 0 && room.size() >= piece) {
            std::memcpy(room.data(), input.data() + at, piece);
            text.appended(piece);
        } else {
            text.append(input.substr(at, piece));
        }
        at += piece;
        check(!text.finished());
        if (encoding == PlainEncoding::cp437)
            check(text.bytes() == input.substr(0, at));
        check(text.lineCount() >= 1 && text.lineCount() <= whole.lineCount());
        if (text.lineCount() >= 2)
            checkSameLine(text, whole, text.lineCount() - 2);
    }
    text.finish();
    check(text.finished());
    check(text.bytes() == whole.bytes());
    check(text.lineCount() == whole.lineCount());
    for (std::size_t i = 0; i < whole.lineCount(); ++i) {
        checkSameLine(text, whole, i);
        check(text.lineIsSimple(i) == whole.lineIsSimple(i));
    }
    check(text.widestLine() == whole.widestLine());
    check(text.unitCount() == whole.unitCount());
}

// Decoding is the same whole and in pieces, and gives well-formed UTF-8.
void checkDecoders(std::string_view input) {
    using ostrevel::TextEncoding;
    for (const TextEncoding encoding :
         {TextEncoding::utf16le, TextEncoding::utf16be, TextEncoding::utf32le,
          TextEncoding::utf32be, TextEncoding::cp437SavedAsUtf8}) {
        std::string whole;
        ostrevel::TextDecoder once(encoding);
        once.decode(input, whole);
        once.finish(whole);
        check(ostrevel::utf8::wellFormedPrefix(whole) == whole.size());
        std::string pieces;
        ostrevel::TextDecoder inPieces(encoding);
        Choices choose(input);
        for (std::size_t at = 0; at < input.size();) {
            const std::size_t piece = std::min(1 + choose.below(17), input.size() - at);
            inPieces.decode(input.substr(at, piece), pieces);
            at += piece;
        }
        inPieces.finish(pieces);
        check(pieces == whole);
    }
    const ostrevel::EncodingChoice choice = ostrevel::chooseEncoding(input);
    check(choice.markLength <= input.size());
}

void checkAll(std::string_view input) {
    checkIndex(ostrevel::PlainText(input), input);
    checkArriving(input, PlainEncoding::cp437);
    checkIndex(ostrevel::PlainText(input, PlainEncoding::utf8), repaired(input));
    checkArriving(input, PlainEncoding::utf8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkAll(input);
    checkDecoders(input);
    if (contains(input, kStretchByte))
        checkAll(stretched(input));
    return 0;
}
