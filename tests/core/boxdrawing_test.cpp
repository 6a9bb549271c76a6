/*
 * Draws box-drawing, block and shade glyphs into small pixel masks and checks the pixels. A code
 * point passes through drawGlyph to a glyph of strokes or a shade, and rasterize turns that into a
 * row-major mask with one byte per pixel. Helpers reduce a mask to strings of '#' and '.', run
 * lengths or a count of connected pieces, which the tests compare with a reference glyph, a table
 * or a literal picture. Most geometry tests repeat over a shared list of cell sizes, because
 * rounding to whole pixels differs between odd and even sizes. The helpers hold no state, but a
 * mask must be read with the cell size it was drawn for.
 */
#include "core/boxdrawing.h"
#include "core/cp437.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ostrevel::box {
namespace {

using Mask = std::vector<std::uint8_t>;

// Cell sizes of both text sizes at the usual densities, odd and even in each direction.
struct CellSize {
    int width;
    int height;
};
// Odd and even sizes both matter: a one-pixel line has an exact centre in 15 rows but not in 16,
// so a rule that holds for one parity may fail for the other.
const CellSize kCellSizes[] = {{8, 15},  {8, 16},  {9, 15},  {9, 16},  {10, 19},
                               {12, 24}, {13, 25}, {16, 30}, {15, 29}, {7, 13}};

// The expectation is not fatal: a code point without a glyph is reported and yields an empty mask.
// Pass code points that drawGlyph accepts, since the pixel helpers index the mask directly.
Mask draw(char32_t codePoint, CellSize cell) {
    const auto glyph = drawGlyph(codePoint, cell.width, cell.height);
    EXPECT_TRUE(glyph.has_value()) << std::hex << static_cast<unsigned>(codePoint);
    return glyph ? rasterize(*glyph, cell.width, cell.height) : Mask{};
}

// Pixels are stored row after row, so in a cell 8 wide the pixel at x 3, y 2 is element 2 * 8 + 3
// = 19. There is no range check: x and y must lie inside the cell and the mask must have that
// cell's size.
bool ink(const Mask& m, CellSize cell, int x, int y) {
    return m[static_cast<std::size_t>(y * cell.width + x)] != 0;
}

// The pixels on one edge as a string of '#' and '.': left and right edges top to bottom, top
// and bottom edges left to right.
enum class Edge { left, right, up, down };
// The result has cell.height characters for the left and right edges and cell.width for the other
// two, so profiles of a side and of an end differ in length unless the cell is square.
std::string edgeProfile(const Mask& m, CellSize cell, Edge edge) {
    std::string profile;
    const bool vertical = edge == Edge::left || edge == Edge::right;
    const int length = vertical ? cell.height : cell.width;
    for (int i = 0; i < length; ++i) {
        int x = 0;
        int y = 0;
        // Both coordinates start at 0, so the left and upper edges only need the running
        // coordinate; the right and lower edges also pin the other one to the last column or row.
        switch (edge) {
        case Edge::left:
            y = i;
            break;
        case Edge::right:
            x = cell.width - 1;
            y = i;
            break;
        case Edge::up:
            x = i;
            break;
        case Edge::down:
            x = i;
            y = cell.height - 1;
            break;
        }
        profile += ink(m, cell, x, y) ? '#' : '.';
    }
    return profile;
}

// The pixels across a line at one position along it: a column of a horizontal line, a row of a
// vertical one.
std::string crossSection(const Mask& m, CellSize cell, bool vertical, int along) {
    std::string section;
    // The walk goes across the line, so a vertical line is measured over the width. The result's
    // length is therefore the other dimension from the one alongLine returns.
    const int length = vertical ? cell.width : cell.height;
    for (int i = 0; i < length; ++i)
        section += (vertical ? ink(m, cell, i, along) : ink(m, cell, along, i)) ? '#' : '.';
    return section;
}

// The pixels along a line at one offset across it.
std::string alongLine(const Mask& m, CellSize cell, bool vertical, int across) {
    std::string pixels;
    // Here the walk follows the line itself: down the rows at a fixed column for a vertical line,
    // along the columns at a fixed row for a horizontal one.
    const int length = vertical ? cell.height : cell.width;
    for (int i = 0; i < length; ++i)
        pixels += (vertical ? ink(m, cell, across, i) : ink(m, cell, i, across)) ? '#' : '.';
    return pixels;
}

// The lengths of the runs of one character, leaving out a run cut by either end of the string.
std::vector<int> innerRuns(const std::string& pixels, char c) {
    // For "##.###.#" and '#' the result is just 3: the first run touches the start and the last
    // touches the end, so their true lengths are unknown. For '.' it is 1 and 1. An empty string
    // gives no runs.
    std::vector<int> runs;
    std::size_t i = 0;
    while (i < pixels.size()) {
        std::size_t j = i;
        while (j < pixels.size() && pixels[j] == pixels[i])
            ++j;
        if (pixels[i] == c && i > 0 && j < pixels.size())
            runs.push_back(static_cast<int>(j - i));
        // Jumps to the start of the next run. j is at least i + 1 because the inner loop accepts
        // pixels[i] itself, so the outer loop always advances.
        i = j;
    }
    return runs;
}

// The number of 8-connected pieces the ink falls into.
int pieces(const Mask& m, CellSize cell) {
    // Flood fill with an explicit stack: an inked pixel not yet seen starts a new piece, and
    // everything reachable from it is marked before the scan goes on. Blank masks give 0.
    std::vector<bool> seen(m.size(), false);
    int count = 0;
    for (int start = 0; start < cell.width * cell.height; ++start) {
        if (!m[static_cast<std::size_t>(start)] || seen[static_cast<std::size_t>(start)])
            continue;
        ++count;
        std::vector<int> stack{start};
        // Pixels are marked when pushed, not when popped, so a pixel with several inked neighbours
        // enters the stack once.
        seen[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = p % cell.width + dx;
                    const int y = p / cell.width + dy;
                    // For a neighbour outside the cell this index is meaningless, and a negative
                    // one wraps to a huge value. The bounds tests below must stay ahead of m[i]
                    // and seen[i], so that short-circuiting keeps it from being used.
                    const auto i = static_cast<std::size_t>(y * cell.width + x);
                    if (x < 0 || y < 0 || x >= cell.width || y >= cell.height || !m[i] || seen[i])
                        continue;
                    seen[i] = true;
                    stack.push_back(static_cast<int>(i));
                }
        }
    }
    return count;
}

