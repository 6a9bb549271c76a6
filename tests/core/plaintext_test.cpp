#include "core/plaintext.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace ostrevel {
namespace {

std::vector<std::string> linesOf(const PlainText& text) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.lineCount(); ++i)
        lines.emplace_back(text.line(i));
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class PlainTextLines : public testing::TestWithParam<LineCase> {};

TEST_P(PlainTextLines, endsLinesAtCrLfLoneLfAndLoneCr) {
    const PlainText text(std::string_view(GetParam().bytes));
    EXPECT_EQ(linesOf(text), GetParam().lines);
    EXPECT_EQ(text.bytes(), GetParam().bytes); // no byte dropped or changed
}

// Pads a case past sixteen bytes so the block scan meets its line ends at every position.
std::string padded(std::size_t pad, const std::string& tail) {
    return std::string(pad, 'x') + tail;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainTextLines,
    testing::Values(
        LineCase{"empty", "", {""}}, LineCase{"noLineEnd", "abc", {"abc"}},
        LineCase{"crLf", "a\r\nb\r\n", {"a", "b", ""}},
        LineCase{"lfOnly", "a\nb\n", {"a", "b", ""}}, LineCase{"crOnly", "a\rb\r", {"a", "b", ""}},
        LineCase{"crCrLfIsTwoLineEnds", "a\r\r\nb", {"a", "", "b"}},
        LineCase{"lfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
        LineCase{"loneCrAsLastByte", "a\r", {"a", ""}},
        LineCase{"nulDoesNotEndTheText", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
        LineCase{"eofByteIsText",
                 "a\x1A"
                 "b",
                 {"a\x1A"
                  "b"}},
        LineCase{"crLfAcrossABlockBoundary", padded(15, "\r\nb"), {padded(15, ""), "b"}},
        LineCase{"crAtABlockEnd", padded(15, "\rb"), {padded(15, ""), "b"}},
        LineCase{
            "manyLineEndsInOneBlock", // 14 line ends: LF, CR, CR LF, LF, CR LF, CR, CR, CR LF, ...
            "\n\r\r\n\n\r\n\r\r\r\n\n\n\r\r\n\n\r", std::vector<std::string>(15)}),
    testing::PrintToStringParamName());

TEST(PlainText, blockScanAgreesWithByteScanAtEveryOffset) {
    // One line end of each kind at every position of the first blocks.
    for (std::size_t pad = 0; pad < 40; ++pad) {
        for (const std::string ending : {"\r\n", "\n", "\r"}) {
            const PlainText text(std::string_view(padded(pad, ending + "z" + ending)));
            ASSERT_EQ(text.lineCount(), 3u) << pad;
            EXPECT_EQ(text.line(0), padded(pad, ""));
            EXPECT_EQ(text.line(1), "z");
            EXPECT_EQ(text.line(2), "");
        }
    }
}

TEST(PlainText, lineOfFindsTheLineHoldingAnOffset) {
    const PlainText text(std::string_view("ab\r\ncd\ne"));
    EXPECT_EQ(text.lineOf(0), 0u);
    EXPECT_EQ(text.lineOf(3), 0u); // the LF of CR LF belongs to the line it ends
    EXPECT_EQ(text.lineOf(4), 1u);
    EXPECT_EQ(text.lineOf(7), 2u);
    EXPECT_EQ(text.lineStart(2), 7u);
}

TEST(PlainText, indexHoldsAcrossGroupsAndLongLines) {
    // Lines of every length class: short, just under and over 65,535 bytes, across many groups.
    std::vector<std::string> lines;
    std::string bytes;
    for (std::size_t i = 0; i < 300; ++i) {
        const std::size_t length = i % 50 == 7 ? 65533 + i % 5 : i % 50 == 9 ? 200000 : i % 13;
        lines.push_back(std::string(length, static_cast<char>('a' + i % 26)));
        bytes += lines.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    lines.emplace_back();
    const PlainText text{std::string_view(bytes)};
    ASSERT_EQ(text.lineCount(), lines.size());
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(text.lineStart(i), start) << i;
        ASSERT_EQ(text.line(i), lines[i]) << i;
        ASSERT_EQ(text.lineOf(start), i) << i;
        start += lines[i].size() + (i % 3 == 0 ? 2 : 1);
    }
}

// Feeds bytes in pieces of one size, as a file read piece by piece: into the room made for the
// text first, then beyond it, as a file that grew.
PlainText arrivingInPieces(std::string_view bytes, std::size_t piece) {
    PlainText text = PlainText::arriving(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::span<char> room = text.room();
        const std::string_view part = bytes.substr(at, piece);
        if (room.empty()) {
            text.append(part);
        } else {
            const std::string_view fits = part.substr(0, room.size());
            std::copy(fits.begin(), fits.end(), room.begin());
            text.appended(fits.size());
        }
        at += std::min(part.size(), room.empty() ? part.size() : room.size());
    }
    text.finish();
    return text;
}

TEST(PlainText, textArrivingInPiecesIndexesAsTheWhole) {
    std::string bytes;
    for (int i = 0; i < 500; ++i) {
        bytes += std::string(static_cast<std::size_t>(i % 70), 'x');
        bytes += i % 4 == 0 ? "\r\n" : i % 4 == 1 ? "\n" : i % 4 == 2 ? "\r" : "\r\r\n";
    }
    bytes += "\r";
    const PlainText whole{std::string_view(bytes)};
    for (const std::size_t piece : {1u, 2u, 3u, 17u, 63u, 64u, 65u, 4096u}) {
        const PlainText text = arrivingInPieces(bytes, piece);
        ASSERT_EQ(text.bytes(), bytes) << piece;
        ASSERT_EQ(text.lineCount(), whole.lineCount()) << piece;
        for (std::size_t i = 0; i < whole.lineCount(); ++i)
            ASSERT_EQ(text.line(i), whole.line(i)) << piece << " line " << i;
    }
}

TEST(PlainText, crAtTheEndWaitsForItsLf) {
    PlainText text = PlainText::arriving(8);
    auto add = [&text](std::string_view part) {
        text.append(part);
    };
    add("ab\r");
    EXPECT_EQ(text.lineCount(), 1u); // CR LF or a lone CR: not known yet
    EXPECT_EQ(text.line(0), "ab");
    add("\ncd\r");
    EXPECT_EQ(text.lineCount(), 2u);
    EXPECT_EQ(text.line(1), "cd");
    text.finish();
    EXPECT_EQ(text.lineCount(), 3u); // the last CR was a lone one
    EXPECT_EQ(text.line(2), "");
}

TEST(PlainText, widestLineCountsColumnsWithoutLineEnds) {
    const std::pair<std::string, std::uint64_t> table[] = {
        {"", 0},
        {"abc", 3},
        {"ab\r\nabcd\r\nx", 4},
        {"abcd\r\r\n", 4},
        {"a\nabcde", 5}, // the last line, which no line end closes
        {"abcdef\r", 6},
        // A tab advances to the next multiple of eight columns.
        {"a\tb\r\nabc", 9},
        {"\t\t\r\n", 16},
        {"1234567\tx", 9},
        {"12345678\tx", 17},
        {"x\n\tlast", 12},
    };
    for (const auto& [bytes, widest] : table) {
        EXPECT_EQ(PlainText(std::string_view(bytes)).widestLine(), widest) << bytes;
        EXPECT_EQ(arrivingInPieces(bytes, 1).widestLine(), widest) << bytes;
    }
}

TEST(PlainText, linesHoldingATabAreNotSimple) {
    const std::string bytes =
        std::string(100, 'x') + "\r\n\tone\r\nnone\ntwo\t\r\n" + std::string(70, 'y') + "\tthree";
    for (const PlainText& text : {PlainText(std::string_view(bytes)), arrivingInPieces(bytes, 1),
                                  arrivingInPieces(bytes, 64)}) {
        ASSERT_EQ(text.lineCount(), 5u);
        const bool expected[] = {false, true, false, true, true};
        for (std::size_t line = 0; line < 5; ++line)
            EXPECT_EQ(text.lineIsSimple(line), !expected[line]) << line;
    }
}

// Feeds UTF-8 in pieces of one size through append(), as a file read piece by piece.
PlainText utf8InPieces(std::string_view bytes, std::size_t piece) {
    PlainText text = PlainText::arriving(0, PlainEncoding::utf8);
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        text.append(bytes.substr(at, piece));
    text.finish();
    return text;
}

TEST(PlainTextUtf8, charactersTakeTheirCellsAndLinesTheirWidest) {
    const std::pair<std::string, std::uint64_t> table[] = {
        {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", 3}, // ╔═╗
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},             // 日本: wide
        {"e\xCC\x81te", 3},                          // é as e and a mark: the mark takes none
        {"\xCC\x81x", 2},                            // a mark at the start takes a cell of its own
        {"\t\xCC\x81", 9},                           // and after a tab
        {"a\t\xE6\x97\xA5", 10},                     // a tab, then a wide character
        {"\xF0\x9F\x98\x80\r\nab", 2},               // 😀 is wide
        {"x\r\n\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", 4},
    };
    for (const auto& [bytes, widest] : table) {
        EXPECT_EQ(PlainText(std::string_view(bytes), PlainEncoding::utf8).widestLine(), widest)
            << bytes;
        for (const std::size_t piece : {1u, 2u, 5u})
            EXPECT_EQ(utf8InPieces(bytes, piece).widestLine(), widest) << bytes << " " << piece;
    }
}

TEST(PlainTextUtf8, illFormedSequencesAreReplacedAsTheyArrive) {
    const std::string replacement = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> table[] = {
        {"a\xFF"
         "b",
         "a" + replacement + "b"},
        {"\xE2\x95"
         "A\r\n",
         replacement + "A\r\n"},                                   // broken by ASCII
        {"ok\xE2\x95", "ok" + replacement},                        // cut by the end of the file
        {"\xED\xA0\x80", replacement + replacement + replacement}, // an encoded surrogate
        {"\xE2\x95\x94\xC0\xAF\xE2\x95\x97",
         "\xE2\x95\x94" + replacement + replacement + "\xE2\x95\x97"},
        {std::string(70, 'x') + "\x80" + std::string(70, 'y'),
         std::string(70, 'x') + replacement + std::string(70, 'y')},
    };
    for (const auto& [bytes, shown] : table) {
        EXPECT_EQ(PlainText(std::string_view(bytes), PlainEncoding::utf8).bytes(), shown);
        // Split at every place, a character cut between pieces is whole once the rest comes.
        for (std::size_t piece = 1; piece <= bytes.size(); ++piece)
            EXPECT_EQ(utf8InPieces(bytes, piece).bytes(), shown) << piece;
    }
}

TEST(PlainTextUtf8, aCharacterCutByThePieceWaitsForTheRest) {
    PlainText text = PlainText::arriving(16, PlainEncoding::utf8);
    text.append("ab\xE2\x96");
    EXPECT_EQ(text.line(0), "ab"); // not yet a character
    EXPECT_EQ(text.widestLine(), 2u);
    text.append("\x88");
    EXPECT_EQ(text.line(0), "ab\xE2\x96\x88");
    EXPECT_EQ(text.widestLine(), 3u);
}

TEST(PlainTextUtf8, offsetsCountUtf16UnitsAndLineEndsAsTheirBytes) {
    // 😀 is two units, 日 one, CR LF two.
    std::string bytes;
    std::vector<std::uint64_t> starts;
    std::uint64_t units = 0;
    for (int i = 0; i < 150; ++i) {
        starts.push_back(units);
        const std::string line = i % 3 == 0   ? "\xF0\x9F\x98\x80x"
                                 : i % 3 == 1 ? "\xE6\x97\xA5"
                                              : "plain";
        bytes += line + "\r\n";
        units += (i % 3 == 0 ? 3 : i % 3 == 1 ? 1 : 5) + 2;
    }
    starts.push_back(units);
    for (const PlainText& text :
         {PlainText(std::string_view(bytes), PlainEncoding::utf8), utf8InPieces(bytes, 7)}) {
        ASSERT_EQ(text.lineCount(), starts.size());
        EXPECT_EQ(text.unitCount(), units);
        for (std::size_t line = 0; line < starts.size(); ++line) {
            EXPECT_EQ(text.lineUnits(line), starts[line]) << line;
            EXPECT_EQ(text.lineOfUnit(starts[line]), line) << line;
        }
        // The unit before a line's start is the line before's.
        for (std::size_t line = 1; line < starts.size(); ++line)
            EXPECT_EQ(text.lineOfUnit(starts[line] - 1), line - 1) << line;
    }
    // In code page 437, a byte is an offset.
    const PlainText cp437(std::string_view("\xDB\xDB\r\nab"));
    EXPECT_EQ(cp437.lineUnits(1), 4u);
    EXPECT_EQ(cp437.unitCount(), 6u);
}

TEST(PlainTextUtf8, onlyAsciiLinesWithoutTabsAreSimple) {
    const PlainText text(std::string_view("plain\r\nnai\xCC\x88ve\r\ntab\there\r\n\xE2\x96\x88"),
                         PlainEncoding::utf8);
    ASSERT_EQ(text.lineCount(), 4u);
    const bool simple[] = {true, false, false, false};
    for (std::size_t line = 0; line < 4; ++line)
        EXPECT_EQ(text.lineIsSimple(line), simple[line]) << line;
    // The same bytes in code page 437: only the tab makes a line more than a byte a cell.
    const PlainText cp437(text.bytes());
    const bool simpleCp437[] = {true, true, false, true};
    for (std::size_t line = 0; line < 4; ++line)
        EXPECT_EQ(cp437.lineIsSimple(line), simpleCp437[line]) << line;
}

// Walks a line from its start to the first cell at or past a column.
CellPlace walkFromStart(const PlainText& text, std::size_t line, std::uint64_t column) {
    CellWalker walker(text.line(line), {});
    while (!walker.atEnd() && walker.place().column + walker.width() <= column)
        walker.next();
    return walker.place();
}

TEST(PlainTextUtf8, longLinesKeepPlacesThatAWalkFromTheirStartWouldReach) {
    // Wide and narrow characters, marks, tabs and a long stretch of ASCII, in a line long
    // enough to keep many places, between short lines.
    std::string longLine;
    for (int i = 0; i < 4000; ++i)
        longLine += i % 5 == 0   ? "\xE6\x97\xA5"
                    : i % 5 == 1 ? "e\xCC\x81"
                    : i % 5 == 2 ? "\t"
                                 : "\xE2\x96\x88";
    longLine += std::string(20000, 'a') + "\xE2\x96\x88";
    const std::string bytes = "short\r\n" + longLine + "\r\n\xE2\x96\x88 short\r\n" + longLine;
    for (const PlainText& text :
         {PlainText(std::string_view(bytes), PlainEncoding::utf8), utf8InPieces(bytes, 1000)}) {
        for (const std::size_t line : {std::size_t{1}, std::size_t{3}}) {
            const std::uint64_t widest = text.widestLine();
            for (std::uint64_t column = 0; column < widest; column += 997) {
                const CellPlace kept = text.placeBefore(line, PlainText::Measure::column, column);
                EXPECT_LE(kept.column, column);
                CellWalker walker(text.line(line), kept);
                while (!walker.atEnd() && walker.place().column + walker.width() <= column)
                    walker.next();
                EXPECT_EQ(walker.place(), walkFromStart(text, line, column)) << column;
                // The same place is found by its byte and by its offset.
                const CellPlace byIndex =
                    text.placeBefore(line, PlainText::Measure::index, walker.place().index);
                const CellPlace byUnits =
                    text.placeBefore(line, PlainText::Measure::units, walker.place().units);
                EXPECT_LE(byIndex.index, walker.place().index);
                EXPECT_EQ(byIndex, byUnits);
            }
        }
        // Far into the line, the walk starts near where it ends.
        const std::uint64_t far = text.widestLine() - 1;
        EXPECT_GT(text.placeBefore(1, PlainText::Measure::column, far).column + 4096, far);
        // Every line's offset follows from the long lines' kept ends.
        EXPECT_EQ(text.lineUnits(2) - text.lineUnits(1),
                  walkFromStart(text, 1, UINT64_MAX).units + 2);
    }
}

// Lines made of a few kinds of character, each kind in runs (art is drawn in runs), some of
// them long: what the index learns of every line must be what a walk over it finds.
TEST(PlainTextUtf8, indexAgreesWithAWalkOfEveryLine) {
    const std::string kinds[] = {"\xE2\x96\x88", "\xE2\x95\x90",     "a",
                                 "\xC3\xA9",     "\xE6\x97\xA5",     "\xCC\x81",
                                 "\t",           "\xF0\x9F\x98\x80", "\xE2\x97\xBD"};
    std::string bytes;
    unsigned state = 7;
    auto below = [&state](unsigned limit) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % limit;
    };
    for (int line = 0; line < 600; ++line) {
        const unsigned runs = line % 100 == 5 ? 3000 : below(12);
        for (unsigned r = 0; r < runs; ++r) {
            const std::string& kind = kinds[below(r % 3 == 0 ? 9 : 3)];
            for (unsigned n = below(30); n > 0; --n)
                bytes += kind;
        }
        bytes += line % 3 == 0 ? "\r\n" : "\n";
    }
    for (const std::size_t piece : {std::size_t{100000000}, std::size_t{4096}, std::size_t{61}}) {
        const PlainText text = utf8InPieces(bytes, piece);
        ASSERT_EQ(text.bytes(), bytes);
        std::uint64_t widest = 0;
        for (std::size_t line = 0; line < text.lineCount(); ++line) {
            const CellPlace end = walkFromStart(text, line, UINT64_MAX);
            widest = std::max(widest, end.column);
            ASSERT_EQ(text.lineUnits(line + 1 < text.lineCount() ? line + 1 : line),
                      line + 1 < text.lineCount()
                          ? text.lineUnits(line) + end.units +
                                (text.lineStart(line + 1) - text.lineStart(line) - end.index)
                          : text.lineUnits(line))
                << line;
        }
        EXPECT_EQ(text.widestLine(), widest) << piece;
    }
}

TEST(PlainText, defaultIsOneEmptyLine) {
    const PlainText text;
    EXPECT_EQ(text.lineCount(), 1u);
    EXPECT_EQ(text.line(0), "");
}

} // namespace
} // namespace ostrevel
