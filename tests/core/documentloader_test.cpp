#include "core/documentloader.h"
#include "core/utf8.h"
#include "rtfdocument_testing.h"
#include "wholedocument.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

using ostrevel::LoadOptions;
using ostrevel::testing::load;
using ostrevel::testing::read;
using ostrevel::testing::RichDocument;
using ostrevel::testing::textOf;

namespace {

// Everything the viewer shows of a document: text, formats and paragraph settings.
std::string describe(const RichDocument& document) {
    std::ostringstream out;
    for (const ostrevel::Paragraph& paragraph : document.paragraphs) {
        out << "P" << static_cast<int>(paragraph.alignment) << ',' << paragraph.leftIndentTwips
            << ',' << paragraph.rightIndentTwips << ',' << paragraph.firstLineIndentTwips << ','
            << paragraph.spaceBeforeTwips << ',' << paragraph.spaceAfterTwips << ','
            << static_cast<int>(paragraph.lineSpacing) << ',' << paragraph.lineSpacingValue << ':';
        for (const ostrevel::TextRun& run : paragraph.runs) {
            const ostrevel::CharFormat& f = run.format;
            out << '<' << f.fontFamily.value_or("-") << '|' << f.sizeHalfPoints.value_or(0) << '|'
                << f.color.value_or(0x1000000) << '|' << f.background.value_or(0x1000000) << '|'
                << f.bold << f.italic << static_cast<int>(f.underline) << f.strikeOut
                << static_cast<int>(f.script) << f.baselineShiftHalfPoints << '>' << run.text;
        }
        out << '\n';
    }
    return out.str();
}

struct PieceCase {
    const char* name;
    std::string rtf;
};

// Cases print as their names, so each test is named by its case.
void PrintTo(const PieceCase& c, std::ostream* out) {
    *out << c.name;
}

// Each document holds the token that piece boundaries must not break.
const PieceCase kPieceCases[] = {
    {"control_words", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs28 one \\b two\\b0 "
                      "\\f1\\cf1 three\\par\\qc\\li-360 four\\par}"},
    {"hex_escapes", "{\\rtf1\\ansi caf\\'e9 \\'c9t\\'e9\\par na\\'efve}"},
    {"double_byte_hex", "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}"
                        "\\f0 \\'82\\'a0\\'82\\'a2 text}"},
    {"unicode_and_fallback", "{\\rtf1\\ansi\\uc2 a\\u8364\\'80\\'80 b\\uc1\\u-3913? c"
                             "\\u55357\\u56832? d}"},
    {"binary_blob", "{\\rtf1\\ansi before{\\*\\blip\\bin12 {}\\x\\'zz\\bin} after\\par end}"},
    {"nested_groups", "{\\rtf1{\\b{\\i{\\ul deep}}}\\par{\\fs48 big}\\par}"},
};

class LoadInPieces : public testing::TestWithParam<PieceCase> {};

TEST_P(LoadInPieces, readInAnyPiecesEqualsReadWhole) {
    const PieceCase& c = GetParam();
    const std::string whole = describe(read(c.rtf));
    ASSERT_FALSE(whole.empty());
    for (std::size_t piece = 1; piece < c.rtf.size(); ++piece)
        EXPECT_EQ(describe(read(c.rtf, piece)), whole) << "pieces of " << piece << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Table, LoadInPieces, testing::ValuesIn(kPieceCases),
                         testing::PrintToStringParamName());

// One paragraph long enough to be handed out before it ends: many runs, then one long run of
// characters of two and three bytes, centred by a word near its end, then a short paragraph.
std::string longParagraph() {
    std::string rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 1500; ++i)
        rtf += i % 2 == 0 ? "\\b x" : "\\b0 y";
    for (int i = 0; i < 12000; ++i)
        rtf += i % 3 == 0 ? "\\'e9" : i % 3 == 1 ? "\\u8364?" : "a";
    return rtf + "\\qc end\\par\\pard short}";
}

TEST(DocumentLoader, longParagraphReadInAnyPiecesEqualsReadWhole) {
    const std::string rtf = longParagraph();
    const std::string whole = describe(read(rtf));
    ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 2);
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{4096}, std::size_t{65536}})
        EXPECT_EQ(describe(read(rtf, piece)), whole) << "pieces of " << piece << " bytes";
}