// Rows run top to bottom and characters left to right, so rows[y][x] is the pixel at x, y and a
// failed comparison prints as a readable row.
std::vector<std::string> picture(const Mask& m, CellSize cell) {
    std::vector<std::string> rows;
    for (int y = 0; y < cell.height; ++y) {
        std::string row;
        for (int x = 0; x < cell.width; ++x)
            row += ink(m, cell, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Copies a cell's mask into a mask of several cells, at a column and row of cells.
void paste(Mask& into, CellSize block, const Mask& m, CellSize cell, int column, int row) {
    // The target's row stride is block.width, not the cell's. With 8 x 16 cells in a 16 x 32
    // block, the top left pixel of column 1, row 1 lands at 16 * 16 + 8 = 264. Blank pixels are
    // copied too, and the block must be large enough to hold the addressed cell.
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            into[static_cast<std::size_t>((row * cell.height + y) * block.width +
                                          column * cell.width + x)] =
                m[static_cast<std::size_t>(y * cell.width + x)];
}

// The equality checks both directions: a byte mapping into U+2500 to U+259F must have a glyph and
// any other byte must not. Byte 0xFE, the black square U+25A0 in code page 437, falls just past
// the range.
TEST(BoxDrawing, everyArtByteOfCodePage437IsDrawnAndNoOther) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        const bool art = codePoint >= 0x2500 && codePoint <= 0x259F;
        EXPECT_EQ(drawGlyph(codePoint, 8, 16).has_value(), art) << "byte " << byte;
    }
}

TEST(BoxDrawing, everyCodePointOfBothRangesIsDrawn) {
    for (char32_t c = 0x2500; c <= 0x259F; ++c)
        EXPECT_TRUE(drawGlyph(c, 9, 16).has_value()) << std::hex << static_cast<unsigned>(c);
}

// A rectangle covers x up to but not including x + width, so reaching cell.width exactly is
// allowed. Empty rectangles are rejected here. A glyph without strokes has nothing to check.
TEST(BoxDrawing, strokesStayInsideTheCell) {
    for (const CellSize cell : kCellSizes)
        for (char32_t c = 0x2500; c <= 0x259F; ++c)
            if (const auto glyph = drawGlyph(c, cell.width, cell.height))
                for (const Stroke& s : glyph->strokes) {
                    EXPECT_GE(s.rect.x, 0);
                    EXPECT_GE(s.rect.y, 0);
                    EXPECT_GT(s.rect.width, 0);
                    EXPECT_GT(s.rect.height, 0);
                    EXPECT_LE(s.rect.x + s.rect.width, cell.width);
                    EXPECT_LE(s.rect.y + s.rect.height, cell.height);
                }
}

TEST(BoxDrawing, lightStrokeIsAnEighthOfTheWidth) {
    EXPECT_EQ(lightStroke(8), 1);
    EXPECT_EQ(lightStroke(10), 1); // 1.25
    EXPECT_EQ(lightStroke(12), 2); // 1.5, the half goes up
    EXPECT_EQ(lightStroke(16), 2);
    EXPECT_EQ(lightStroke(3), 1); // never thinner than a pixel
}

// The arms each code page 437 line glyph claims, by its Unicode name: left, right, up, down;
// '-' none, 'l' light, 'd' double.
struct Claim {
    std::uint8_t byte;
    // Exactly four characters are read, at fixed positions; a shorter string would shift or lose
    // an edge.
    const char* arms;
};
// The table covers bytes 0xB3 to 0xDA without a gap. In "d-ll" for 0xB5 the left arm is double,
// the right is absent, and the upper and lower arms are light.
const Claim kClaims[] = {
    {0xB3, "--ll"}, // │
    {0xB4, "l-ll"}, // ┤
    {0xB5, "d-ll"}, // ╡
    {0xB6, "l-dd"}, // ╢
    {0xB7, "l--d"}, // ╖
    {0xB8, "d--l"}, // ╕
    {0xB9, "d-dd"}, // ╣
    {0xBA, "--dd"}, // ║
    {0xBB, "d--d"}, // ╗
    {0xBC, "d-d-"}, // ╝
    {0xBD, "l-d-"}, // ╜
    {0xBE, "d-l-"}, // ╛
    {0xBF, "l--l"}, // ┐
    {0xC0, "-ll-"}, // └
    {0xC1, "lll-"}, // ┴
    {0xC2, "ll-l"}, // ┬
    {0xC3, "-lll"}, // ├
    {0xC4, "ll--"}, // ─
    {0xC5, "llll"}, // ┼
    {0xC6, "-dll"}, // ╞
    {0xC7, "-ldd"}, // ╟
    {0xC8, "-dd-"}, // ╚
    {0xC9, "-d-d"}, // ╔
    {0xCA, "ddd-"}, // ╩
    {0xCB, "dd-d"}, // ╦
    {0xCC, "-ddd"}, // ╠
    {0xCD, "dd--"}, // ═
    {0xCE, "dddd"}, // ╬
    {0xCF, "ddl-"}, // ╧
    {0xD0, "lld-"}, // ╨
    {0xD1, "dd-l"}, // ╤
    {0xD2, "ll-d"}, // ╥
    {0xD3, "-ld-"}, // ╙
    {0xD4, "-dl-"}, // ╘
    {0xD5, "-d-l"}, // ╒
    {0xD6, "-l-d"}, // ╓
    {0xD7, "lldd"}, // ╫
    {0xD8, "ddll"}, // ╪
    {0xD9, "l-l-"}, // ┘
    {0xDA, "-l-l"}, // ┌
};

TEST(BoxDrawing, linesReachExactlyTheEdgesTheyClaimOnTheSharedBands) {
    for (const CellSize cell : kCellSizes) {
        // The profile a light and a double line leave on each edge, taken from ─ ═ │ ║.
        const Mask light = draw(0x2500, cell);
        // The straight lines serve as the reference, so other glyphs are held to the same pixels
        // as their neighbours rather than to fixed numbers. A horizontal line is sampled at its
        // left edge and a vertical one at its top; those profiles then stand for the opposite
        // edges as well.
        const Mask twin = draw(0x2550, cell);
        const Mask lightV = draw(0x2502, cell);
        const Mask twinV = draw(0x2551, cell);
        const std::string sideLight = edgeProfile(light, cell, Edge::left);
        const std::string sideDouble = edgeProfile(twin, cell, Edge::left);
        const std::string endLight = edgeProfile(lightV, cell, Edge::up);
        const std::string endDouble = edgeProfile(twinV, cell, Edge::up);
        // Two blank profiles are needed because a side has cell.height pixels and an end has
        // cell.width.
        const std::string none = std::string(static_cast<std::size_t>(cell.height), '.');
        const std::string noneH = std::string(static_cast<std::size_t>(cell.width), '.');
        // A light line is lightStroke thick and centred; a double line is two light lines
        // around a light line's gap, the light line falling on the gap.
        const int t = lightStroke(cell.width);
        EXPECT_EQ(std::count(sideLight.begin(), sideLight.end(), '#'), t);
        EXPECT_EQ(std::count(sideDouble.begin(), sideDouble.end(), '#'), 2 * t);
        // At 8 x 16 the stroke is 1 pixel, the light line is row 7 and the double line rows 6 and
        // 8, so 7 = 6 + 1. Above the light line are 7 rows and below it 16 - 1 - 7 = 8; a
        // difference of one is the most that centring on whole pixels needs.
        const auto lightAt = static_cast<int>(sideLight.find('#'));
        const auto twinAt = static_cast<int>(sideDouble.find('#'));
        EXPECT_EQ(lightAt, twinAt + t);
        EXPECT_LE(std::abs((cell.height - t - lightAt) - lightAt), 1);

        for (const Claim& claim : kClaims) {
            const char32_t codePoint = cp437ToUnicode(claim.byte);
            const Mask m = draw(codePoint, cell);
            // The flag means a top or bottom edge, which vertical arms reach. An arm marked '-'
            // must leave the edge fully blank, so a stray pixel fails as surely as a missing one.
            auto expected = [&](char arm, bool vertical) {
                if (arm == 'l')
                    return vertical ? endLight : sideLight;
                if (arm == 'd')
                    return vertical ? endDouble : sideDouble;
                return vertical ? noneH : none;
            };
            SCOPED_TRACE(testing::Message() << "byte " << std::hex << int{claim.byte} << " cell "
                                            << std::dec << cell.width << "x" << cell.height);
            EXPECT_EQ(edgeProfile(m, cell, Edge::left), expected(claim.arms[0], false));
            EXPECT_EQ(edgeProfile(m, cell, Edge::right), expected(claim.arms[1], false));
            EXPECT_EQ(edgeProfile(m, cell, Edge::up), expected(claim.arms[2], true));
            EXPECT_EQ(edgeProfile(m, cell, Edge::down), expected(claim.arms[3], true));
        }
    }
}

TEST(BoxDrawing, doubleCornersKeepTheirGapToTheCentre) {
    // ╔ at 8 x 16: outer stroke along the top and left, inner stroke one gap inside it.
    const CellSize cell{8, 16};
    // The light bands of this cell are row 7 and column 3, so the double lines take rows 6 and 8
    // and columns 2 and 4. Row 7 is the gap: only the outer vertical stroke crosses it.
    const Mask m = draw(0x2554, cell);
    std::vector<std::string> rows;
    for (int y = 0; y < cell.height; ++y) {
        std::string row;
        for (int x = 0; x < cell.width; ++x)
            row += ink(m, cell, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    EXPECT_EQ(rows[5], "........");
    EXPECT_EQ(rows[6], "..######"); // outer stroke
    EXPECT_EQ(rows[7], "..#.....");
    EXPECT_EQ(rows[8], "..#.####"); // inner stroke
    // Below the inner corner just the two vertical strokes remain, with column 3 blank between
    // them, and they run on to the last row so the cell below can continue them.
    EXPECT_EQ(rows[9], "..#.#...");
    EXPECT_EQ(rows[15], "..#.#...");
}

// The dashed lines with the solid line of the same weight and direction, and their dashes per
// cell.
struct Dashed {
    char32_t dashed;
    char32_t solid;
    bool vertical;
    int dashes;
};
// Three, four and two dashes per cell, with a light and a heavy line in both directions for each
// count.
const Dashed kDashedLines[] = {
    {0x2504, 0x2500, false, 3}, {0x2505, 0x2501, false, 3}, {0x2506, 0x2502, true, 3},
    {0x2507, 0x2503, true, 3},  {0x2508, 0x2500, false, 4}, {0x2509, 0x2501, false, 4},
    {0x250A, 0x2502, true, 4},  {0x250B, 0x2503, true, 4},  {0x254C, 0x2500, false, 2},
    {0x254D, 0x2501, false, 2}, {0x254E, 0x2502, true, 2},  {0x254F, 0x2503, true, 2},
};

TEST(BoxDrawing, dashedLinesBreakUpTheSolidLineEvenlyAcrossCells) {
    for (const CellSize cell : kCellSizes)
        for (const Dashed& d : kDashedLines) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << static_cast<unsigned>(d.dashed) << std::dec << " cell "
                         << cell.width << "x" << cell.height);
            const Mask dashed = draw(d.dashed, cell);
            const Mask solid = draw(d.solid, cell);
            const int length = d.vertical ? cell.height : cell.width;
            // Every dash covers the solid line's band exactly, so it meets solid lines on the
            // same pixels.
            const std::string band = crossSection(solid, cell, d.vertical, 0);
            // A section may be the full band or blank, nothing between: a dash thinner than its
            // line, or shifted sideways, matches neither string.
            const std::string nothing(band.size(), '.');
            for (int i = 0; i < length; ++i) {
                const std::string section = crossSection(dashed, cell, d.vertical, i);
                EXPECT_TRUE(section == band || section == nothing) << "at " << i << ": " << section;
            }

            // One row or column of pixels is enough to describe the dashes, because the loop above
            // requires the whole thickness to be inked or blank together. The first inked offset
            // of the band is used.
            const std::string pattern =
                alongLine(dashed, cell, d.vertical, static_cast<int>(band.find('#')));
            // With fewer than two pixels per dash, a dash and a gap cannot both be given a pixel.
            // Four dashes in a cell 7 wide would need 8, so the count is not checked there, though
            // the evenness test below still applies.
            if (length >= 2 * d.dashes) {
                // The added dots keep dashes that touch the cell's edge from being dropped by
                // innerRuns as cut runs.
                EXPECT_EQ(innerRuns("." + pattern + ".", '#').size(),
                          static_cast<std::size_t>(d.dashes))
                    << pattern;
            }
            // Three cells in a row: the dashes, and the gaps inside a cell and across both
            // boundaries, are as even as whole pixels allow.
            const std::string row = pattern + pattern + pattern;
            // Repeating the pattern joins a dash or gap at the end of one cell to the start of the
            // next, as on screen. Just the runs at the outer ends of the row are left out.
            for (const char c : {'#', '.'}) {
                const std::vector<int> runs = innerRuns(row, c);
                // This one is fatal because max_element and min_element on an empty list return an
                // end iterator, which must not be dereferenced.
                ASSERT_FALSE(runs.empty()) << row;
                // Lengths of 2, 3 and 2 pass, while 1 and 3 in the same row fail.
                EXPECT_LE(*std::max_element(runs.begin(), runs.end()) -
                              *std::min_element(runs.begin(), runs.end()),
                          1)
                    << row;
            }
        }
}

TEST(BoxDrawing, roundedCornersLeaveTheCellWhereTheSquareCornersDo) {
    // The square corners leave on the light bands of their two arms and touch no other edge.
    struct Corner {
        char32_t rounded;
        char32_t square;
    };
    const Corner corners[] = {
        {0x256D, 0x250C}, {0x256E, 0x2510}, {0x256F, 0x2518}, {0x2570, 0x2514}};
    for (const CellSize cell : kCellSizes)
        for (const Corner& c : corners) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << static_cast<unsigned>(c.rounded) << std::dec << " cell "
                         << cell.width << "x" << cell.height);
            const Mask rounded = draw(c.rounded, cell);
            const Mask square = draw(c.square, cell);
            // The two edges without an arm are compared as well, so a curve that bulges into one
            // of them fails.
            for (const Edge edge : {Edge::left, Edge::right, Edge::up, Edge::down})
                EXPECT_EQ(edgeProfile(rounded, cell, edge), edgeProfile(square, cell, edge));
            // Connection counts diagonal neighbours, so the curve may step diagonally but may not
            // skip a pixel.
            EXPECT_EQ(pieces(rounded, cell), 1);
        }
}

