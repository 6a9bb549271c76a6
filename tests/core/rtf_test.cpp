/*
 * Feeds RTF to the reader, from fixture files and from strings built in place, and checks the
 * text, formats, tables, lists and pictures that come out. Input goes through read, which gives a
 * RichDocument; textOf flattens that to one string with a line feed between paragraphs, and
 * formatOf gives the format of a piece of text named by its content. Cases where the text alone
 * matters stand in one table run by a parameterised test, while the others look into paragraphs,
 * runs, cells or pictures. The tests share constants but no changing state, so their order does
 * not matter.
 */
#include "core/rtf.h"
#include "rtfdocument_testing.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

using ostrevel::Alignment;
using ostrevel::CharFormat;
using ostrevel::TextRun;
using ostrevel::testing::RichDocument;

namespace {

using ostrevel::testing::body;
using ostrevel::testing::formatOf;
using ostrevel::testing::read;
using ostrevel::testing::TextCase;
using ostrevel::testing::textOf;

// Opened as binary so that line ends and bytes above 127 reach the reader unchanged. A file that
// cannot be opened fails the test by name but does not stop it: the function goes on and returns
// an empty string, so later failures in the same test may come from this one.
std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(OSTREVEL_FIXTURES) + "/rtf/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The signature is five exact bytes at the very start: {\rt is one byte short, {\RTF1 differs in
// case, and a leading space or a missing brace rules the input out. Such input gives no rich
// document at all, whereas the signature alone gives an empty one.
TEST(Rtf, notRichText_isNullopt) {
    for (const char* bytes : {"", "Hello", "{\\rt", "{\\RTF1 x}", " {\\rtf1 x}", "rtf1"})
        EXPECT_FALSE(ostrevel::testing::load(bytes).rich) << bytes;
}

TEST(Rtf, signatureAlone_isEmptyDocument) {
    EXPECT_TRUE(read("{\\rtf").paragraphs.empty());
}

// \par ends a paragraph rather than starting one, so the final \par here leaves no empty third
// paragraph behind it. An empty paragraph between two \par words does count: a, nothing, b makes
// three.
TEST(Rtf, paragraphs_endAtParWithLastOnlyIfItHasText) {
    EXPECT_EQ(textOf(read(body("a\\par b\\par"))), "a\nb");
    EXPECT_EQ(read(body("a\\par b\\par")).paragraphs.size(), 2u);
    EXPECT_EQ(read(body("a\\par\\par b")).paragraphs.size(), 3u);
    EXPECT_EQ(textOf(read(body("a\\\nb"))), "a\nb"); // backslash before a line end
}

// Sizes are in half points, so ten-point text holds 20 and eighteen-point text 36. Text without a
// size of its own keeps the field unset instead of being given a number, which lets a reader of
// the format tell the two apart.
TEST(Rtf, fontsAndSizes_textWithoutFontTakesDefaultFont) {
    const RichDocument document = read(readFixture("fonts-sizes.rtf"));
    EXPECT_EQ(textOf(document), "default font Arial ten Courier eighteen");
    const CharFormat byDefault = formatOf(document, "default font");
    EXPECT_EQ(byDefault.fontFamily, "Arial"); // \deff0
    EXPECT_EQ(byDefault.fontKind, ostrevel::FontKind::swiss);
    EXPECT_FALSE(byDefault.sizeHalfPoints.has_value());
    const CharFormat arial = formatOf(document, "Arial ten");
    EXPECT_EQ(arial.fontFamily, "Arial");
    EXPECT_EQ(arial.sizeHalfPoints, 20);
    const CharFormat courier = formatOf(document, "Courier eighteen");
    EXPECT_EQ(courier.fontFamily, "Courier New");
    EXPECT_EQ(courier.sizeHalfPoints, 36);
}

TEST(Rtf, characterStyles_followGroupsAndPlain) {
    const RichDocument document = read(readFixture("character-styles.rtf"));
    EXPECT_EQ(textOf(document), "plain bold italic under struck both reset");
    const auto expect = [&](const char* text, bool b, bool i, bool u, bool s) {
        const CharFormat f = formatOf(document, text);
        EXPECT_EQ(f.bold, b) << text;
        EXPECT_EQ(f.italic, i) << text;
        EXPECT_EQ(f.underline != ostrevel::UnderlineStyle::none, u) << text;
        EXPECT_EQ(f.strikeOut, s) << text;
    };
    expect("plain", false, false, false, false);
    expect("bold", true, false, false, false);
    expect("italic", false, true, false, false);
    expect("under", false, false, true, false);
    expect("struck", false, false, false, true);
    expect("both", true, true, false, false);
    expect("reset", false, false, false, false);
}

// The braces around two change no format, so they must not split the run. Of the two spaces after
// \b the first ends the control word and the second is text, hence " four". The last run has the
// first one's format again but stays separate, as the bold run lies between them.
TEST(Rtf, runs_startOnlyWhereFormatChanges) {
    const RichDocument document = read(body("one {two} three{\\b  four}{\\b0  five}"));
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "one two three");
    EXPECT_EQ(runs[1].text, " four");
    EXPECT_EQ(runs[2].text, " five");
}

