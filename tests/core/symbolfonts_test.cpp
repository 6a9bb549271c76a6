/*
 * Checks that text set in Symbol or Wingdings is read from RTF as the Unicode characters those
 * fonts draw, not as the letters their bytes would spell. The table tests wrap a fragment in a
 * shared font table and compare the plain text that comes out. The later tests call the byte
 * mapping and the name lookup directly, and look at the font family left on mapped text.
 */
#include "core/symbolfonts.h"
#include "rtfdocument_testing.h"

#include <gtest/gtest.h>
#include <string>

namespace ostrevel {
namespace {

using testing::read;
using testing::RichDocument;
using testing::textOf;

// A document with a text font (0), Symbol (1) and Wingdings (2).
std::string withSymbolFonts(const std::string& content) {
    // \deff0 keeps the fragment in the text font until it selects \f1 or \f2.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f1\\ftech\\fcharset2\\fprq2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}}" +
           content + "}";
}

struct SymbolCase {
    const char* name;
    std::string rtf;
    const char* text; // UTF-8
};

// GoogleTest finds this by argument-dependent lookup and PrintToStringParamName builds the test
// name from it, so a name must be unique and hold only letters, digits and underscores.
void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.name;
}

const SymbolCase kSymbolCases[] = {
    {"symbolLetters_greek", withSymbolFonts("\\f1 abgW"), "αβγΩ"},
    {"symbolHexBytes_signs", withSymbolFonts("\\f1 \\'b7\\'a5\\'b9\\'d6"), "•∞≠√"},
    {"symbolDigitsAndPunctuation_same", withSymbolFonts("\\f1 1+2=3."), "1+2=3."},
    // Word writes a list bullet or an inserted symbol as the font's own code, U+F0B7.
    {"symbolFontCode_mapped", withSymbolFonts("\\f1\\uc1\\u-3913 ?"), "•"},
    {"symbolUnicodeOutsideFontCodes_kept", withSymbolFonts("\\f1\\u945 ?"), "α"},
    {"symbolWithoutUnicode_glyphKeptAsFontCode", withSymbolFonts("\\f1 \\'60"), "\uF060"},
    {"wingdings_pictographs", withSymbolFonts("\\f2 J\\'fc\\'fe\\'22"), "☺✓☑✂"},
    {"wingdings_outsideBasicPlane", withSymbolFonts("\\f2 \\'3c\\'b7"), "💾🕐"},
    {"wingdingsWithoutUnicode_glyphKeptAsFontCode", withSymbolFonts("\\f2 '"), "\uF027"},
    {"textFontAfterSymbol_unchanged", withSymbolFonts("{\\f1 a}\\f0 a{\\f2 J}a"), "αa☺a"},
    {"nameInOtherCase_symbolFont", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 SYMBOL;}}\\f0 p}", "π"},
    {"otherSymbolCharsetFont_bytesAsDocumentCodePage",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Marlett;}}\\f0 a\\'e9}", "aé"},
};

class SymbolFontText : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolFontText, reading_givesCharactersShown) {
    EXPECT_EQ(textOf(read(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, SymbolFontText, ::testing::ValuesIn(kSymbolCases),
                         ::testing::PrintToStringParamName());

TEST(SymbolFonts, everyByte_aCharacterOrTheFontsOwnCode) {
    for (const SymbolFont font : {SymbolFont::symbol, SymbolFont::wingdings}) {
        for (int b = 0x20; b < 0x100; ++b) {
            const char32_t c = symbolFontCharacter(font, static_cast<std::uint8_t>(b));
            // A byte with no Unicode counterpart stays at the base plus the byte, as 0x60 gives
            // U+F060 in the table above.
            const bool ownCode = c == kSymbolFontCodeBase + static_cast<char32_t>(b);
            const bool privateUse = c >= 0xE000 && c <= 0xF8FF;
            // No other private use code may appear, nor a control: below 0x20 and 0x7F to 0x9F are
            // both refused.
            EXPECT_TRUE(ownCode || (!privateUse && c >= 0x20 && (c < 0x7F || c > 0x9F)))
                << static_cast<int>(font) << " " << b;
        }
    }
}

TEST(SymbolFonts, mappedText_takesNoSymbolFace) {
    const RichDocument document = read(withSymbolFonts("\\f1 a\\f2 J\\f0 t"));
    EXPECT_FALSE(testing::formatOf(document, "α").fontFamily.has_value());
    EXPECT_FALSE(testing::formatOf(document, "☺").fontFamily.has_value());
    EXPECT_EQ(testing::formatOf(document, "t").fontFamily, "Times New Roman");
}

// The whole name has to match, regardless of case; a longer name that begins with a known one is
// no match.
TEST(SymbolFonts, faceNames) {
    EXPECT_EQ(symbolFontNamed("Symbol"), SymbolFont::symbol);
    EXPECT_EQ(symbolFontNamed("wingdings"), SymbolFont::wingdings);
    EXPECT_EQ(symbolFontNamed("Wingdings 2"), SymbolFont::none);
    EXPECT_EQ(symbolFontNamed("Symbols"), SymbolFont::none);
    EXPECT_EQ(symbolFontNamed(""), SymbolFont::none);
}

} // namespace
} // namespace ostrevel