TEST(BoxDrawing, roundedCornerCurvesBetweenTheLightBands) {
    // ╭ at 8 x 16: the light bands are row 7 and column 3.
    const CellSize cell{8, 16};
    // The arm comes in along row 7 from the right edge to column 5, steps diagonally through
    // column 4 in row 8, and reaches column 3 in row 9, where it runs straight down to the bottom
    // edge.
    const std::vector<std::string> rows = picture(draw(0x256D, cell), cell);
    EXPECT_EQ(rows[6], "........");
    EXPECT_EQ(rows[7], ".....###");
    EXPECT_EQ(rows[8], "....#...");
    EXPECT_EQ(rows[9], "...#....");
    EXPECT_EQ(rows[15], "...#....");
}

TEST(BoxDrawing, diagonalsRunUnbrokenFromCornerToCornerAndOnIntoTheNextCell) {
    struct Diagonal {
        // Rising means from the lower left corner to the upper right, falling from the upper left
        // to the lower right; the cross does both.
        char32_t codePoint;
        bool rising;
        bool falling;
    };
    const Diagonal diagonals[] = {
        {0x2571, true, false}, {0x2572, false, true}, {0x2573, true, true}};
    std::vector<CellSize> cells(std::begin(kCellSizes), std::end(kCellSizes));
    cells.insert(cells.end(), {{3, 3}, {5, 2}, {16, 5}}); // down to cells wider than tall
    for (const CellSize cell : cells)
        for (const Diagonal& d : diagonals) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << static_cast<unsigned>(d.codePoint) << std::dec << " cell "
                         << cell.width << "x" << cell.height);
            const Mask m = draw(d.codePoint, cell);
            const int right = cell.width - 1;
            const int bottom = cell.height - 1;
            // Comparing with the flags also requires the corners a diagonal does not own to stay
            // blank. Missing ink at an owned corner would break the line where two cells meet.
            EXPECT_EQ(ink(m, cell, 0, bottom), d.rising);
            EXPECT_EQ(ink(m, cell, right, 0), d.rising);
            EXPECT_EQ(ink(m, cell, 0, 0), d.falling);
            EXPECT_EQ(ink(m, cell, right, bottom), d.falling);
            EXPECT_EQ(pieces(m, cell), 1);

            // Two by two cells with the glyph in the two cells along each diagonal it draws.
            const CellSize block{2 * cell.width, 2 * cell.height};
            // The arguments are the rows of the left and the right cell. A rising line needs the
            // left cell below and the right one above, (1, 0); a falling line needs (0, 1). The
            // other two cells stay blank.
            auto along = [&](int firstRow, int secondRow) {
                Mask both(static_cast<std::size_t>(block.width * block.height), 0);
                paste(both, block, m, cell, 0, firstRow);
                paste(both, block, m, cell, 1, secondRow);
                return pieces(both, block);
            };
            // The two cells touch at a single corner, so one piece means the line passes through
            // it; a gap there would give two. The condition skips a direction the glyph does not
            // draw.
            EXPECT_TRUE(!d.rising || along(1, 0) == 1);
            EXPECT_TRUE(!d.falling || along(0, 1) == 1);
        }
}