TEST(Rtf, colours_fromTableWithAutoAndMissingUnset) {
    const RichDocument document = read(readFixture("colours.rtf"));
    EXPECT_EQ(textOf(document), "auto red blue none missing");
    // The automatic colour is kept as an unset value, not as black, so an index of 0 and an index
    // past the table's end give the same result as text that names no colour.
    EXPECT_FALSE(formatOf(document, "auto").color.has_value());
    EXPECT_EQ(formatOf(document, "red").color, 0xFF0000u);
    EXPECT_EQ(formatOf(document, "blue").color, 0x0080FFu);
    EXPECT_FALSE(formatOf(document, "none").color.has_value());    // \cf0
    EXPECT_FALSE(formatOf(document, "missing").color.has_value()); // beyond the table
}

// A colour table's entries in every form they take, read whole and in pieces of every size: the
// form word processors write is read from the bytes, others as tokens, and a piece may end
// anywhere in an entry.
TEST(Rtf, colourTable_entriesOfEveryFormWhereverInputIsCut) {
    // Colours are 0xRRGGBB, with each part held to 0 to 255 and a part left out counting as 0. So
    // \red999\green12\blue007 gives FF, 0C, 07, and \red-5 gives 00. The order of the words,
    // spaces after them, line ends before the semicolon and unknown words make no difference. The
    // first entry, a lone semicolon, is the automatic colour at index 0.
    const struct {
        const char* entry;
        std::optional<std::uint32_t> color;
    } kEntries[] = {
        {";", std::nullopt},
        {"\\red255\\green0\\blue0;", 0xFF0000},
        {"\\red1\\green2\\blue3;", 0x010203},
        {"\\red999\\green12\\blue007;", 0xFF0C07},
        {"\\red0255\\green1\\blue1;", 0xFF0101},
        {"\\red99999999999\\green2\\blue3;", 0xFF0203},
        {"\\red-5\\green1\\blue1;", 0x000101},
        {"\\red1 \\green2 \\blue3 ;", 0x010203},
        {"\\blue3\\red1\\green2;", 0x010203},
        {"\\red1\\blue3;", 0x010003},
        {"\\red1\\green2\\blue3\r\n;", 0x010203},
        {"\\red1\\green2\\blue3\\foo;", 0x010203},
        {"\\red4\\green5\\blue6;", 0x040506},
    };
    std::string rtf = "{\\rtf1{\\colortbl";
    std::string text;
    for (const auto& entry : kEntries)
        rtf += entry.entry;
    rtf += "}";
    // Starts at 1 because index 0 is the automatic colour. Entry 1 is shown by the letter b, entry
    // 2 by c and so on, so each letter occurs once and can be looked up by itself; the letter of
    // entry i is therefore text[i - 1] below.
    for (std::size_t i = 1; i < std::size(kEntries); ++i) {
        text += static_cast<char>('a' + i);
        rtf += "{\\cf" + std::to_string(i) + ' ' + text.back() + '}';
    }
    rtf += "}";
    // A piece size of n makes its first cut after byte n, so going through the sizes up to the
    // whole length puts a cut at each place in the table at least once, in the middle of words and
    // numbers too. The last size reads the input in one go.
    for (std::size_t piece = 1; piece <= rtf.size(); ++piece) {
        const RichDocument document = read(rtf, piece);
        ASSERT_EQ(textOf(document), text) << "pieces of " << piece;
        for (std::size_t i = 1; i < std::size(kEntries); ++i) {
            EXPECT_EQ(formatOf(document, std::string(1, text[i - 1])).color, kEntries[i].color)
                << kEntries[i].entry << " in pieces of " << piece;
        }
    }
}

// The last two cases go beyond single bytes in one code page: box-drawing characters need the OEM
// page, and U+1F600 lies outside the basic plane, so UTF-16 units that arrive as two halves must
// come out as one character.
TEST(Rtf, codePages_decodeHexBytes) {
    const struct {
        const char* fixture;
        const char* text;
    } cases[] = {
        {"cp1252.rtf", "caf\u00E9 costs \u20AC5"},                 // é, €
        {"cp1251.rtf", "\u041F\u0440\u0438\u0432\u0435\u0442"},    // Привет
        {"shift-jis.rtf", "\u65E5\u672C\u30A2"},                   // 日本ア
        {"oem-box.rtf", "\u2554\u2550\u2557\n\u255A\u2550\u255D"}, // ╔═╗ ╚═╝
        {"unicode-surrogates.rtf", "smile \U0001F600 end"},        // 😀
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(read(readFixture(c.fixture))), c.text) << c.fixture;
}

// The bytes of a font's name are read in the code page of that font's own charset. Read as Western
// text, the Shift-JIS name would come out as accented letters and signs and match no installed
// face.
TEST(Rtf, fontName_decodedByItsCharset) {
    const RichDocument document = read(readFixture("shift-jis.rtf"));
    EXPECT_EQ(formatOf(document, "\u65E5").fontFamily, "\uFF2D\uFF33 \u660E\u671D"); // ＭＳ 明朝
}