TEST(DocumentLoader, frontOfALongParagraphComesBeforeItEnds) {
    ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(longParagraph()), {});
    loader.start(8192);
    std::vector<ostrevel::Paragraph> front = loader.takeParagraphs();
    ASSERT_EQ(front.size(), 1U);
    EXPECT_TRUE(front[0].continues);
    EXPECT_GE(front[0].runs.size(), 255U);
    EXPECT_EQ(front[0].alignment, ostrevel::Alignment::left); // \\qc is not read yet
    RichDocument document;
    ostrevel::testing::addParagraphs(document, std::move(front));
    ostrevel::testing::readToEnd(loader);
    ostrevel::testing::addParagraphs(document, loader.takeParagraphs());
    ASSERT_EQ(document.paragraphs.size(), 2U);
    EXPECT_FALSE(document.paragraphs[0].continues);
    EXPECT_EQ(document.paragraphs[0].alignment, ostrevel::Alignment::center);
}

TEST(DocumentLoader, aLongParagraphHandedOutInPiecesAtOnceIsOneParagraph) {
    ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(longParagraph()), {});
    loader.start(8192);
    ostrevel::testing::readToEnd(loader);
    std::vector<ostrevel::Paragraph> handedOut = loader.takeParagraphs();
    ASSERT_GT(handedOut.size(), 2U);
    ASSERT_TRUE(handedOut[0].continues);
    RichDocument document;
    ostrevel::testing::addParagraphs(document, std::move(handedOut));
    ASSERT_EQ(document.paragraphs.size(), 2U);
    EXPECT_FALSE(document.paragraphs[0].continues);
    EXPECT_EQ(document.paragraphs[0].alignment, ostrevel::Alignment::center);
}

TEST(DocumentLoader, kindComesFromTheFirstBytesWhateverThePieceSize) {
    EXPECT_TRUE(load("{\\rtf1 x}", {}, 1).rich);
    EXPECT_FALSE(load("{\\rtf1 x}", {.plainOnly = true}, 1).rich);
    EXPECT_EQ(load("{\\rtf1 x}", {.plainOnly = true}, 1).plainBytes, "{\\rtf1 x}");
    EXPECT_FALSE(load(" {\\rtf1 x}", {}, 1).rich);
    EXPECT_FALSE(load("", {}, 1).rich);
}

TEST(DocumentLoader, plainTextReadInPiecesKeepsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    EXPECT_EQ(load(bytes, {}, 7).plainBytes, bytes);
}

// The same art in every encoding the loader reads, in pieces small and large: the text kept is
// the UTF-8 of the art's glyphs, the mark left out (code page 437 keeps its own bytes).
TEST(DocumentLoader, plainTextInAnyEncodingIsKeptAsItsGlyphs) {
    std::string glyphs = "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 caf\xC3\xA9\r\n";
    for (int i = 0; i < 2000; ++i)
        glyphs += "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88 \xE2\x96\x91\xE6\x97\xA5\r\n";
    std::string utf16le = "\xFF\xFE";
    std::string utf32be("\0\0\xFE\xFF", 4);
    for (std::string_view rest = glyphs; !rest.empty();) {
        const ostrevel::utf8::Sequence s = ostrevel::utf8::next(rest);
        rest.remove_prefix(static_cast<std::size_t>(s.length));
        utf16le += static_cast<char>(s.character & 0xFF);
        utf16le += static_cast<char>(s.character >> 8);
        for (const int shift : {24, 16, 8, 0})
            utf32be += static_cast<char>(s.character >> shift & 0xFF);
    }
    using ostrevel::TextEncoding;
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    } table[] = {
        {"utf8", glyphs, TextEncoding::utf8},
        {"utf8Marked", "\xEF\xBB\xBF" + glyphs, TextEncoding::utf8},
        {"utf16le", utf16le, TextEncoding::utf16le},
        {"utf32be", utf32be, TextEncoding::utf32be},
    };
    for (const auto& [name, bytes, encoding] : table) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{4099}, SIZE_MAX}) {
            const ostrevel::testing::LoadedDocument loaded = load(bytes, {}, piece);
            EXPECT_EQ(loaded.encoding, encoding) << name << " in pieces of " << piece;
            EXPECT_EQ(loaded.plainBytes, glyphs) << name << " in pieces of " << piece;
        }
    }
    // Art saved twice shows as the glyphs of the bytes it was saved from.
    const ostrevel::testing::LoadedDocument savedTwice =
        load("\xC3\x9B\xC3\x9B\xC3\x9B\xC3\x9B \xC2\xB1\xC2\xB2", {}, 3);
    EXPECT_EQ(savedTwice.encoding, TextEncoding::cp437SavedAsUtf8);
    EXPECT_EQ(savedTwice.plainBytes, "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88 "
                                     "\xE2\x96\x92\xE2\x96\x93");
    // Code page 437 stays as its bytes.
    EXPECT_EQ(load("\xC9\xCD\xBB \xDB\xDB", {}, 2).plainBytes, "\xC9\xCD\xBB \xDB\xDB");
}

