/*
 * Tests how bytes from 0x80 up become Unicode text under the code pages and charsets that RTF can
 * name. Most cases are small documents in a table, built by two helpers that differ in whether a
 * font's charset or the document's code page decides, and are read from start to end. The
 * remaining tests call codePageForCharset() and CodePageCache directly, to check the charset
 * mapping, single bytes and the identity of cached pages.
 */
#include "core/rtfcodepage.h"
#include "rtfdocument_testing.h"

#include <gtest/gtest.h>
#include <string>

namespace ostrevel {
namespace {

using testing::read;
using testing::textOf;

// A document whose font 0 has the charset, holding the text.
std::string inCharset(int charset, const std::string& text) {
    // The document itself is \mac, so the charset of font 0 has to win over the document's own
    // setting for the text to come out right.
    return "{\\rtf1\\mac{\\fonttbl{\\f0\\fnil\\fcharset" + std::to_string(charset) + " F;}}\\f0 " +
           text + "}";
}

// A document in the code page, holding the text.
std::string inCodePage(int codePage, const std::string& text) {
    // The blank ends the number. Without it, text that begins with a digit would be read as part
    // of the code page.
    return "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage) + " " + text + "}";
}

struct CodePageCase {
    const char* name;
    std::string rtf;
    const char* text; // UTF-8
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as CodePageCase. It also supplies the test names, which is why a case prints as
// its name alone.
void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << c.name;
}

// Bytes that cannot be decoded become U+FFFD and reading goes on. A failed pair gives back its
// second byte: \'85\'40x reads as U+FFFD, "@" and "x". Literal characters and hex escapes mix
// freely within one character: in \'949\'fc6 the digits 9 and 6 are the bytes 0x39 and 0x36, which
// makes the four-byte sequence 94 39 FC 36, the same as with all four escaped.
const CodePageCase kCodePageCases[] = {
    // A TextEdit document in Japanese: Mac code page, fonts in the Mac Shift-JIS charset.
    {"macJapaneseDocument",
     "{\\rtf1\\mac\\ansicpg10001\\cocoartf2639{\\fonttbl\\f0\\fnil\\fcharset78 "
     "HiraKakuProN-W3;}\\f0\\fs24 \\'93\\'fa\\'96\\'7b\\'8c\\'ea}",
     "日本語"},
    {"macJapanese_halfWidthKatakana", inCharset(78, "\\'b1\\'b2"), "ｱｲ"},
    {"macJapanese_ownSingleBytes", inCharset(78, "\\'fd\\'fe\\'ff\\'a0"), "©™…\u00A0"},
    {"macJapanese_pairSplitByLiteralTrail", inCharset(78, "\\'83A"), "ア"},
    {"macJapanese_pairNoTableHas_goesOn", inCharset(78, "\\'85\\'40x"), "\uFFFD@x"},
    {"macTraditionalChinese", inCharset(81, "\\'a4\\'a4\\'fd"), "中©"},
    {"macSimplifiedChinese", inCharset(80, "\\'d6\\'d0\\'80"), "中ü"},
    {"macKorean", inCharset(79, "\\'c7\\'d1"), "한"},
    {"macJohab", inCharset(82, "\\'d0\\'65"), "한"},
    {"macHebrew_readAsWindowsHebrew", inCharset(83, "\\'e0"), "א"},
    {"macArabic", inCharset(84, "\\'c7\\'e1"), "اف"},
    {"macGreek", inCharset(85, "\\'e1\\'e2"), "αβ"},
    {"macTurkish", inCharset(86, "\\'da\\'db\\'dc\\'dd\\'de\\'df"), "ĞğİıŞş"},
    {"macThai_readAsWindowsThai", inCharset(87, "\\'a1"), "ก"},
    {"macCentralEuropean", inCharset(88, "\\'84\\'88"), "Ąą"},
    {"macCyrillic", inCharset(89, "\\'80\\'e0\\'df"), "Аая"},
    {"macCyrillicCodePage", inCodePage(10007, "\\'80\\'e0"), "Аа"},
    {"macIcelandic", inCodePage(10079, "\\'dc\\'dd\\'de\\'df"), "ÐðÞþ"},
    {"macRomanian", inCodePage(10010, "\\'af"), "Ș"},
    {"macCroatian", inCodePage(10082, "\\'a9"), "Š"},
    {"macRomanCharsetOnWindowsDocument", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset77 M;}}\\f0 \\'8e}",
     "é"},
    {"dosArabic", inCodePage(720, "\\'98\\'a0"), "ءب"},
    {"dosArabicVariant_readAsDosArabic", inCodePage(710, "\\'98"), "ء"},
    {"dosArabic_byteNoTableHas_goesOn", inCodePage(720, "\\'80x"), "\uFFFDx"},
    {"asmoArabic", inCodePage(708, "\\'c7"), "ا"},
    {"pc437Charset", inCharset(254, "\\'db\\'b0"), "█░"},
    {"windowsLatin1Number", inCodePage(819, "\\'e9"), "é"},
    {"isoCyrillic", inCodePage(28595, "\\'d0"), "а"},
    {"koi8Russian", inCodePage(20866, "\\'c1"), "а"},
    {"traditionalArabicCharset", inCharset(179, "\\'c7"), "ا"},
    {"utf8", inCodePage(65001, "\\'e6\\'97\\'a5\\'c3\\'a9\\'f0\\'9f\\'98\\'80"), "日é😀"},
    {"utf8_cutShort_goesOn", inCodePage(65001, "\\'e6\\'97x\\'80y"), "\uFFFDx\uFFFDy"},
    {"gb18030_fourBytesWithDigits", inCodePage(54936, "\\'94\\'39\\'fc\\'36\\'d6\\'d0"), "😀中"},
    {"gb18030_digitsAsText", inCodePage(54936, "\\'949\\'fc6"), "😀"},
    {"utf8_overlongSurrogateBeyondUnicode_replaced",
     inCodePage(65001, "\\'c0\\'af\\'ed\\'a0\\'80\\'f4\\'90x"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDx"},
    {"utf8_literalBytes", inCodePage(65001, "日é"), "日é"},
    {"gb18030_cutShort_goesOn", inCodePage(54936, "\\'94\\'39\\'fc\\par x"), "\uFFFD\nx"},
    {"unknownCodePage_readAsWindowsLatin", inCodePage(12345, "\\'e9"), "é"},
};

class RtfCodePages : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(RtfCodePages, reading_givesText) {
    EXPECT_EQ(textOf(read(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, RtfCodePages, ::testing::ValuesIn(kCodePageCases),
                         ::testing::PrintToStringParamName());

TEST(RtfCodePages, everyMacCharset_namesAMacOrNearestCodePage) {
    for (int charset = 77; charset <= 89; ++charset) {
        // The second argument is what comes back for a charset that is not known, so getting it
        // back means the charset has no mapping.
        const int codePage = codePageForCharset(charset, kCodePageAnsiLatin);
        EXPECT_NE(codePage, kCodePageAnsiLatin) << charset;
        // Code page 1361, Korean Johab, is the one number below the Mac range that is accepted.
        EXPECT_TRUE(codePage >= kCodePageMacRoman || codePage == 1361) << charset;
    }
}

TEST(RtfCodePages, everyKnownSingleByteOfEveryCodePage_decodes) {
    // No byte of a code page read by table or converter stops the text: each is a character or
    // U+FFFD, and a lead byte takes a trail byte.
    CodePageCache cache;
    for (const int number : {720, 10004, 10005, 10006, 10007, 10010, 10021, 10029, 10079, 10081,
                             10082, 10001, 10002, 10003, 10008}) {
        CodePage& page = cache.get(number);
        // Bytes below 0x80 are left out, so only the upper half of each page is tried.
        for (int b = 0x80; b < 0x100; ++b) {
            const char32_t c = page.decodeByte(static_cast<std::uint8_t>(b));
            // Apart from the lead byte mark, a result must lie between 1 and 0x10FFFF, the last
            // code point of Unicode. U+FFFD passes as a character.
            EXPECT_TRUE(c == CodePage::kLeadByte || (c > 0 && c <= 0x10FFFF)) << number << " " << b;
        }
    }
}

TEST(RtfCodePages, cacheAskedAgain_givesEachNumberItsOwnPage) {
    // The page asked for last is kept at hand; asking for others in between changes nothing.
    CodePageCache cache;
    // Both references are held across later calls, so the cache must not move a page once it has
    // handed it out.
    CodePage& cyrillic = cache.get(1251);
    CodePage& latin = cache.get(kCodePageAnsiLatin);
    EXPECT_NE(&cyrillic, &latin);
    // The page asked for just before this was 1252, and on the next line it is 1251 itself, so
    // both a change of page and a repeated request are covered.
    EXPECT_EQ(&cache.get(1251), &cyrillic);
    EXPECT_EQ(&cache.get(1251), &cyrillic);
    // A number no code page has reads as 1252.
    EXPECT_EQ(&cache.get(12345), &latin);
    // Asking again for the unknown number must not create a page of its own for it.
    EXPECT_EQ(&cache.get(12345), &latin);
    EXPECT_EQ(&cache.get(kCodePageAnsiLatin), &latin);
}

} // namespace
} // namespace ostrevel