const TextCase kTextCases[] = {
    {"ansicpg_withoutFont", "{\\rtf1\\ansi\\ansicpg1251 \\'e4\\'e0}", "\u0434\u0430"},
    {"deff_givesCodePage", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 X;}}\\'e4}", "\u0434"},
    {"gbk_doubleByte", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 S;}}\\f0 \\'c4\\'e3\\'ba\\'c3}",
     "\u4F60\u597D"},
    {"literalTrailByte", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 M;}}\\f0 \\'83A}", "\u30A2"},
    {"leadByteWithoutTrail", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 M;}}\\f0 \\'83\\par x}",
     "\uFFFD\nx"},
    {"cpgOverridesCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1253 G;}}\\f0 \\'e1}",
     "\u03B1"},
    {"eightBitBytesAmidLongAscii",
     "{\\rtf1\\ansi caf\xe9s and na\xefve r\xe9sum\xe9s, 0123456789 \xe9}",
     "caf\u00E9s and na\u00EFve r\u00E9sum\u00E9s, 0123456789 \u00E9"},
    {"unknownCodePageReadsAs1252", "{\\rtf1\\ansi\\ansicpg99999 \\'e9}", "\u00E9"},
    {"macCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset77 M;}}\\f0 \\'8e}", "\u00E9"},
    {"fontGroupRestoresCodePage",
     "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fcharset204 C;}{\\f1 L;}}{\\f0 \\'e4}\\'e4}",
     "\u0434\u00E4"},
    {"unicodeSkipsFallback", body("\\u8364?x"), "\u20ACx"},
    {"unicodeNegative", body("\\u-4064?"), "\uF020"},
    {"unicodeSkipsHexFallback", body("\\uc2\\u21487\\'81\\'a0x"), "\u53EFx"},
    {"unicodeSkipCountZero", body("\\uc0\\u8364?"), "\u20AC?"},
    {"unicodeSkipScopedToGroup", body("{\\uc2 \\u8364??}\\u8364?x"), "\u20AC\u20ACx"},
    {"unicodeFallbackStopsAtGroup", body("\\uc3\\u8364?{x}"), "\u20ACx"},
    {"unicodeFallbackKeepsParagraphs", body("\\uc3\\u8364\\par x"), "\u20AC\nx"},
    {"unpairedHighSurrogate", body("\\u-10179?x"), "\uFFFDx"},
    {"unpairedLowSurrogate", body("\\u-8704?x"), "\uFFFDx"},
    {"surrogatePairWithoutFallback", body("\\uc0\\u55357\\u56832"), "\U0001F600"},
    {"symbols",
     body("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\_\\-\\{\\}\\\\"),
     "\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0\u2011{}\\"},
    {"tabAndLine", body("a\\tab b\\line c"), "a\tb\u2028c"},
    {"unknownWordsPassedOver", body("a\\foo123 b\\bar c"), "abc"},
    {"starDestinationSkipped", body("a{\\*\\generator Writer 1;}b{\\*\\unknown {x}y}c"), "abc"},
    {"skippedDestinations",
     body("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header H}{\\footer F}"
          "{\\footnote N}text"),
     "text"},
    {"objectShowsResult",
     body("a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result shown}}b"),
     "ashownb"},
    {"objectWithoutResult", body("a{\\object\\objemb hidden}b"), "ab"},
    {"listText_shown", body("{\\listtext\\'95\\tab}item"), "\u2022\titem"},
    {"hiddenTextLeftOut", body("shown{\\v hidden}\\v gone\\v0  again"), "shown again"},
    {"nestedRowSettingsKeepTheirText",
     body("a{\\*\\nesttableprops\\trowd\\cellx100 Ann\\nestcell}b"), "aAnn\tb"},
    {"textForReadersWithoutNestedTablesLeftOut", body("a{\\nonesttables\\par}b"), "ab"},
    {"unknownStarDestinationStillSkipped", body("a{\\*{\\b x}y}{\\*\\pnseclvl1 z}b"), "ab"},
    {"afterDocumentIgnored", "{\\rtf1 kept}more", "kept"},
};

// Reads one row of the table as a whole document and compares nothing but its text, so a case that
// must check formats or structure needs a test of its own.
class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, reading_givesText) {
    EXPECT_EQ(textOf(read(GetParam().rtf)), GetParam().text);
}

// The case's printed name becomes part of the test's name, so names in the table must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RtfText, testing::ValuesIn(kTextCases),
                         testing::PrintToStringParamName());

TEST(Rtf, wordProcessorFile_showsOnlyItsBody) {
    const RichDocument document = read(readFixture("word-processor.rtf"));
    EXPECT_EQ(textOf(document), "Title\nBody text with bold.");
    ASSERT_EQ(document.paragraphs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].alignment, Alignment::center);
    const CharFormat title = formatOf(document, "Title");
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.sizeHalfPoints, 32);
    EXPECT_EQ(title.color, 0x1F3864u);
    EXPECT_FALSE(title.fontFamily.has_value()); // \f31506 is not in the font table
    EXPECT_EQ(formatOf(document, "bold").fontFamily, "Calibri");
    EXPECT_TRUE(formatOf(document, "bold").bold);
}