TEST(DocumentLoader, readingStopsWhereTheDocumentGroupCloses) {
    EXPECT_EQ(textOf(read("{\\rtf1 kept}{\\rtf1 not read}", 3)), "kept");
}

// A source that says it holds far more than any memory, as a sparse file of terabytes does.
class ClaimsTerabytes final : public ostrevel::ByteSource {
public:
    explicit ClaimsTerabytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t expectedSize() const override { return std::uint64_t{1} << 42; }
    std::size_t read(std::span<char> room) override { return bytes_.read(room); }
    bool ended() const override { return bytes_.ended(); }

private:
    ostrevel::MemorySource bytes_;
};

TEST(DocumentLoader, limitBoundsThePlainTextsRoomWhetherOrNotRichTextWasLookedFor) {
    for (const bool plainOnly : {false, true}) {
        const ostrevel::testing::LoadedDocument loaded =
            load(std::make_unique<ClaimsTerabytes>("top of a huge file"),
                 {.plainOnly = plainOnly, .maxLength = 6});
        EXPECT_EQ(loaded.plainBytes, "top of") << "plain only: " << plainOnly;
    }
}

struct LimitCase {
    const char* name;
    std::string bytes;
    LoadOptions options;
    std::string kept; // plain bytes, or the rich text with paragraphs joined by '\n'
};

// Cases print as their names, so each test is named by its case.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

// The limit counts bytes of plain text, and what the viewer's offsets count of rich text: UTF-16
// units and paragraph ends.
const LimitCase kLimitCases[] = {
    {"plain_bytes", "abc\r\ndef", {.maxLength = 6}, "abc\r\nd"},
    {"plain_shorter_than_limit", "abc", {.maxLength = 10}, "abc"},
    // Bytes of UTF-8, never half a character: ═ is three.
    {"utf8_bytes_whole_characters",
     "ab\xE2\x95\x90\xE2\x95\x90",
     {.maxLength = 7},
     "ab\xE2\x95\x90"},
    {"utf16_bytes_of_the_text_kept",
     std::string("\xFF\xFE"
                 "a\0\x50\x25\x50\x25",
                 8),
     {.maxLength = 4},
     "a\xE2\x95\x90"},
    {"rich_characters_not_bytes",
     "{\\rtf1\\ansi caf\\'e9s and more}",
     {.maxLength = 5},
     "caf\xC3\xA9s"},
    {"rich_paragraph_end_counts_one", "{\\rtf1 ab\\par cd\\par ef}", {.maxLength = 4}, "ab\nc"},
    {"rich_cut_right_after_a_paragraph", "{\\rtf1 ab\\par cd}", {.maxLength = 2}, "ab"},
    {"rich_character_beyond_the_basic_plane_is_two",
     "{\\rtf1 a\\u55357\\u56832?b}",
     {.maxLength = 2},
     "a"},
    // 1,500 toggled letters, then 500 of the long run: 166 times e-acute, euro sign and
    // "a" (six bytes), then e-acute and euro sign.
    {"rich_cut_inside_a_long_paragraph",
     longParagraph(),
     {.maxLength = 2000},
     textOf(read(longParagraph())).substr(0, 1500 + 166 * 6 + 5)},
    // The long paragraph whole (13,503 characters), its end and "s".
    {"rich_paragraph_after_a_long_one_counts_its_end",
     longParagraph(),
     {.maxLength = 13503 + 1 + 1},
     textOf(read(longParagraph())).substr(0, textOf(read(longParagraph())).size() - 4)},
    {"rtf_read_as_plain_counts_bytes",
     "{\\rtf1 abcdef}",
     {.plainOnly = true, .maxLength = 4},
     "{\\rt"},
};

class LoadWithLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(LoadWithLimit, keepsTheFirstCharactersUpToTheLimit) {
    const LimitCase& c = GetParam();
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, SIZE_MAX}) {
        const ostrevel::testing::LoadedDocument loaded = load(c.bytes, c.options, piece);
        EXPECT_EQ(loaded.rich ? textOf(loaded.document) : loaded.plainBytes, c.kept)
            << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoadWithLimit, testing::ValuesIn(kLimitCases),
                         testing::PrintToStringParamName());

} // namespace
