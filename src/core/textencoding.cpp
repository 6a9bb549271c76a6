#include "textencoding.h"

#include "utf8.h"
#include "windows1252.h"

#include <array>

namespace ostrevel {

namespace {

using namespace std::string_view_literals;

struct Mark {
    std::string_view bytes;
    TextEncoding encoding;
};

// Tried in this order: the UTF-32 LE mark begins with the UTF-16 LE one.
constexpr std::array<Mark, 5> kMarks = {{
    {"\xEF\xBB\xBF"sv, TextEncoding::utf8},
    {"\xFF\xFE\0\0"sv, TextEncoding::utf32le},
    {"\0\0\xFE\xFF"sv, TextEncoding::utf32be},
    {"\xFF\xFE"sv, TextEncoding::utf16le},
    {"\xFE\xFF"sv, TextEncoding::utf16be},
}};

// CP437's shades, box lines and blocks: what text art is drawn with.
constexpr std::uint8_t kFirstArtByte = 0xB0;
constexpr std::uint8_t kLastArtByte = 0xDF;
// Art is drawn in runs of one byte (ÛÛÛÛ, ÄÄÄÄ, ÍÍÍÍ); the accented capitals of prose may
// stand side by side (ÄÖÜß) but never repeat four times.
constexpr std::size_t kShortestArtRun = 4;
// Of the bytes the characters map back to, at least this many quarters are art bytes.
constexpr std::size_t kArtQuarters = 3;

enum class Utf8Kind { illFormed, ascii, unicode, savedTwice };

Utf8Kind readUtf8(std::string_view text) {
    bool multiByte = false;
    bool mapsBack = true;
    std::size_t recovered = 0; // bytes the multi-byte characters map back to
    std::size_t art = 0;       // of those, art bytes
    std::size_t run = 0;       // the same art byte one after another up to here
    std::uint8_t runByte = 0;
    bool longRun = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            run = 0;
            ++at;
            continue;
        }
        const utf8::Sequence s = utf8::next(text.substr(at));
        if (s.cut)
            break; // the rest of the character is in the part not read yet
        if (!s.wellFormed)
            return Utf8Kind::illFormed;
        at += static_cast<std::size_t>(s.length);
        multiByte = true;
        if (!mapsBack)
            continue;
        const auto byte = windows1252Byte(s.character);
        if (!byte) {
            mapsBack = false;
            continue;
        }
        ++recovered;
        if (*byte >= kFirstArtByte && *byte <= kLastArtByte) {
            ++art;
            run = run > 0 && *byte == runByte ? run + 1 : 1;
            runByte = *byte;
            longRun = longRun || run >= kShortestArtRun;
        } else {
            run = 0;
        }
    }
    if (!multiByte)
        return Utf8Kind::ascii;
    const bool savedTwice = mapsBack && longRun && 4 * art >= kArtQuarters * recovered;
    return savedTwice ? Utf8Kind::savedTwice : Utf8Kind::unicode;
}

} // namespace

EncodingChoice chooseEncoding(std::string_view firstPiece) {
    for (const Mark& mark : kMarks) {
        if (!firstPiece.starts_with(mark.bytes))
            continue;
        if (mark.encoding == TextEncoding::utf8 &&
            readUtf8(firstPiece.substr(mark.bytes.size())) == Utf8Kind::savedTwice)
            return {TextEncoding::cp437SavedAsUtf8, mark.bytes.size()};
        return {mark.encoding, mark.bytes.size()};
    }
    switch (readUtf8(firstPiece)) {
    case Utf8Kind::unicode:
        return {TextEncoding::utf8, 0};
    case Utf8Kind::savedTwice:
        return {TextEncoding::cp437SavedAsUtf8, 0};
    case Utf8Kind::illFormed:
    case Utf8Kind::ascii:
        break;
    }
    return {TextEncoding::cp437, 0};
}

} // namespace ostrevel