// The pictures of a paragraph, in order.
std::vector<const ostrevel::Picture*> picturesOf(const RichDocument& document) {
    // The pointers are borrowed from the document, so it must outlive the vector: keep it in a
    // variable, as the callers here do, and do not pass a temporary.
    std::vector<const ostrevel::Picture*> pictures;
    for (const auto& paragraph : document.paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            if (run.picture) {
                // A picture stands in the text as a run holding one object replacement character,
                // which keeps text positions in step with it. The check is an EXPECT because
                // ASSERT macros cannot be used in a function that returns a value.
                EXPECT_EQ(run.text, "\uFFFC");
                pictures.push_back(run.picture.get());
            }
        }
    }
    return pictures;
}

TEST(Rtf, pictures_oneCharacterEachWithTheirDataHexOrBinary) {
    const RichDocument document = read(readFixture("picture-and-binary.rtf"));
    EXPECT_EQ(textOf(document), "before\uFFFC\uFFFC after");
    const auto pictures = picturesOf(document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->kind, ostrevel::PictureKind::metafile);
    // The length is given because the data holds zero bytes; without it the string would end at
    // the second byte.
    EXPECT_EQ(pictures[0]->data, std::string("\x01\x00\x09\x00\x00\x03\x6e\x00", 8));
    // Hundredths of a millimetre: 100 of them are 57 twips.
    EXPECT_EQ(pictures[0]->widthTwips, 56);
    EXPECT_EQ(pictures[1]->kind, ostrevel::PictureKind::png);
    EXPECT_EQ(pictures[1]->data, "{}\\\\\\p"); // \bin6's six bytes, braces and backslashes too
}

TEST(Rtf, pictureSizes_fromGoalsScalesOrTheDataItself) {
    // A PNG's header: 40 by 20 pixels.
    const std::string png = "89504e470d0a1a0a0000000d494844520000002800000014";
    // A goal size in twips wins and is scaled in percent: 1440 at 50 gives 720, and 720 at 200
    // gives 1440. Without a usable goal the size comes from the PNG's own header at 15 twips a
    // pixel, so 40 by 20 pixels make 600 by 300. Negative and zero goals count as none. Results
    // are held to 31680 twips, which is 22 inches.
    const struct {
        const char* settings;
        int width;
        int height;
    } cases[] = {
        {"\\picwgoal1440\\pichgoal720", 1440, 720},
        {"\\picwgoal1440\\pichgoal720\\picscalex50\\picscaley200", 720, 1440},
        {"\\picw300\\pich100", 600, 300}, // the header's pixels rather than \picw
        {"", 600, 300},
        {"\\picwgoal-5\\pichgoal0", 600, 300},
        {"\\picwgoal99999999\\pichgoal1\\picscalex99999", 31680, 1},
    };
    for (const auto& c : cases) {
        // The space after the settings ends the last control word. Without it the first hex digits
        // would be read on as its number, so that \pichgoal720 followed by 8950 would become
        // \pichgoal7208950.
        const RichDocument document =
            read(body(std::string("{\\pict\\pngblip") + c.settings + ' ' + png + "}"));
        const auto pictures = picturesOf(document);
        // Must be an ASSERT, since the lines after it index the first picture and would read past
        // an empty vector.
        ASSERT_EQ(pictures.size(), 1u) << c.settings;
        EXPECT_EQ(pictures[0]->widthTwips, c.width) << c.settings;
        EXPECT_EQ(pictures[0]->heightTwips, c.height) << c.settings;
    }
}

TEST(Rtf, pictureForms_theOneForPictureReadersShown) {
    // Word writes a picture twice: as a shape's picture and, for older readers, as a metafile.
    const RichDocument document =
        read(body("a{\\*\\shppict{\\pict\\jpegblip ffd8}}{\\nonshppict{\\pict\\wmetafile8 01}}"
                  "{\\object\\objemb{\\*\\objdata 01}{\\result{\\pict\\pngblip "
                  "89}}}{\\v{\\pict\\pngblip 1}}b"));
    // Four pictures go in and two come out. The JPEG in \shppict is shown although its group is
    // starred, and so is the PNG in the object's \result; the metafile in \nonshppict and the
    // picture in hidden text leave no character behind.
    EXPECT_EQ(textOf(document), "a\uFFFC\uFFFCb");
    const auto pictures = picturesOf(document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->kind, ostrevel::PictureKind::jpeg);
    EXPECT_EQ(pictures[1]->kind, ostrevel::PictureKind::png);
}

// The announced count runs past the end of the input, so what follows, braces included, is taken
// as picture data. The picture is never completed and shows nothing, while the text before it
// stays.
TEST(Rtf, binaryAnnouncingMoreThanInput_endsQuietly) {
    EXPECT_EQ(textOf(read(body("a{\\pict\\bin999999 xyz"))), "a");
}

TEST(Rtf, field_showsResultNotInstruction) {
    const RichDocument document = read(readFixture("field-result.rtf"));
    EXPECT_EQ(textOf(document), "see the site now");
    EXPECT_EQ(formatOf(document, "the site").underline, ostrevel::UnderlineStyle::single);
}

// Tabs stand between cells and not after the last one. The empty middle cell of the second row
// still has its tab, which keeps six in the third column.
TEST(Rtf, table_cellsSeparatedByTabsRowsByParagraphs) {
    EXPECT_EQ(textOf(read(readFixture("table.rtf"))), "one\ttwo\tthree\nfour\t\tsix\nafter");
}