TEST(BoxDrawing, diagonalsStepOnePixelAcrossEveryRowOrTwo) {
    // ╱ and ╳ at 8 x 16: a pixel a row, each column held for two rows.
    const CellSize cell{8, 16};
    // Sixteen rows over eight columns give two rows per column: rows 2k and 2k + 1 of the rising
    // line hold column 7 - k. Row 7 has k = 3 and column 4, row 8 has k = 4 and column 3.
    const std::vector<std::string> rising = picture(draw(0x2571, cell), cell);
    const std::vector<std::string> cross = picture(draw(0x2573, cell), cell);
    EXPECT_EQ(rising[0], ".......#");
    EXPECT_EQ(rising[1], ".......#");
    EXPECT_EQ(rising[2], "......#.");
    EXPECT_EQ(rising[7], "....#...");
    EXPECT_EQ(rising[8], "...#....");
    EXPECT_EQ(rising[15], "#.......");
    EXPECT_EQ(cross[0], "#......#");
    // Row 4 has k = 2, so the falling line is at column 2 and the rising one at 7 - 2 = 5. They
    // swap sides between rows 7 and 8, which therefore look alike.
    EXPECT_EQ(cross[4], "..#..#..");
    EXPECT_EQ(cross[7], "...##...");
    EXPECT_EQ(cross[8], "...##...");
    EXPECT_EQ(cross[15], "#......#");
}

