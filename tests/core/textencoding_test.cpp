/*
 * Checks how the encoding of a text is chosen from its bytes. A byte order mark comes first;
 * without one the text counts as UTF-8 only if it is well formed and holds a complete multi-byte
 * character, and as CP437 otherwise. UTF-8, marked or not, is then told apart from CP437 art that
 * was saved a second time as UTF-8. Each test hands a table to expectChoices, which compares both
 * the encoding and the mark length.
 */
#include "core/textencoding.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

namespace ostrevel {
namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string piece;
    EncodingChoice choice;
};

// The number is the length of the mark in bytes: 3 for EF BB BF, 0 without one.
constexpr EncodingChoice kCp437{TextEncoding::cp437, 0};
constexpr EncodingChoice kUtf8{TextEncoding::utf8, 0};
constexpr EncodingChoice kUtf8Marked{TextEncoding::utf8, 3};
constexpr EncodingChoice kSavedTwice{TextEncoding::cp437SavedAsUtf8, 0};
constexpr EncodingChoice kSavedTwiceMarked{TextEncoding::cp437SavedAsUtf8, 3};

template <std::size_t N> void expectChoices(const Case (&table)[N]) {
    for (const Case& c : table) {
        const EncodingChoice chosen = chooseEncoding(c.piece);
        EXPECT_EQ(chosen.encoding, c.choice.encoding) << c.name;
        EXPECT_EQ(chosen.markLength, c.choice.markLength) << c.name;
    }
}

// FF FE 00 00 could also be the UTF-16 mark and a NUL; the longer mark wins, while FF FE 41 00
// stays UTF-16.
TEST(ChooseEncoding, aByteOrderMarkDecides) {
    const Case table[] = {
        {"utf8MarkAlone", "\xEF\xBB\xBF", kUtf8Marked},
        {"utf16LeMarkAlone", "\xFF\xFE", {TextEncoding::utf16le, 2}},
        {"utf16BeMarkAlone", "\xFE\xFF", {TextEncoding::utf16be, 2}},
        {"utf32LeMarkAlone", "\xFF\xFE\0\0"s, {TextEncoding::utf32le, 4}},
        {"utf32BeMarkAlone", "\0\0\xFE\xFF"s, {TextEncoding::utf32be, 4}},
        {"utf16LeMarkThenA", "\xFF\xFE\x41\0"s, {TextEncoding::utf16le, 2}},
        {"utf32LeMarkThenA", "\xFF\xFE\0\0\x41\0\0\0"s, {TextEncoding::utf32le, 4}},
        {"utf8MarkThenAscii", "\xEF\xBB\xBFplain text", kUtf8Marked},
        // Whatever follows: an ill-formed file is still shown as the UTF-8 it says it is.
        {"utf8MarkThenCp437Art", "\xEF\xBB\xBF\xC9\xCD\xCD\xBB\xDB\xDB", kUtf8Marked},
        {"utf8MarkThenXmlMetadata",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><movie><title>千と千尋の神隠し"
         "</title></movie>",
         kUtf8Marked},
    };
    expectChoices(table);
}

// A character cut by the end is forgiven but does not count by itself: the ü and ß before it make
// the German piece UTF-8, while ASCII followed by a cut character stays CP437.
TEST(ChooseEncoding, unmarkedTextIsUtf8OnlyWhenWellFormedWithAMultiByteCharacter) {
    const Case table[] = {
        {"empty", "", kCp437},
        {"ascii", "Release notes\r\n\tDate: 1999-01-01\r\n", kCp437},
        {"xmlMetadata", "<movie><title>千と千尋の神隠し</title></movie>", kUtf8},
        {"cp437Art", "\xC9\xCD\xCD\xBB\r\n\xBA\xDB\xDB\xBA\r\n\xC8\xCD\xCD\xBC", kCp437},
        // C4 B3 is "ĳ" in UTF-8, but the art after it is not UTF-8.
        {"cp437ArtWithOneUtf8Pair", "\xC4\xB3 LOGO \xDB\xDB\xB2\xB1", kCp437},
        {"cutCharacterAtTheEnd", "Grüße aus M\xC3", kUtf8},
        {"onlyACutCharacter", "\xE2\x95", kCp437},
        {"asciiThenACutCharacter", "plain text \xE2\x95", kCp437},
    };
    expectChoices(table);
}

// Accented capitals share their bytes with art, Ü being 0xDC, which is ▄ in CP437. What these
// lines lack is one such byte four times in a row.
TEST(ChooseEncoding, latinProseIsNotArtSavedTwice) {
    const Case table[] = {
        {"german", "Grüße aus München!\r\nÄrger über Öl? Nein, schön.\r\n", kUtf8},
        {"germanLineOfUmlauts", "Sonderzeichen wie ÄÖÜß und äöü werden gezeigt.\r\n", kUtf8},
        {"french", "Café crème à la française.\r\nÉlodie dit : À bientôt, garçon !\r\n", kUtf8},
        {"germanCapitals", "GRÜSSE AUS MÜNCHEN", kUtf8},
        {"germanCapitalsMarked", "\xEF\xBB\xBFGRÜSSE AUS MÜNCHEN", kUtf8Marked},
        // C4 D6 DC DF: four art bytes in a row, but four different ones.
        {"umlautCapitalsSideBySide", "Umlaute: ÄÖÜß", kUtf8},
    };
    expectChoices(table);
}

// ASCII is left out of the share: in ÛÛÛÛÛÛ éé six of eight are art, exactly 75 percent and
// enough, while five of seven, about 71, are not. A space breaks a run, so two runs of three do
// not count. One character that no byte reads as, or ill-formed bytes after a mark, rules out the
// second saving; a character cut at the end does not.
TEST(ChooseEncoding, artSavedTwiceIsMostlyArtBytesWithOneOfThemFourTimesInARow) {
    const Case table[] = {
        {"run", "ÛÛÛÛ", kSavedTwice},
        {"runMarked", "\xEF\xBB\xBFÛÛÛÛ", kSavedTwiceMarked},
        {"runThenACutCharacter", "ÛÛÛÛ \xC3", kSavedTwice},
        {"runsOfThree", "ÛÛÛ ÛÛÛ", kUtf8},
        {"shadesThenARunOfOneByte", "°±²ÛÛÛÛ²±°", kSavedTwice},
        {"fourArtBytesNoneRepeated", "°±²Û", kUtf8},
        {"threeQuartersArt", "ÛÛÛÛÛÛ éé", kSavedTwice},
        {"lessThanThreeQuartersArt", "ÛÛÛÛÛ éé", kUtf8},
        // ” is how Windows-1252 reads 0x94, CP437's ö; U+0081 is how Latin-1 reads 0x81, its ü.
        {"windows1252Reading",
         "ÄÄÄÄÄÄ\r\nK”nig \xC2\x81"
         "ber",
         kSavedTwice},
        {"aCharacterNoByteIsReadAs", "ÄÄÄÄ\r\n日", kUtf8},
        {"illFormedAfterAMark", "\xEF\xBB\xBFÛÛÛÛ\xDB\xDB", kUtf8Marked},
    };
    expectChoices(table);
}

} // namespace
} // namespace ostrevel