TEST(Rtf, tableRows_keepTheirCellsColumnsAndLooks) {
    const RichDocument document =
        read("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
             "\\trowd\\trgaph108\\trleft-108\\trrh400"
             "\\clbrdrt\\brdrs\\brdrw15\\brdrcf1\\clcbpat2\\cellx2000"
             "\\clvertalc\\clshdng2500\\cellx4000\\cellx6000"
             "\\pard\\intbl\\ql Name\\cell\\pard\\intbl\\qr caf\\'e9\\par "
             "two\\cell\\pard\\intbl\\qc x\\cell"
             "\\pard\\intbl last\\cell\\row\\pard after\\par}");
    ASSERT_EQ(document.paragraphs.size(), 2u);
    const ostrevel::Paragraph& row = document.paragraphs[0];
    // The cells' text between tabs, a cell's paragraphs as its lines.
    EXPECT_EQ(textOf(document), "Name\tcaf\u00E9\u2028two\tx\tlast\nafter");
    // The table pointer is set only for paragraphs that are rows, so it is checked before it is
    // followed.
    ASSERT_TRUE(row.table);
    EXPECT_EQ(row.table->leftTwips, -108);
    EXPECT_EQ(row.table->gapTwips, 108);
    EXPECT_EQ(row.table->heightTwips, 400);
    const auto& cells = row.table->cells;
    // The row defines three cells with \cellx but holds four \cell words. The extra cell is kept,
    // with its right edge set from the width of the last defined one: 6000 + (6000 - 4000) = 8000.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].textEnd, 4u);
    EXPECT_EQ(cells[1].textEnd, std::string("Name\tcaf\u00E9\u2028two").size());
    EXPECT_EQ(cells[0].rightTwips, 2000);
    EXPECT_EQ(cells[0].alignment, Alignment::left);
    EXPECT_EQ(cells[1].alignment, Alignment::right);
    EXPECT_EQ(cells[2].alignment, Alignment::center);
    EXPECT_EQ(cells[0].top.style, ostrevel::BorderStyle::single);
    EXPECT_EQ(cells[0].top.widthTwips, 15);
    EXPECT_EQ(cells[0].top.color, 0x0000FFu);
    EXPECT_EQ(cells[0].shading, 0xFFFF00u);
    EXPECT_EQ(cells[1].verticalAlignment, ostrevel::VerticalAlignment::center);
    EXPECT_EQ(cells[1].shading, 0xC0C0C0u); // a quarter of black over the paper
    EXPECT_FALSE(cells[2].shading.has_value());
    // Past the definition, cells go on at the last one's width.
    EXPECT_EQ(cells[3].rightTwips, 8000);
    // \pard without \intbl takes the text out of the table, so the paragraph after the row must
    // not inherit its cells.
    EXPECT_FALSE(document.paragraphs[1].table);
}

TEST(Rtf, tableCells_keepTheirPlacesWhereverTheRowIsCut) {
    // A row long enough to be handed out in parts joins up as the row read whole.
    std::string rtf = "{\\rtf1\\trowd";
    // \cellx gives a cell's right edge and not its width, so 600 cells of 50 twips have edges at
    // 50, 100 and on to 30000.
    for (int i = 1; i <= 600; ++i)
        rtf += "\\cellx" + std::to_string(i * 50);
    // Each cell holds a bold c and a plain number, so its text is made of two runs and a cut can
    // fall between runs as well as between cells.
    for (int i = 0; i < 600; ++i)
        rtf += "{\\b c}" + std::to_string(i) + "\\cell ";
    const RichDocument document = read(rtf + "\\row}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& cells = document.paragraphs[0].table->cells;
    ASSERT_EQ(cells.size(), 600u);
    const std::string text = textOf(document);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A cell starts one byte past the end of the one before, over the tab between them. The
        // first cell, c0, ends at 2, so c1 starts at 3 and ends at 5. An offset lost where the
        // row's parts join would shift the later cells and show here.
        const std::size_t start = i == 0 ? 0 : cells[i - 1].textEnd + 1;
        EXPECT_EQ(text.substr(start, cells[i].textEnd - start), "c" + std::to_string(i)) << i;
        EXPECT_EQ(cells[i].rightTwips, static_cast<int>(i + 1) * 50);
    }
}

TEST(Rtf, nestedTables_keepTheirTextInOrderAndCellsApart) {
    const RichDocument document =
        read("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap1 outer\\cell"
             "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx100"
             "\\cellx200\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1 tail\\cell\\row}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    // A nested cell ends in a tab and a nested row in a line separator, so the inner table stays
    // inside the outer cell's text and makes no paragraph. The \par in \nonesttables is meant for
    // readers that cannot nest and is dropped; otherwise the row would break in two.
    EXPECT_EQ(textOf(document), "outer\ta\tb\t\u2028tail");
    // The nested row's settings are not the outer row's.
    ASSERT_TRUE(document.paragraphs[0].table);
    // The nested definition ends its cells at 100 and 200 twips. Two cells ending at 3000 and 6000
    // show that it did not replace the outer one.
    ASSERT_EQ(document.paragraphs[0].table->cells.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].table->cells[1].rightTwips, 6000);
}