TEST(BoxDrawing, linesInTinyCellsKeepSomeInkInsideTheCell) {
    const CellSize tiny[] = {{1, 1}, {2, 3}, {3, 2}, {3, 5}, {4, 7}, {5, 9}, {6, 3}};
    for (const CellSize cell : tiny)
        for (char32_t c = 0x2500; c <= 0x257F; ++c) {
            SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(c) << std::dec
                                            << " cell " << cell.width << "x" << cell.height);
            const auto glyph = drawGlyph(c, cell.width, cell.height);
            if (!glyph)
                continue;
            for (const Stroke& s : glyph->strokes) {
                // Unlike the test at normal sizes, this one does not reject empty strokes; it asks
                // for ink in the finished mask instead.
                EXPECT_GE(s.rect.x, 0);
                EXPECT_GE(s.rect.y, 0);
                EXPECT_LE(s.rect.x + s.rect.width, cell.width);
                EXPECT_LE(s.rect.y + s.rect.height, cell.height);
            }
            const Mask m = rasterize(*glyph, cell.width, cell.height);
            // Counts bytes equal to exactly 1, so rasterize has to store ink as 1 and not as
            // another nonzero value.
            EXPECT_NE(std::count(m.begin(), m.end(), 1), 0);
        }
}

TEST(BlockElements, lowerBlocksAreFlushWithTheBottom) {
    for (const CellSize cell : kCellSizes)
        for (char32_t c = 0x2581; c <= 0x2588; ++c) {
            const Mask m = draw(c, cell);
            int first = cell.height;
            // Climbs column 0 from the bottom while there is ink, leaving first at the top row of
            // the block. With no ink at the bottom, first stays at cell.height and the next check
            // fails.
            for (int y = cell.height - 1; y >= 0 && ink(m, cell, 0, y); --y)
                first = y;
            EXPECT_LT(first, cell.height) << std::hex << static_cast<unsigned>(c);
            // The height found in column 0 must hold for the full width, with nothing above it.
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x)
                    EXPECT_EQ(ink(m, cell, x, y), y >= first);
            // k eighths of the height, to the nearest pixel.
            const int eighthsHigh = static_cast<int>(c - 0x2580);
            // Multiplying by 8 avoids fractions, and 4 is then half a pixel. For three eighths of
            // 15 rows the target is 45: 6 rows give 48, off by 3, and pass; 5 rows give 40, off by
            // 5, and fail.
            EXPECT_LE(std::abs(8 * (cell.height - first) - eighthsHigh * cell.height), 4);
        }
}

