/*
 * Checks the decoding of UTF-16, UTF-32 and twice-saved CP437 into UTF-8, where bytes that form no
 * character come out as U+FFFD. One test takes a line of art through the choice of encoding and
 * then the decoder, and wants each saved form to lead back to that line. Tables then cover the odd
 * cases of each encoding. Another test feeds the same bytes in three pieces, so the decoder has to
 * carry cut characters from call to call until finish.
 */
#include "core/cp437.h"
#include "core/textdecoder.h"
#include "core/textencoding.h"
#include "core/utf8.h"

#include <bit>
#include <gtest/gtest.h>
#include <span>
#include <stdexcept>
#include <string>

namespace ostrevel {
namespace {

using namespace std::string_literals;

// Decodes in one piece. finish has to come last: only there is it known that a character cut by
// the end will not be completed, and U+FFFD takes its place.
std::string decodeWhole(TextEncoding encoding, std::string_view bytes) {
    TextDecoder decoder(encoding);
    std::string out;
    decoder.decode(bytes, out);
    decoder.finish(out);
    return out;
}

// The bytes of UTF-16 or UTF-32 units in the given order.
template <typename Unit>
std::string unitBytes(std::basic_string_view<Unit> text, std::endian order) {
    std::string bytes;
    for (const Unit unit : text) {
        for (std::size_t i = 0; i < sizeof(Unit); ++i) {
            // How many bytes above the lowest this one stands. U+2554 as UTF-16 gives 54 25 in
            // little order and 25 54 in big order.
            const std::size_t significance =
                order == std::endian::little ? i : sizeof(Unit) - 1 - i;
            bytes.push_back(static_cast<char>(unit >> (8 * significance) & 0xFF));
        }
    }
    return bytes;
}

TEST(TextDecoder, artInEveryEncodingShowsTheGlyphsOfItsCp437Bytes) {
    // The glyphs of line ends are not what a viewer shows for them, so the art is one line.
    const std::string cp437 =
        "\xC9\xCD\xCD\xCD\xCD\xBB \xBA\xDB\xDB\xDC\xDF\xB0\xB1\xB2\xBA ACiD caf\x82 "
        "\xC8\xCD\xCD\xCD\xCD\xBC";
    const std::u16string glyphs = u"╔════╗ ║██▄▀░▒▓║ ACiD café ╚════╝";
    // Widening unit by unit works only because every glyph here lies in the Basic Multilingual
    // Plane; a surrogate pair would become two bad units.
    const std::u32string glyphs32(glyphs.begin(), glyphs.end());
    // Each byte as Latin-1 or Windows-1252 reads it (‚ is 0x82), saved as UTF-8.
    const std::string savedTwice = "ÉÍÍÍÍ» ºÛÛÜß°±²º ACiD caf‚ ÈÍÍÍÍ¼";
    std::string shown;
    for (const char byte : cp437)
        utf8::append(shown, cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    const std::string utf8Mark = "\xEF\xBB\xBF";
    // The number in choice is how many mark bytes stand before the text. Literals with zero bytes
    // carry the s suffix, since a std::string built from a plain literal would end at the first
    // one.
    const struct {
        const char* name;
        std::string bytes;
        EncodingChoice choice;
    } table[] = {
        {"cp437", cp437, {TextEncoding::cp437, 0}},
        {"utf8", shown, {TextEncoding::utf8, 0}},
        {"utf8Marked", utf8Mark + shown, {TextEncoding::utf8, 3}},
        {"utf16le",
         "\xFF\xFE" + unitBytes<char16_t>(glyphs, std::endian::little),
         {TextEncoding::utf16le, 2}},
        {"utf16be",
         "\xFE\xFF" + unitBytes<char16_t>(glyphs, std::endian::big),
         {TextEncoding::utf16be, 2}},
        {"utf32le",
         "\xFF\xFE\0\0"s + unitBytes<char32_t>(glyphs32, std::endian::little),
         {TextEncoding::utf32le, 4}},
        {"utf32be",
         "\0\0\xFE\xFF"s + unitBytes<char32_t>(glyphs32, std::endian::big),
         {TextEncoding::utf32be, 4}},
        {"savedTwice", savedTwice, {TextEncoding::cp437SavedAsUtf8, 0}},
        {"savedTwiceMarked", utf8Mark + savedTwice, {TextEncoding::cp437SavedAsUtf8, 3}},
    };
    for (const auto& [name, bytes, choice] : table) {
        const EncodingChoice chosen = chooseEncoding(bytes);
        ASSERT_EQ(chosen.encoding, choice.encoding) << name;
        ASSERT_EQ(chosen.markLength, choice.markLength) << name;
        // The mark is cut off before decoding, since the decoder would keep it as a U+FEFF in the
        // text.
        const std::string_view text = std::string_view(bytes).substr(chosen.markLength);
        // The decoder refuses CP437 and UTF-8, whose text is shown from its own bytes, so here the
        // bytes themselves are compared.
        if (chosen.encoding == TextEncoding::cp437)
            EXPECT_EQ(text, cp437) << name;
        else if (chosen.encoding == TextEncoding::utf8)
            EXPECT_EQ(text, shown) << name;
        else
            EXPECT_EQ(decodeWhole(chosen.encoding, text), shown) << name;
    }
}

struct Case {
    const char* name;
    TextEncoding encoding;
    std::string bytes;
    std::string shown;
};

void expectShown(std::span<const Case> table) {
    for (const Case& c : table) {
        const std::string shown = decodeWhole(c.encoding, c.bytes);
        EXPECT_EQ(shown, c.shown) << c.name;
        // Even for ill-formed input the output must be well-formed UTF-8 to its last byte.
        EXPECT_EQ(utf8::wellFormedPrefix(shown), shown.size()) << c.name;
    }
}

// A pair joins as 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00): D83D DE00 gives U+1F600. A
// half left alone costs one U+FFFD and the unit after it is still read afresh, so a high half
// before a full pair leaves the pair whole. A high half and an odd byte at the end together make
// one U+FFFD, not two.
TEST(TextDecoder, utf16JoinsSurrogatePairsAndReplacesWhatIsLeftAlone) {
    constexpr auto kUtf16le = TextEncoding::utf16le;
    const Case table[] = {
        {"pair", kUtf16le, "\x41\0\x3D\xD8\x00\xDE"s, "A😀"},
        {"pairBigEndian", TextEncoding::utf16be, "\0\x41\xD8\x3D\xDE\x00"s, "A😀"},
        {"loneHigh", kUtf16le, "\x3D\xD8\x41\0"s, "\uFFFDA"},
        {"loneLow", kUtf16le, "\x00\xDE\x41\0"s, "\uFFFDA"},
        {"highThenPair", kUtf16le, "\x3D\xD8\x3D\xD8\x00\xDE"s, "\uFFFD😀"},
        {"highAtTheEnd", kUtf16le, "\x41\0\x3D\xD8"s, "A\uFFFD"},
        {"oddByteAtTheEnd", kUtf16le, "\x41\0\x42"s, "A\uFFFD"},
        {"highAndAnOddByteAtTheEnd", kUtf16le, "\x41\0\x3D\xD8\x00"s, "A\uFFFD"},
        {"nulKept", kUtf16le, "\0\0\x41\0"s, "\0A"s},
        {"laterByteOrderMarkKept", kUtf16le, "\xFF\xFE\x41\0"s, "\uFEFFA"},
    };
    expectShown(table);
}

// A unit must be at most 0x10FFFF and no surrogate; 00 00 11 00 reads as 0x110000, one past the
// limit. Bytes left over at the end make a single U+FFFD, whether one or three.
TEST(TextDecoder, utf32ReplacesWhatIsNoCharacter) {
    constexpr auto kUtf32le = TextEncoding::utf32le;
    const Case table[] = {
        {"supplementary", kUtf32le, "\x00\xF6\x01\x00"s, "😀"},
        {"supplementaryBigEndian", TextEncoding::utf32be, "\x00\x01\xF6\x00"s, "😀"},
        {"lastCharacter", kUtf32le, "\xFF\xFF\x10\x00"s, "\U0010FFFF"},
        {"past10FFFF", kUtf32le, "\x00\x00\x11\x00"s, "\uFFFD"},
        {"allBitsSet", kUtf32le, "\xFF\xFF\xFF\xFF"s, "\uFFFD"},
        {"surrogate", kUtf32le, "\x00\xD8\x00\x00"s, "\uFFFD"},
        {"oneByteLeft", kUtf32le, "\x41\0\0\0\x41"s, "A\uFFFD"},
        {"threeBytesLeft", kUtf32le, "\x41\0\0\0\x41\0\0"s, "A\uFFFD"},
        {"nulKept", kUtf32le, "\0\0\0\0"s, "\0"s},
    };
    expectShown(table);
}

// Each character goes back to the byte it was read from, and that byte to its CP437 glyph: Û is
// U+00DB, byte 0xDB, shown as █, and € is 0x80 in Windows-1252, shown as Ç. A character that no
// byte reads as passes through unchanged.
TEST(TextDecoder, savedTwiceShowsTheCp437GlyphOfEachByteReadBack) {
    constexpr auto kSavedAsUtf8 = TextEncoding::cp437SavedAsUtf8;
    const Case table[] = {
        {"shades", kSavedAsUtf8, "ÛÛÛ±±²", "███▒▒▓"},
        {"boxCorner", kSavedAsUtf8, "É", "╔"},
        {"asciiStays", kSavedAsUtf8, "ACiD\t1999\r\n", "ACiD\t1999\r\n"},
        // Every character Windows-1252 reads 0x80-0x9F as, in the order of the bytes.
        {"windows1252Reading", kSavedAsUtf8, "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
         "ÇéâäàåçêëèïîÄæÆôöòûùÿÖÜ¢£₧ƒ"},
        {"latin1ControlsOfTheBytes1252LeavesOut", kSavedAsUtf8,
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "üìÅÉ¥"},
        {"noByteIsReadAsThese", kSavedAsUtf8, "ÛÛ日█😀\uFFFD", "██日█😀\uFFFD"},
        {"illFormed", kSavedAsUtf8, "Û\xC3\x41\x80\xE2\x95\x41", "█\uFFFDA\uFFFD\uFFFDA"},
        {"cutAtTheEnd", kSavedAsUtf8, "Û\xE2\x95", "█\uFFFD"},
    };
    expectShown(table);
}

// The sequences mix good characters, bad ones and a cut end. They are short because the number of
// cuts grows with the square of the length: 15 bytes already give 136 ways.
TEST(TextDecoder, anyPiecesGiveWhatTheWholeGives) {
    const std::pair<TextEncoding, std::string> table[] = {
        {TextEncoding::utf16le, "\x41\0\x3D\xD8\x00\xDE\x3D\xD8\x42\0\x00\xDE\x54\x25\x43"s},
        {TextEncoding::utf16be, "\0\x41\xD8\x3D\xDE\x00\xD8\x3D\0\x42\xDE\x00\x25\x54\x43"s},
        {TextEncoding::utf32le, "\x41\0\0\0\x00\xF6\x01\x00\x00\x00\x11\x00\x00\xD8\0\0\x41\0"s},
        {TextEncoding::utf32be, "\0\0\0\x41\x00\x01\xF6\x00\x00\x11\x00\x00\0\0\xD8\x00\0\x41"s},
        {TextEncoding::cp437SavedAsUtf8, "ÉÍ»€日😀\xC3\x41\xE2\x95\x41\xF0\x9F\x98"},
    };
    for (const auto& [encoding, bytes] : table) {
        const std::string whole = decodeWhole(encoding, bytes);
        // Three pieces, so that a character can be cut twice.
        for (std::size_t first = 0; first <= bytes.size(); ++first) {
            // Starting at first lets the middle piece be empty, which must change nothing.
            for (std::size_t second = first; second <= bytes.size(); ++second) {
                const std::string_view all(bytes);
                // A new decoder for each pair of cuts, since it holds state between calls.
                TextDecoder decoder(encoding);
                std::string out;
                decoder.decode(all.substr(0, first), out);
                decoder.decode(all.substr(first, second - first), out);
                decoder.decode(all.substr(second), out);
                decoder.finish(out);
                EXPECT_EQ(out, whole)
                    << static_cast<int>(encoding) << " cut at " << first << " and " << second;
            }
        }
    }
}

// The constructor itself refuses these two, so a caller has to branch on the encoding before
// making a decoder.
TEST(TextDecoder, textShownAsItsOwnBytesHasNothingToDecode) {
    EXPECT_THROW(TextDecoder{TextEncoding::cp437}, std::invalid_argument);
    EXPECT_THROW(TextDecoder{TextEncoding::utf8}, std::invalid_argument);
}

} // namespace
} // namespace ostrevel