// A list table as Word and TextEdit write them: a bulleted list whose bullet is a Symbol byte,
// a numbered one of three levels (decimal, lower letters, upper roman), and their overrides.
const std::string kListTable =
    "{\\fonttbl{\\f0 Times;}{\\f3\\fcharset2 Symbol;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1"
    "{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f3\\fi-360\\li720}\\listid100}"
    "{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc4\\levelstartat1\\levelfollow1{\\leveltext\\'03\\'00.\\'01;}}"
    "{\\listlevel\\levelnfc1\\levelstartat4\\levelfollow2{\\leveltext\\'02\\'02);}}\\listid200}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext\\leveltemplateid1\\'01\\uc0\\u8226 "
    ";}}\\listid300}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid200\\ls2}{\\listoverride\\listid300\\ls3}}";

TEST(Rtf, listsWithoutListText_numberedAsTheirTableSays) {
    const RichDocument document =
        read("{\\rtf1\\ansi" + kListTable +
             "\\pard\\ls1 dot\\par\\pard\\ls2 one\\par\\pard\\ls2\\ilvl1 sub\\par"
             "\\pard\\ls2\\ilvl1 sub\\par\\pard\\ls2\\ilvl2 deep\\par\\pard\\ls2 two\\par"
             "\\pard\\ls2\\ilvl1 again\\par\\pard\\ls3 mac\\par\\pard\\ls9 none\\par"
             "\\pard plain}");
    // A level's text is a length byte followed by characters in which a byte below the level count
    // stands for that level's number: \'03\'00.\'01 gives 1.a, then 1.b. The third level starts at
    // 4 in upper roman, hence IV). A tab follows the marker by default, a space with \levelfollow1
    // and nothing with \levelfollow2. Going back to the first level gives 2. and starts the
    // letters again at a. \ls9 has no override, so its paragraph gets no marker.
    EXPECT_EQ(textOf(document),
              "\u2022\tdot\n1.\tone\n1.a sub\n1.b sub\nIV)deep\n2.\ttwo\n2.a again\n"
              "\u2022\tmac\nnone\nplain");
}

TEST(Rtf, listsWithListText_showTheFilesOwn) {
    // The list text given wins, and the list counts on through it.
    const RichDocument document =
        read("{\\rtf1\\ansi" + kListTable +
             "{\\listtext 7.\\tab}\\pard\\ls2 given\\par\\pard\\ls2 counted\\par"
             "{\\pntext\\f3\\'b7\\tab}\\pard\\ls1 symbol\\par}");
    // The paragraph shown as 7. still counts as the list's first, so the next one is 2. and not 8.
    // The older \pntext is shown in the same way, its Symbol byte B7 read as a bullet, and the
    // marker from the list table is not added to it.
    EXPECT_EQ(textOf(document), "7.\tgiven\n2.\tcounted\n\u2022\tsymbol");
}

TEST(Rtf, truncatedInput_showsWhatWasRead) {
    const RichDocument document = read(readFixture("truncated.rtf"));
    // Input that stops early is no error: the last paragraph is handed over without its \par, with
    // the format in force at that point.
    EXPECT_EQ(textOf(document), "first\nbold and more");
    EXPECT_TRUE(formatOf(document, "bold").bold);
}

TEST(Rtf, extraClosingBrace_showsWhatWasRead) {
    EXPECT_EQ(textOf(read(readFixture("extra-brace.rtf"))), "kept");
}

// Alignment and indents are taken as they stand when \par is met, not when the text is. In {\qc
// grouped}\par the closing brace has already restored \qj, so that paragraph is justified. The
// last paragraph has no \par and is closed by the end of the document.
TEST(Rtf, paragraphFormat_takenAtParagraphEnd) {
    const RichDocument document =
        read(body("\\qc\\li720\\ri360\\fi-360 centred\\par still\\par\\pard\\qr right\\par"
                  "\\pard\\qj j\\par{\\qc grouped}\\par left"));
    ASSERT_EQ(document.paragraphs.size(), 6u);
    const auto& p = document.paragraphs;
    EXPECT_EQ(p[0].alignment, Alignment::center);
    EXPECT_EQ(p[0].leftIndentTwips, 720);
    EXPECT_EQ(p[0].rightIndentTwips, 360);
    EXPECT_EQ(p[0].firstLineIndentTwips, -360);
    EXPECT_EQ(p[1].alignment, Alignment::center); // paragraph format carries on until \pard
    EXPECT_EQ(p[2].alignment, Alignment::right);
    EXPECT_EQ(p[2].leftIndentTwips, 0);
    EXPECT_EQ(p[3].alignment, Alignment::justify);
    EXPECT_EQ(p[4].alignment, Alignment::justify); // the group closed before its \par
    EXPECT_EQ(p[5].alignment, Alignment::justify);
}

TEST(Rtf, outOfRangeNumbers_clamped) {
    const RichDocument document =
        read(body("\\fs99999999999\\li-99999999999\\cf99999999999 big\\par{\\fs0 zero}\\fs"
                  " default"));
    EXPECT_EQ(formatOf(document, "big").sizeHalfPoints, 3276); // Word's largest, 1638 points
    // However the huge index is held in range, it still lies beyond the colour table, so the
    // colour stays unset.
    EXPECT_FALSE(formatOf(document, "big").color.has_value());
    EXPECT_EQ(document.paragraphs[0].leftIndentTwips, -31680);
    // A size of zero counts as no size given, so the text falls back to the viewer's own size
    // instead of vanishing.
    EXPECT_FALSE(formatOf(document, "zero").sizeHalfPoints.has_value());
    // \fs without a number means its default, 24 half points or 12 points. It replaces the huge
    // size set earlier, which is still in force here because only the \fs0 was inside a group.
    EXPECT_EQ(formatOf(document, "default").sizeHalfPoints, 24);
}