TEST(BlockElements, halvesAndQuadrantsTileTheCellExactly) {
    struct Pair {
        char32_t a;
        char32_t b;
    };
    // The two glyphs of a pair must cover the cell between them. At a height of 15 the halves
    // cannot be equal, so exactly one of them has to take the odd row.
    const Pair complements[] = {{0x2580, 0x2584}, {0x258C, 0x2590}, {0x2598, 0x259F},
                                {0x259D, 0x2599}, {0x2596, 0x259C}, {0x2597, 0x259B},
                                {0x259A, 0x259E}, {0x2594, 0x2587}};
    for (const CellSize cell : kCellSizes)
        for (const Pair p : complements) {
            const Mask a = draw(p.a, cell);
            const Mask b = draw(p.b, cell);
            // An overlap or a gap gives two equal bytes, so this one comparison catches both.
            for (std::size_t i = 0; i < a.size(); ++i)
                EXPECT_NE(a[i], b[i]) << std::hex << static_cast<unsigned>(p.a) << " pixel " << i;
        }
}

TEST(Shades, patternsRunOnAcrossCellsOfOddWidth) {
    // Neither 9 nor 15 is a multiple of 4, so a pattern restarted in each cell would show a seam;
    // the even sizes could hide that.
    const CellSize cell{9, 15};
    for (char32_t c = 0x2591; c <= 0x2593; ++c) {
        const auto glyph = drawGlyph(c, cell.width, cell.height);
        ASSERT_TRUE(glyph.has_value());
        // Two cells side by side and one below, each drawn at its own origin.
        const Mask left = rasterize(*glyph, cell.width, cell.height, 0, 0);
        // The last two arguments are the cell's origin in the whole picture, in pixels. The same
        // glyph can thus give a different mask in different places.
        const Mask right = rasterize(*glyph, cell.width, cell.height, cell.width, 0);
        const Mask below = rasterize(*glyph, cell.width, cell.height, 0, cell.height);
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x) {
                EXPECT_EQ(ink(left, cell, x, y), shadeInk(glyph->shade, x, y));
                // Column 0 of the right cell must match the pattern at x = 9, not at x = 0;
                // likewise row 0 of the cell below matches y = 15.
                EXPECT_EQ(ink(right, cell, x, y), shadeInk(glyph->shade, cell.width + x, y));
                EXPECT_EQ(ink(below, cell, x, y), shadeInk(glyph->shade, x, cell.height + y));
            }
    }
    // One pixel in four, one in two, three in four.
    int counts[3] = {};
    // Counts inked pixels in a 4 x 4 square of 16, so the expected totals are 4, 8 and 12.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            counts[0] += shadeInk(Shade::light, x, y);
            counts[1] += shadeInk(Shade::medium, x, y);
            counts[2] += shadeInk(Shade::dark, x, y);
        }
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[1], 8);
    EXPECT_EQ(counts[2], 12);
}

TEST(BoxDrawing, otherCodePointsAreLeftToTheFont) {
    // U+24FF and U+25A0 are the direct neighbours of the drawn range U+2500 to U+259F, so a bound
    // that is off by one fails here.
    for (const char32_t c : {U'A', U' ', U'\u25A0', U'\u24FF'})
        EXPECT_FALSE(drawGlyph(c, 8, 16).has_value()) << std::hex << static_cast<unsigned>(c);
}

} // namespace
} // namespace ostrevel::box
