// RTF written to break a reader: each completes, shows what it could read, and holds memory in
// proportion to its size.
#include "core/documentloader.h"
#include "core/rtf.h"
#include "heapcounter.h"
#include "rtfdocument_testing.h"
#include "wholedocument.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using ostrevel::CharFormat;
using ostrevel::TextRun;
using ostrevel::testing::RichDocument;

namespace {

using ostrevel::testing::body;
using ostrevel::testing::formatOf;
using ostrevel::testing::read;
using ostrevel::testing::TextCase;
using ostrevel::testing::textOf;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

const TextCase kTextCases[] = {
    // \bin's bytes are data wherever they stand; a length past the end takes what is left.
    {"binEnormousLength", body("a{\\pict\\bin99999999999 xyz}b"), "a"},
    {"binInText", body("a\\bin3 xyzb"), "ab"},
    {"binNegativeIsNoData", body("a\\bin-5 b"), "ab"},
    {"binAsLastWord", "{\\rtf1 a\\bin5", "a"},
    // A skip count past 16 bits is clamped; the fallback still ends at the next word.
    {"unicodeSkipOverflow", body("\\uc99999999999 \\u8364 abc\\par d"), "\u20AC\nd"},
    {"unicodeBeyondRange", body("\\u2147483647?\\u-2147483648?\\u99999999999?x"),
     "\uFFFD\uFFFD\uFFFDx"},
    {"highSurrogateTwice", body("\\uc0\\u55357\\u55357\\u56832"), "\uFFFD\U0001F600"},
    {"surrogatesReversed", body("\\uc0\\u56832\\u55357x"), "\uFFFD\uFFFDx"},
    {"highSurrogateBeforePar", body("\\uc0\\u55357\\par x"), "\uFFFD\nx"},
    {"highSurrogateAtEndOfTruncatedInput", "{\\rtf1\\uc0\\u55357", "\uFFFD"},
    {"highSurrogateBeforeHexByte", body("\\uc0\\u55357\\'e4"), "\uFFFD\u00E4"},
    // Code pages the reader cannot open read as 1252.
    {"unknownAnsiCodePage", "{\\rtf1\\ansi\\ansicpg99999 \\'e4}", "\u00E4"},
    {"negativeAnsiCodePage", "{\\rtf1\\ansi\\ansicpg-1251 \\'e4}", "\u00E4"},
    {"overflowingAnsiCodePage", "{\\rtf1\\ansi\\ansicpg99999999999 \\'e4}", "\u00E4"},
    {"utf16CodePage", "{\\rtf1\\ansi\\ansicpg1200 \\'e4}", "\u00E4"},
    {"unknownCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset250 X;}}\\f0 \\'e4}", "\u00E4"},
    {"negativeCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset-204 X;}}\\f0 \\'e4}", "\u00E4"},
    // A font in UTF-8 reads its bytes as UTF-8, a character cut off by the input's end as U+FFFD.
    {"utf8FontCodePage", "{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg65001 U;}}\\f0 \\'c3\\'a4}", "\u00E4"},
    {"utf8CharacterAtEndOfTruncatedInput", "{\\rtf1\\ansi\\ansicpg65001 \\'e6\\'97", "\uFFFD"},
    // Digits without end are one number.
    {"millionDigits", body("\\fs" + std::string(1'000'000, '9') + " x"), "x"},
    {"millionNestedSkippedDestinations",
     body("a" + repeated("{\\*", 1'000'000) + "x" + std::string(1'000'000, '}') + "b"), "ab"},
    {"millionUnclosedGroups", "{\\rtf1 a" + std::string(1'000'000, '{') + "b", "ab"},
    {"signatureThenOpenGroups", "{\\rtf" + std::string(100'000, '{'), ""},
    // Table rows whose columns make no sense still show their cells' text in order.
    {"cellEdgesZeroNegativeHugeAndDecreasing",
     body("\\trowd\\cellx0\\cellx-5000\\cellx99999999999\\cellx10\\intbl a\\cell b\\cell c"
          "\\cell d\\cell e\\cell\\row"),
     "a\tb\tc\td\te"},
    {"cellsWithoutRowEnd", body("\\trowd\\cellx100\\intbl a\\cell b\\pard\\par c"), "a\tb\nc"},
    {"tableNestedThousandDeep",
     body("\\trowd\\cellx100\\intbl\\itap1000 a\\nestcell b\\nestrow\\itap1 c\\cell\\row"),
     "a\tb\u2028c"},
    {"itapHuge", body("\\intbl\\itap99999999999 a\\cell b\\row c"), "a\tb\u2028c"},
    // Pictures cut short, or of data that is none, are one character each.
    {"pictureTruncated", "{\\rtf1 a{\\pict\\pngblip 89504e", "a"},
    {"pictureOddHexDigits", body("a{\\pict\\pngblip 895}b"), "a\uFFFCb"},
    {"pictureBinaryPastItsEnd", body("a{\\pict\\jpegblip\\bin99999999999 xyz"), "a"},
    {"pictureInFontTable", "{\\rtf1{\\fonttbl{\\f0{\\pict 00} F;}}\\f0 x}", "x"},
    {"lineSpacingHuge", body("\\sl99999999999\\slmult1 a\\par\\sl-99999999999 b"), "a\nb"},
    {"listLevelsPastNine",
     "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'09\\'09\\'0a\\'ff;}}"
     "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1\\ilvl99999 x}",
     "\u00FF\tx"},
};

class HostileRtfText : public testing::TestWithParam<TextCase> {};

TEST_P(HostileRtfText, reading_givesWhatItCould) {
    EXPECT_EQ(textOf(read(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileRtfText, testing::ValuesIn(kTextCases),
                         testing::PrintToStringParamName());

TEST(HostileRtf, fontIndexesOutOfRange_keepViewerFont) {
    const RichDocument document =
        read("{\\rtf1{\\fonttbl{\\f0 Alpha;}{\\f-1 Negative;}}\\f99999999999 a\\f-5 b\\f2 c}"
             "plain");
    EXPECT_FALSE(formatOf(document, "a").fontFamily.has_value());
    EXPECT_FALSE(formatOf(document, "b").fontFamily.has_value());
    EXPECT_FALSE(formatOf(document, "c").fontFamily.has_value());
}

TEST(HostileRtf, fontTableNumberMinusOne_isNoDefaultFace) {
    // Text without \f shows in the viewer's font, whatever number the table gives a font.
    EXPECT_FALSE(formatOf(read("{\\rtf1{\\fonttbl{\\f-1 Negative;}}x}"), "x").fontFamily);
}

TEST(HostileRtf, longFaceName_cutTo31Characters) {
    std::string name;
    for (int i = 0; i < 40; ++i)
        name += "\\u1046?"; // U+0416, two bytes of UTF-8
    const RichDocument document =
        read("{\\rtf1{\\fonttbl{\\f0 " + name + std::string(1'000'000, 'n') + ";}}\\f0 x}");
    std::string expected;
    for (int i = 0; i < 31; ++i)
        expected += "\u0416";
    EXPECT_EQ(formatOf(document, "x").fontFamily, expected);
}

TEST(HostileRtf, colourIndexesAndComponentsOutOfRange) {
    const RichDocument document = read("{\\rtf1{\\colortbl;\\red999\\green-5\\blue99999999999;}"
                                       "\\cf1 a\\cf2 b\\cf-1 c\\cf99999999999 d}");
    EXPECT_EQ(formatOf(document, "a").color, 0xFF00FFu);
    for (const char* text : {"b", "c", "d"})
        EXPECT_FALSE(formatOf(document, text).color.has_value()) << text;
}

TEST(HostileRtf, colourTableOf100000Entries_lastUsable) {
    constexpr int kColours = 100'000;
    const std::string rtf = "{\\rtf1{\\colortbl;" + repeated("\\red1\\green2\\blue3;", kColours) +
                            "}\\cf" + std::to_string(kColours) + " x}";
    EXPECT_EQ(formatOf(read(rtf), "x").color, 0x010203u);
}

// Inputs of about a megabyte or more, each built to make a reader hold much: deep nesting, many
// paragraphs, runs, fonts, colours, long names. What the reader holds at most must stay within a
// small multiple of the input.
struct MemoryCase {
    const char* name;
    std::function<std::string()> make;
};

std::string fontTable(int fonts, const std::string& nameTail) {
    std::string table = "{\\fonttbl";
    for (int i = 0; i < fonts; ++i) {
        table +=
            "{\\f" + std::to_string(i) + "\\fcharset0 Face" + std::to_string(i) + nameTail + ";}";
    }
    return table + "}";
}

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const MemoryCase& memoryCase, std::ostream* out) {
    *out << memoryCase.name;
}

const MemoryCase kMemoryCases[] = {
    {"millionNestedGroups",
     [] {
         return body(std::string(1'000'000, '{') + "x" + std::string(1'000'000, '}'));
     }},
    {"millionNestedGroupsEachChangingFormat",
     [] {
         return body(repeated("{\\b ", 500'000) + repeated("{\\b0 ", 500'000) + "x");
     }},
    {"millionParagraphs",
     [] {
         return body(repeated("\\par ", 1'000'000));
     }},
    {"millionBackslashLineEnds",
     [] {
         return body(repeated("\\\n", 1'000'000));
     }},
    {"millionParagraphsWithText",
     [] {
         return body(repeated("x\\par ", 1'000'000));
     }},
    {"millionRunsAlternatingFormat",
     [] {
         return body(repeated("\\b a\\b0 a", 500'000));
     }},
    {"runsAlternatingLongFontNames",
     [] {
         return "{\\rtf1" + fontTable(2, std::string(4096, 'n')) +
                repeated("\\f0 a\\f1 a", 200'000) + "}";
     }},
    {"fontTableOf100000Entries",
     [] {
         return "{\\rtf1" + fontTable(100'000, "") + "\\f99999 x}";
     }},
    {"colourTableOf100000Entries",
     [] {
         return body("{\\colortbl;" + repeated("\\red1\\green2\\blue3;", 100'000) + "}x");
     }},
    {"millionCells",
     [] {
         return body(repeated("\\cell ", 1'000'000));
     }},
    {"millionHexBytes",
     [] {
         return body(repeated("\\'e4", 1'000'000));
     }},
    {"millionUnicodeCharacters",
     [] {
         return body(repeated("\\u8364?", 1'000'000));
     }},
    {"millionSymbols",
     [] {
         return body(repeated("\\_", 1'000'000));
     }},
    {"rowOf100000CellsWithColumns",
     [] {
         std::string rtf = "{\\rtf1\\trowd";
         for (int i = 1; i <= 100'000; ++i)
             rtf += "\\cellx" + std::to_string(i * 7);
         return rtf + repeated("x\\cell ", 100'000) + "\\row}";
     }},
    {"thousandPicturesOfKilobytes",
     [] {
         return body(repeated(
             "{\\pict\\pngblip\\picwgoal100\\pichgoal100 " + std::string(2048, 'a') + "}", 1000));
     }},
    {"manyCodePages",
     [] {
         std::string table = "{\\fonttbl";
         for (int i = 0; i < 100'000; ++i)
             table += "{\\f" + std::to_string(i) + "\\cpg" + std::to_string(i) + " F;}";
         return "{\\rtf1" + table + "}" + repeated("\\f1 \\'e4\\f2 \\'e4", 1000) + "}";
     }},
};

// Every run and paragraph costs a structure of about a hundred bytes, and the shortest input
// that makes one is two bytes; vectors grow by doubling.
constexpr std::size_t kMostHeapBytesPerInputByte = 64;

class HostileRtfMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(HostileRtfMemory, heldMemory_staysWithinASmallMultipleOfTheInput) {
    const std::string rtf = GetParam().make();
    const hostile::HeapPeak peak;
    // What the reader holds as it hands it out: joining the pieces of a long paragraph into one
    // is the viewer's own work, with its own store.
    ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(rtf), {});
    loader.start(SIZE_MAX);
    ostrevel::testing::readToEnd(loader);
    const std::vector<ostrevel::Paragraph> paragraphs = loader.takeParagraphs();
    RecordProperty("heapBytesPerInputByte", std::to_string(peak.bytes() / rtf.size()));
    EXPECT_LE(peak.bytes(), kMostHeapBytesPerInputByte * rtf.size())
        << "input " << rtf.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileRtfMemory, testing::ValuesIn(kMemoryCases),
                         testing::PrintToStringParamName());

TEST(HostileRtf, pictureOf300Megabytes_keepsNoneOfItsData) {
    // Its data past what a picture keeps is let go as it is read: the document holds a framed
    // box's worth, not the file's.
    const std::string rtf = body("a{\\pict\\pngblip " + std::string(300'000'000, '7') + "}b");
    const hostile::HeapPeak peak;
    const RichDocument document = read(rtf);
    EXPECT_EQ(textOf(document), "a\uFFFCb");
    EXPECT_LE(peak.bytes(), rtf.size() + (std::size_t{128} << 20)); // the input's copy, and a bit
    for (const TextRun& run : document.paragraphs.at(0).runs)
        EXPECT_TRUE(!run.picture || run.picture->data.empty());
}

} // namespace