// These groups change no format, so the test is about depth alone. A reader that called itself
// once for each group would run out of stack long before a million; nesting must be kept in data
// instead.
TEST(Rtf, millionNestedGroups_giveTheirText) {
    constexpr std::size_t kDepth = 1'000'000;
    const std::string rtf =
        "{\\rtf1 " + std::string(kDepth, '{') + "deep" + std::string(kDepth, '}') + " out}";
    EXPECT_EQ(textOf(read(rtf)), "deep out");
}

TEST(Rtf, nestedGroupsEachChangingFormat_restoreOnClose) {
    constexpr std::size_t kDepth = 100'000;
    std::string rtf = "{\\rtf1 ";
    // Each level differs from the one around it, so each closing brace has a format to restore.
    // The last index, 99,999, is odd, so the innermost group is the \b0 one.
    for (std::size_t i = 0; i < kDepth; ++i)
        rtf += i % 2 == 0 ? "{\\b " : "{\\b0 ";
    rtf += "deep" + std::string(kDepth, '}') + "out}";
    const RichDocument document = read(rtf);
    EXPECT_EQ(textOf(document), "deepout");
    EXPECT_FALSE(formatOf(document, "deep").bold); // the innermost group has \b0
    EXPECT_FALSE(formatOf(document, "out").bold);
}

// Uses the last of 100,000 entries, so a limit on the table's size, or a font number cut short,
// would show as a wrong or missing face. A lookup that searched the table for each entry added
// would make this test very slow.
TEST(Rtf, largeFontTable_lastFontUsable) {
    constexpr int kFonts = 100'000;
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < kFonts; ++i)
        rtf += "{\\f" + std::to_string(i) + "\\fcharset0 Face" + std::to_string(i) + ";}";
    rtf += "}\\f" + std::to_string(kFonts - 1) + " text}";
    EXPECT_EQ(formatOf(read(rtf), "text").fontFamily, "Face" + std::to_string(kFonts - 1));
}

// Some writers leave out the braces around each font, and then the semicolon is what ends an entry
// and the next \f starts another.
TEST(Rtf, fontTableWithoutGroups_readsEachEntry) {
    const RichDocument document =
        read("{\\rtf1{\\fonttbl\\f0\\fnil Alpha;\\f1\\froman Beta;}\\f1 b\\f0 a}");
    EXPECT_EQ(formatOf(document, "b").fontFamily, "Beta");
    EXPECT_EQ(formatOf(document, "a").fontFamily, "Alpha");
}

// The entry's name is Century alone: the groups inside it must not add their text. \panose is
// passed over, while \falt is kept apart as the face to try when the first is missing. The
// semicolon after those groups still ends the entry.
TEST(Rtf, fontEntry_keepsFamilyWordAndAlternative) {
    const RichDocument document =
        read("{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset0 Century{\\*\\panose 0}{\\*\\falt "
             "Times New Roman};}{\\f1\\fmodern Mono;}}\\f0 a\\f1 b\\plain c}");
    EXPECT_EQ(textOf(document), "abc");
    const CharFormat century = formatOf(document, "a");
    EXPECT_EQ(century.fontFamily, "Century");
    EXPECT_EQ(century.fontAlternative, "Times New Roman");
    EXPECT_EQ(century.fontKind, ostrevel::FontKind::roman);
    EXPECT_EQ(formatOf(document, "b").fontKind, ostrevel::FontKind::modern);
    EXPECT_TRUE(formatOf(document, "b").fontAlternative.empty());
    // Without \deff, text without \f is in font 0, as Word and LibreOffice read it.
    EXPECT_EQ(formatOf(document, "c").fontFamily, "Century");
}

// \deff normally comes before the font table. Here it names font 1 after the table has been read,
// and it must hold both for text with no \f and for text after \plain.
TEST(Rtf, defaultFont_namedAfterTheTable_stillGivesTheFace) {
    const RichDocument document =
        read("{\\rtf1{\\fonttbl{\\f0 Alpha;}{\\f1 Beta;}}\\deff1 x{\\f0 y}\\plain z}");
    EXPECT_EQ(formatOf(document, "x").fontFamily, "Beta");
    EXPECT_EQ(formatOf(document, "y").fontFamily, "Alpha");
    EXPECT_EQ(formatOf(document, "z").fontFamily, "Beta");
}

