#include "core/plaintext.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace ostrevel {
namespace {

std::vector<std::string> linesOf(const PlainText& text) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.lineCount(); ++i) {
        lines.emplace_back(text.line(i));
    }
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
        for (std::size_t i = 0; i < whole.lineCount(); ++i) {
            ASSERT_EQ(text.line(i), whole.line(i)) << piece << " line " << i;
        }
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

TEST(PlainText, linesHoldingATabAreKnown) {
    const std::string bytes =
        std::string(100, 'x') + "\r\n\tone\r\nnone\ntwo\t\r\n" + std::string(70, 'y') + "\tthree";
    for (const PlainText& text : {PlainText(std::string_view(bytes)), arrivingInPieces(bytes, 1),
                                  arrivingInPieces(bytes, 64)}) {
        ASSERT_EQ(text.lineCount(), 5u);
        const bool expected[] = {false, true, false, true, true};
        for (std::size_t line = 0; line < 5; ++line) {
            EXPECT_EQ(text.lineHasTab(line), expected[line]) << line;
        }
    }
}

TEST(PlainText, defaultIsOneEmptyLine) {
    const PlainText text;
    EXPECT_EQ(text.lineCount(), 1u);
    EXPECT_EQ(text.line(0), "");
}

} // namespace
} // namespace ostrevel