// Each character setting and the format it gives, with \plain and groups undoing it.
TEST(Rtf, characterSettings_giveTheirFormats) {
    using ostrevel::Capitals;
    using ostrevel::Script;
    using ostrevel::UnderlineStyle;
    const RichDocument document =
        read("{\\rtf1{\\colortbl;\\red255\\green255\\blue0;\\red0\\green128\\blue0;}"
             "{\\super sup}{\\sub sub}{\\super\\nosupersub nos}{\\up rai}{\\dn8 low}"
             "{\\uldb dbl}{\\ulwave wav}{\\uld dot}{\\ulw wor}{\\ul\\ul0 off}"
             "{\\striked1 dst}{\\caps cap}{\\scaps sca}"
             "{\\highlight1 hil}{\\chcbpat2 sha}{\\cb2\\highlight1 ove}{\\highlight0 non}"
             "\\plain pla}");
    EXPECT_EQ(formatOf(document, "sup").script, Script::superscript);
    EXPECT_EQ(formatOf(document, "sub").script, Script::subscript);
    EXPECT_EQ(formatOf(document, "nos").script, Script::normal);
    EXPECT_EQ(formatOf(document, "rai").baselineShiftHalfPoints, 6);
    EXPECT_EQ(formatOf(document, "low").baselineShiftHalfPoints, -8);
    EXPECT_EQ(formatOf(document, "dbl").underline, UnderlineStyle::doubled);
    EXPECT_EQ(formatOf(document, "wav").underline, UnderlineStyle::wave);
    EXPECT_EQ(formatOf(document, "dot").underline, UnderlineStyle::dotted);
    EXPECT_EQ(formatOf(document, "wor").underline, UnderlineStyle::words);
    EXPECT_EQ(formatOf(document, "off").underline, UnderlineStyle::none);
    EXPECT_TRUE(formatOf(document, "dst").doubleStrike);
    EXPECT_EQ(formatOf(document, "cap").capitals, Capitals::all);
    EXPECT_EQ(formatOf(document, "sca").capitals, Capitals::small);
    EXPECT_EQ(formatOf(document, "hil").background, 0xFFFF00u);
    EXPECT_EQ(formatOf(document, "sha").background, 0x008000u);
    EXPECT_EQ(formatOf(document, "ove").background, 0xFFFF00u); // the highlight over the shading
    EXPECT_FALSE(formatOf(document, "non").background.has_value());
    // There is no font table here, so after \plain the whole format, font fields included, equals
    // a default one.
    EXPECT_EQ(formatOf(document, "pla"), CharFormat{});
}

TEST(Rtf, paragraphSpacing_readWithItsKinds) {
    using ostrevel::LineSpacing;
    // The sign of \sl chooses the kind: 360 is a least height, -300 an exact height kept as 300,
    // and 0 means single spacing. With \slmult1 the number is a multiple of a single line's 240,
    // so 480 is double spacing.
    const RichDocument document =
        read(body("\\sb120\\sa240 a\\par\\pard\\sl360 b\\par\\pard\\sl-300 c\\par"
                  "\\pard\\sl480\\slmult1 d\\par\\pard\\sl0 e\\par\\pard\\sl99999999 f"));
    const auto& p = document.paragraphs;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].spaceBeforeTwips, 120);
    EXPECT_EQ(p[0].spaceAfterTwips, 240);
    EXPECT_EQ(p[0].lineSpacing, LineSpacing::single);
    EXPECT_EQ(p[1].lineSpacing, LineSpacing::atLeast);
    EXPECT_EQ(p[1].lineSpacingValue, 360);
    EXPECT_EQ(p[1].spaceBeforeTwips, 0); // \pard
    EXPECT_EQ(p[2].lineSpacing, LineSpacing::exactly);
    EXPECT_EQ(p[2].lineSpacingValue, 300);
    EXPECT_EQ(p[3].lineSpacing, LineSpacing::multiple);
    EXPECT_EQ(p[3].lineSpacingValue, 480);
    EXPECT_EQ(p[4].lineSpacing, LineSpacing::single);
    EXPECT_EQ(p[5].lineSpacingValue, 31680); // clamped as indents are
}

TEST(Rtf, fontCharsets_decideOverTheDocumentCodePage) {
    // ANSI is Windows' Western page in a Chinese document; \cpg decides over both.
    const RichDocument document =
        read("{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}"
             "{\\f1\\fcharset136 MingLiU;}{\\f2\\fcharset0\\cpg1251 C;}}"
             "\\f0 A\\'a0B caf\\'e9 \\f1\\'a4\\'a4\\f2\\'e4}");
    EXPECT_EQ(textOf(document), "A\u00A0B caf\u00E9 \u4E2D\u0434");
}

TEST(Rtf, zapfDingbats_readAsTheDingbatsTheyShow) {
    const RichDocument document =
        read("{\\rtf1\\mac{\\fonttbl{\\f0 Times;}{\\f18\\fcharset2 Zapf Dingbats;}}"
             "{\\f18 \\u-4031\\'41\\'48\\'6c\\'a8\\'ac\\'d5\\'fe}:A}");
    EXPECT_EQ(textOf(document), "\u2721\u2605\u25CF\u2663\u2460\u2192\u27BE:A");
    EXPECT_FALSE(
        formatOf(document, "\u2721").fontFamily.has_value()); // the viewer's font draws them
}

// A font number missing from the table does not fall back to the default font, Alpha; the family
// is left unset.
TEST(Rtf, undefinedFont_keepsViewerFont) {
    const RichDocument document = read("{\\rtf1{\\fonttbl{\\f0 Alpha;}}\\f7 x}");
    EXPECT_FALSE(formatOf(document, "x").fontFamily.has_value());
}

} // namespace
