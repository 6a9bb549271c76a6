#include "boxdrawing.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ostrevel::box {

namespace {

// Weight of a line leaving the cell's centre towards one edge.
enum class Weight : std::uint8_t { none, light, heavy, twin };

// A line glyph by the weights of its four arms, written as four letters in the order left,
// right, up, down: '-' none, 'l' light, 'h' heavy, 'd' double.
struct LineGlyph {
    char32_t codePoint;
    std::string_view arms;
};

constexpr std::array kLineGlyphs{
    LineGlyph{0x2500, "ll--"}, LineGlyph{0x2501, "hh--"}, LineGlyph{0x2502, "--ll"},
    LineGlyph{0x2503, "--hh"}, LineGlyph{0x250C, "-l-l"}, LineGlyph{0x250D, "-h-l"},
    LineGlyph{0x250E, "-l-h"}, LineGlyph{0x250F, "-h-h"}, LineGlyph{0x2510, "l--l"},
    LineGlyph{0x2511, "h--l"}, LineGlyph{0x2512, "l--h"}, LineGlyph{0x2513, "h--h"},
    LineGlyph{0x2514, "-ll-"}, LineGlyph{0x2515, "-hl-"}, LineGlyph{0x2516, "-lh-"},
    LineGlyph{0x2517, "-hh-"}, LineGlyph{0x2518, "l-l-"}, LineGlyph{0x2519, "h-l-"},
    LineGlyph{0x251A, "l-h-"}, LineGlyph{0x251B, "h-h-"}, LineGlyph{0x251C, "-lll"},
    LineGlyph{0x251D, "-hll"}, LineGlyph{0x251E, "-lhl"}, LineGlyph{0x251F, "-llh"},
    LineGlyph{0x2520, "-lhh"}, LineGlyph{0x2521, "-hhl"}, LineGlyph{0x2522, "-hlh"},
    LineGlyph{0x2523, "-hhh"}, LineGlyph{0x2524, "l-ll"}, LineGlyph{0x2525, "h-ll"},
    LineGlyph{0x2526, "l-hl"}, LineGlyph{0x2527, "l-lh"}, LineGlyph{0x2528, "l-hh"},
    LineGlyph{0x2529, "h-hl"}, LineGlyph{0x252A, "h-lh"}, LineGlyph{0x252B, "h-hh"},
    LineGlyph{0x252C, "ll-l"}, LineGlyph{0x252D, "hl-l"}, LineGlyph{0x252E, "lh-l"},
    LineGlyph{0x252F, "hh-l"}, LineGlyph{0x2530, "ll-h"}, LineGlyph{0x2531, "hl-h"},
    LineGlyph{0x2532, "lh-h"}, LineGlyph{0x2533, "hh-h"}, LineGlyph{0x2534, "lll-"},
    LineGlyph{0x2535, "hll-"}, LineGlyph{0x2536, "lhl-"}, LineGlyph{0x2537, "hhl-"},
    LineGlyph{0x2538, "llh-"}, LineGlyph{0x2539, "hlh-"}, LineGlyph{0x253A, "lhh-"},
    LineGlyph{0x253B, "hhh-"}, LineGlyph{0x253C, "llll"}, LineGlyph{0x253D, "hlll"},
    LineGlyph{0x253E, "lhll"}, LineGlyph{0x253F, "hhll"}, LineGlyph{0x2540, "llhl"},
    LineGlyph{0x2541, "lllh"}, LineGlyph{0x2542, "llhh"}, LineGlyph{0x2543, "hlhl"},
    LineGlyph{0x2544, "lhhl"}, LineGlyph{0x2545, "hllh"}, LineGlyph{0x2546, "lhlh"},
    LineGlyph{0x2547, "hhhl"}, LineGlyph{0x2548, "hhlh"}, LineGlyph{0x2549, "hlhh"},
    LineGlyph{0x254A, "lhhh"}, LineGlyph{0x254B, "hhhh"}, LineGlyph{0x2550, "dd--"},
    LineGlyph{0x2551, "--dd"}, LineGlyph{0x2552, "-d-l"}, LineGlyph{0x2553, "-l-d"},
    LineGlyph{0x2554, "-d-d"}, LineGlyph{0x2555, "d--l"}, LineGlyph{0x2556, "l--d"},
    LineGlyph{0x2557, "d--d"}, LineGlyph{0x2558, "-dl-"}, LineGlyph{0x2559, "-ld-"},
    LineGlyph{0x255A, "-dd-"}, LineGlyph{0x255B, "d-l-"}, LineGlyph{0x255C, "l-d-"},
    LineGlyph{0x255D, "d-d-"}, LineGlyph{0x255E, "-dll"}, LineGlyph{0x255F, "-ldd"},
    LineGlyph{0x2560, "-ddd"}, LineGlyph{0x2561, "d-ll"}, LineGlyph{0x2562, "l-dd"},
    LineGlyph{0x2563, "d-dd"}, LineGlyph{0x2564, "dd-l"}, LineGlyph{0x2565, "ll-d"},
    LineGlyph{0x2566, "dd-d"}, LineGlyph{0x2567, "ddl-"}, LineGlyph{0x2568, "lld-"},
    LineGlyph{0x2569, "ddd-"}, LineGlyph{0x256A, "ddll"}, LineGlyph{0x256B, "lldd"},
    LineGlyph{0x256C, "dddd"}, LineGlyph{0x2574, "l---"}, LineGlyph{0x2575, "--l-"},
    LineGlyph{0x2576, "-l--"}, LineGlyph{0x2577, "---l"}, LineGlyph{0x2578, "h---"},
    LineGlyph{0x2579, "--h-"}, LineGlyph{0x257A, "-h--"}, LineGlyph{0x257B, "---h"},
    LineGlyph{0x257C, "lh--"}, LineGlyph{0x257D, "--lh"}, LineGlyph{0x257E, "hl--"},
    LineGlyph{0x257F, "--hl"},
};

// A dashed line: the weight and direction of the solid line it breaks up, and its dashes per
// cell.
struct DashGlyph {
    char32_t codePoint;
    Weight weight;
    bool vertical;
    int dashes;
};

constexpr std::array kDashGlyphs{
    DashGlyph{0x2504, Weight::light, false, 3}, DashGlyph{0x2505, Weight::heavy, false, 3},
    DashGlyph{0x2506, Weight::light, true, 3},  DashGlyph{0x2507, Weight::heavy, true, 3},
    DashGlyph{0x2508, Weight::light, false, 4}, DashGlyph{0x2509, Weight::heavy, false, 4},
    DashGlyph{0x250A, Weight::light, true, 4},  DashGlyph{0x250B, Weight::heavy, true, 4},
    DashGlyph{0x254C, Weight::light, false, 2}, DashGlyph{0x254D, Weight::heavy, false, 2},
    DashGlyph{0x254E, Weight::light, true, 2},  DashGlyph{0x254F, Weight::heavy, true, 2},
};

// A rounded corner by the edges its two arms leave through.
struct ArcGlyph {
    char32_t codePoint;
    bool right;
    bool down;
};

constexpr std::array kArcGlyphs{
    ArcGlyph{0x256D, true, true},
    ArcGlyph{0x256E, false, true},
    ArcGlyph{0x256F, false, false},
    ArcGlyph{0x2570, true, false},
};

// A diagonal line glyph by the diagonals it draws: rising from the lower left corner to the
// upper right one, falling from the upper left corner to the lower right one.
struct DiagonalGlyph {
    char32_t codePoint;
    bool rising;
    bool falling;
};

constexpr std::array kDiagonalGlyphs{
    DiagonalGlyph{0x2571, true, false},
    DiagonalGlyph{0x2572, false, true},
    DiagonalGlyph{0x2573, true, true},
};

// A block as a rectangle in eighths of the cell: x from the left edge, y from the top edge.
struct BlockGlyph {
    char32_t codePoint;
    int x0, y0, x1, y1;
};

constexpr std::array kBlockGlyphs{
    BlockGlyph{0x2580, 0, 0, 8, 4}, // upper half
    BlockGlyph{0x2581, 0, 7, 8, 8}, BlockGlyph{0x2582, 0, 6, 8, 8}, BlockGlyph{0x2583, 0, 5, 8, 8},
    BlockGlyph{0x2584, 0, 4, 8, 8}, BlockGlyph{0x2585, 0, 3, 8, 8}, BlockGlyph{0x2586, 0, 2, 8, 8},
    BlockGlyph{0x2587, 0, 1, 8, 8}, BlockGlyph{0x2588, 0, 0, 8, 8}, // lower eighths, full
    BlockGlyph{0x2589, 0, 0, 7, 8}, BlockGlyph{0x258A, 0, 0, 6, 8}, BlockGlyph{0x258B, 0, 0, 5, 8},
    BlockGlyph{0x258C, 0, 0, 4, 8}, BlockGlyph{0x258D, 0, 0, 3, 8}, BlockGlyph{0x258E, 0, 0, 2, 8},
    BlockGlyph{0x258F, 0, 0, 1, 8}, // left eighths
    BlockGlyph{0x2590, 4, 0, 8, 8}, // right half
    BlockGlyph{0x2594, 0, 0, 8, 1}, // upper eighth
    BlockGlyph{0x2595, 7, 0, 8, 8}, // right eighth
};

// Quadrant blocks as a mask of the quarters they fill.
constexpr unsigned kUpperLeft = 1, kUpperRight = 2, kLowerLeft = 4, kLowerRight = 8;

struct QuadrantGlyph {
    char32_t codePoint;
    unsigned quarters;
};

constexpr std::array kQuadrantGlyphs{
    QuadrantGlyph{0x2596, kLowerLeft},
    QuadrantGlyph{0x2597, kLowerRight},
    QuadrantGlyph{0x2598, kUpperLeft},
    QuadrantGlyph{0x2599, kUpperLeft | kLowerLeft | kLowerRight},
    QuadrantGlyph{0x259A, kUpperLeft | kLowerRight},
    QuadrantGlyph{0x259B, kUpperLeft | kUpperRight | kLowerLeft},
    QuadrantGlyph{0x259C, kUpperLeft | kUpperRight | kLowerRight},
    QuadrantGlyph{0x259D, kUpperRight},
    QuadrantGlyph{0x259E, kUpperRight | kLowerLeft},
    QuadrantGlyph{0x259F, kUpperRight | kLowerLeft | kLowerRight},
};

struct ShadeGlyph {
    char32_t codePoint;
    Shade shade;
};

constexpr std::array kShadeGlyphs{
    ShadeGlyph{0x2591, Shade::light},
    ShadeGlyph{0x2592, Shade::medium},
    ShadeGlyph{0x2593, Shade::dark},
};

// Block glyphs are drawn in eighths of the cell, as Unicode's block elements are made of.
constexpr int kEighths = 8;

// a / b rounded down, for a of either sign; b > 0.
int floorDiv(int a, int b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// a / b rounded to the nearest integer, halves up; a >= 0, b > 0.
int roundDiv(int a, int b) {
    return (2 * a + b) / (2 * b);
}

// Block edges. x edges count from the left; y edges count from the bottom, so that the lower
// blocks stay flush with the bottom edge and the upper blocks are their exact complements
// (an upper half over a lower half fills the cell with no pixel twice or missing).
int xEdge(int e, int width) {
    return roundDiv(width * e, kEighths);
}
int yEdge(int e, int height) {
    return height - roundDiv(height * (kEighths - e), kEighths);
}

Weight weightOf(char letter) {
    switch (letter) {
    case 'l':
        return Weight::light;
    case 'h':
        return Weight::heavy;
    case 'd':
        return Weight::twin;
    default:
        return Weight::none;
    }
}

// Where a line of some weight lies across an extent (a cell's width or height).
//
// Snapping: a line of thickness t starts at (extent - t) / 2, rounded down. Every cell of one
// size puts it at the same offset, so a line that leaves one cell's edge enters the next cell
// on exactly the same pixels. Light line (t = 1) and double line (two of t = 1, gap 1):
//
//     even extent 8           odd extent 9
//     0 1 2 3 4 5 6 7         0 1 2 3 4 5 6 7 8
//     . . . # . . . .         . . . . # . . . .     light: start (8-1)/2 = 3, (9-1)/2 = 4
//     . . # . # . . .         . . . # . # . . .     double: start (8-3)/2 = 2, (9-3)/2 = 3
//
// The light line always falls on the gap of the double one ((e - 3t) / 2 + t = (e - t) / 2),
// so light and double lines meet centred.
struct Band {
    int start = 0;
    int size = 0;
    int end() const { return start + size; }
};

Band band(Weight weight, int light, int extent) {
    int size = 0;
    switch (weight) {
    case Weight::none:
        return {};
    case Weight::light:
        size = light;
        break;
    case Weight::heavy:
        size = 2 * light;
        break;
    case Weight::twin:
        size = 3 * light;
        break;
    }
    size = std::min(size, extent);
    return {(extent - size) / 2, size};
}

// The dashes of a dashed line along an extent. Each dash is centred in its share of the extent
// and the gap is split between the share's two ends, so the gap across a cell boundary is the
// gap between two dashes inside the cell and the pattern runs on evenly from cell to cell. The
// gap is a third of a share. Extent 8 with 3 dashes (gap 1), extent 9 with 2 dashes (gap 2):
//
//     |0 1 2 3 4 5 6 7|0 1 2        |0 1 2 3 4 5 6 7 8|0 1 2
//     |# # . # . # # .|# # .        |. # # # . . # # .|. # #
//
// An extent too short for every dash and gap to get a pixel has fewer dashes, down to one, and
// a single pixel is left solid.
std::vector<Band> dashes(int count, int extent) {
    const int n = std::clamp(extent / 2, 1, count);
    const int gap = std::min(std::max(1, roundDiv(extent, 3 * n)), extent / n - 1);
    std::vector<Band> result;
    for (int i = 0; i < n; ++i) {
        const int start = roundDiv(i * extent, n) + gap / 2;
        const int end = roundDiv((i + 1) * extent, n) - (gap - gap / 2);
        result.push_back({start, end - start});
    }
    return result;
}

Band unite(Band a, Band b) {
    if (a.size == 0)
        return b;
    if (b.size == 0)
        return a;
    const int start = std::min(a.start, b.start);
    return {start, std::max(a.end(), b.end()) - start};
}

Rect clipped(Rect r, int width, int height) {
    const int x0 = std::clamp(r.x, 0, width);
    const int y0 = std::clamp(r.y, 0, height);
    const int x1 = std::clamp(r.x + r.width, 0, width);
    const int y1 = std::clamp(r.y + r.height, 0, height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The four arms of a line glyph and where each lies. The arms meet across the band of the arms
// that cross them, so corners and junctions are closed; an arm with nothing crossing it ends
// across its own band.
struct LineArms {
    Weight left;
    Weight right;
    Weight up;
    Weight down;
    int width;
    int height;
    int t; // the light stroke
    Band verticals;
    Band horizontals;

    static LineArms of(std::string_view arms, int width, int height) {
        LineArms a{weightOf(arms[0]),
                   weightOf(arms[1]),
                   weightOf(arms[2]),
                   weightOf(arms[3]),
                   width,
                   height,
                   lightStroke(width),
                   {},
                   {}};
        a.verticals = unite(band(a.up, a.t, width), band(a.down, a.t, width));
        a.horizontals = unite(band(a.left, a.t, height), band(a.right, a.t, height));
        return a;
    }
    Band acrossX(Weight own) const { return verticals.size ? verticals : band(own, t, width); }
    Band acrossY(Weight own) const { return horizontals.size ? horizontals : band(own, t, height); }
    Rect leftArm() const {
        const Band b = band(left, t, height);
        return Rect{0, b.start, acrossX(left).end(), b.size};
    }
    Rect rightArm() const {
        const Band b = band(right, t, height);
        const int x = acrossX(right).start;
        return Rect{x, b.start, width - x, b.size};
    }
    Rect upArm() const {
        const Band b = band(up, t, width);
        return Rect{b.start, 0, b.size, acrossY(up).end()};
    }
    Rect downArm() const {
        const Band b = band(down, t, width);
        const int y = acrossY(down).start;
        return Rect{b.start, y, b.size, height - y};
    }
};

// Double arms are painted whole, then their middle is cleared from the edge to just past the
// centre: where two double arms meet, the cleared gaps leave the nested corners.
template <typename Add> void addDoubleArms(const LineArms& a, Add add) {
    const int t = a.t;
    const Band hTwin = band(Weight::twin, t, a.height);
    const Band vTwin = band(Weight::twin, t, a.width);
    if (a.left == Weight::twin)
        add(a.leftArm(), true);
    if (a.right == Weight::twin)
        add(a.rightArm(), true);
    if (a.up == Weight::twin)
        add(a.upArm(), true);
    if (a.down == Weight::twin)
        add(a.downArm(), true);
    if (a.left == Weight::twin)
        add({0, hTwin.start + t, vTwin.start + 2 * t, t}, false);
    if (a.right == Weight::twin)
        add({vTwin.start + t, hTwin.start + t, a.width - (vTwin.start + t), t}, false);
    if (a.up == Weight::twin)
        add({vTwin.start + t, 0, t, hTwin.start + 2 * t}, false);
    if (a.down == Weight::twin)
        add({vTwin.start + t, hTwin.start + t, t, a.height - (hTwin.start + t)}, false);
}

// Single arms come after double ones, so a light line crossing a double one runs through its
// gap.
template <typename Add> void addSingleArms(const LineArms& a, Add add) {
    auto single = [](Weight w) {
        return w == Weight::light || w == Weight::heavy;
    };
    if (single(a.left))
        add(a.leftArm(), true);
    if (single(a.right))
        add(a.rightArm(), true);
    if (single(a.up))
        add(a.upArm(), true);
    if (single(a.down))
        add(a.downArm(), true);
}

Glyph drawLines(std::string_view arms, int width, int height) {
    const LineArms lines = LineArms::of(arms, width, height);
    Glyph glyph;
    auto add = [&](Rect r, bool ink) {
        const Rect c = clipped(r, width, height);
        if (c.width > 0 && c.height > 0)
            glyph.strokes.push_back({c, ink});
    };
    addDoubleArms(lines, add);
    addSingleArms(lines, add);
    return glyph;
}

// Dashes lie on the band of the solid line of the same weight and direction, so they meet
// solid lines, and each other, on the same pixels.
Glyph drawDashes(const DashGlyph& g, int width, int height) {
    const int t = lightStroke(width);
    Glyph glyph;
    if (g.vertical) {
        const Band across = band(g.weight, t, width);
        for (const Band d : dashes(g.dashes, height))
            glyph.strokes.push_back({{across.start, d.start, across.size, d.size}, true});
    } else {
        const Band across = band(g.weight, t, height);
        for (const Band d : dashes(g.dashes, width))
            glyph.strokes.push_back({{d.start, across.start, d.size, across.size}, true});
    }
    return glyph;
}

// A quarter ring a light line thick, running on into straight arms on the light bands. The
// ring's outer circle touches the outer sides of both bands, so where it turns into an arm it
// covers exactly the band's pixels. The radius is the same for all four corners and as large as
// they all allow: the bands lie on or before the centre, so the least room is from the left and
// top edges to the bands' ends. ╭ at 8 x 15, bands on column 3 and row 7, radius 4, centre at
// the top left corner of pixel c:
//
//     0 1 2 3 4 5 6 7
//     . . . . . # # #    7   ring to column 6, arm from column 7
//     . . . . # . . .    8
//     . . . # . . . .    9
//     . . . # . . . .   10
//     . . . # . . . c   11   arm from row 11
//
// Pixels are tested by their centres in half pixels, where the squared distance to the centre
// is never a multiple of four, so no pixel centre lies on either circle.
Glyph drawArc(const ArcGlyph& g, int width, int height) {
    const int t = lightStroke(width);
    const Band v = band(Weight::light, t, width);
    const Band h = band(Weight::light, t, height);
    const int outer = std::min(v.end(), h.end());
    const int inner = std::max(0, outer - t);
    const int cx = g.right ? v.start + outer : v.end() - outer;
    const int cy = g.down ? h.start + outer : h.end() - outer;
    auto inRing = [&](int x, int y) {
        const int dx = 2 * x + 1 - 2 * cx;
        const int dy = 2 * y + 1 - 2 * cy;
        const int d = dx * dx + dy * dy;
        return 4 * inner * inner < d && d < 4 * outer * outer;
    };

    Glyph glyph;
    auto add = [&](Rect r) {
        if (r.width > 0 && r.height > 0)
            glyph.strokes.push_back({r, true});
    };
    const int x0 = g.right ? v.start : cx;
    const int x1 = g.right ? cx : v.end();
    const int y0 = g.down ? h.start : cy;
    const int y1 = g.down ? cy : h.end();
    // Within the quarter, a row's ring pixels are one run: the distance grows away from the
    // centre column.
    for (int y = y0; y < y1; ++y) {
        int first = x1;
        int last = x0 - 1;
        for (int x = x0; x < x1; ++x)
            if (inRing(x, y)) {
                first = std::min(first, x);
                last = x;
            }
        add({first, y, last + 1 - first, 1});
    }
    add(g.right ? Rect{cx, h.start, width - cx, h.size} : Rect{0, h.start, cx, h.size});
    add(g.down ? Rect{v.start, cy, v.size, height - cy} : Rect{v.start, 0, v.size, cy});
    return glyph;
}

// The falling diagonal as one run of pixels per row: the light line's thickness of pixels whose
// centres lie nearest to the corner-to-corner line at the row's middle. Each run reaches on to
// where the next one starts, so the line has no gap however wide the cell, and the first and
// last runs hold the corner pixels, so that diagonals in cells that touch at a corner meet
// there. ╲ at 8 x 15, with the line's place at the middle of each row:
//
//     0 1 2 3 4 5 6 7
//     # . . . . . . .   0.27
//     # . . . . . . .   0.80
//     . # . . . . . .   1.33
//     . # . . . . . .   1.87
//     . . # . . . . .   2.40
//     . . # . . . . .   2.93
//     . . . # . . . .   3.47
//     . . . . # . . .   4.00   and on down to the opposite corner
std::vector<Rect> fallingDiagonal(int width, int height) {
    const int t = lightStroke(width);
    // In half pixels the line lies at width * (2y + 1) / height in row y, and the run starts
    // t - 1 half pixels before it.
    auto start = [&](int y) {
        return floorDiv(width * (2 * y + 1) - (t - 1) * height, 2 * height);
    };
    std::vector<Rect> runs;
    for (int y = 0; y < height; ++y) {
        const int x0 = y == 0 ? 0 : start(y);
        const int x1 = y == height - 1 ? width : std::max(start(y) + t, start(y + 1));
        runs.push_back(clipped({x0, y, x1 - x0, 1}, width, height));
    }
    return runs;
}

// The rising diagonal is the falling one mirrored left to right.
Glyph drawDiagonals(const DiagonalGlyph& g, int width, int height) {
    Glyph glyph;
    for (const Rect r : fallingDiagonal(width, height)) {
        if (g.falling)
            glyph.strokes.push_back({r, true});
        if (g.rising)
            glyph.strokes.push_back({{width - r.x - r.width, r.y, r.width, r.height}, true});
    }
    return glyph;
}

Glyph drawBlock(const BlockGlyph& b, int width, int height) {
    const int x0 = xEdge(b.x0, width), x1 = xEdge(b.x1, width);
    const int y0 = yEdge(b.y0, height), y1 = yEdge(b.y1, height);
    Glyph glyph;
    if (x1 > x0 && y1 > y0)
        glyph.strokes.push_back({{x0, y0, x1 - x0, y1 - y0}, true});
    return glyph;
}

Glyph drawQuadrants(unsigned quarters, int width, int height) {
    const int midX = xEdge(kEighths / 2, width);
    const int midY = yEdge(kEighths / 2, height);
    Glyph glyph;
    auto add = [&](unsigned quarter, Rect r) {
        if ((quarters & quarter) && r.width > 0 && r.height > 0)
            glyph.strokes.push_back({r, true});
    };
    add(kUpperLeft, {0, 0, midX, midY});
    add(kUpperRight, {midX, 0, width - midX, midY});
    add(kLowerLeft, {0, midY, midX, height - midY});
    add(kLowerRight, {midX, midY, width - midX, height - midY});
    return glyph;
}

} // namespace

int lightStroke(int cellWidth) {
    return std::max(1, roundDiv(std::max(cellWidth, 0), kEighths));
}

std::optional<Glyph> drawGlyph(char32_t codePoint, int width, int height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    for (const LineGlyph& g : kLineGlyphs)
        if (g.codePoint == codePoint)
            return drawLines(g.arms, width, height);
    for (const DashGlyph& g : kDashGlyphs)
        if (g.codePoint == codePoint)
            return drawDashes(g, width, height);
    for (const ArcGlyph& g : kArcGlyphs)
        if (g.codePoint == codePoint)
            return drawArc(g, width, height);
    for (const DiagonalGlyph& g : kDiagonalGlyphs)
        if (g.codePoint == codePoint)
            return drawDiagonals(g, width, height);
    for (const BlockGlyph& g : kBlockGlyphs)
        if (g.codePoint == codePoint)
            return drawBlock(g, width, height);
    for (const QuadrantGlyph& g : kQuadrantGlyphs)
        if (g.codePoint == codePoint)
            return drawQuadrants(g.quarters, width, height);
    for (const ShadeGlyph& g : kShadeGlyphs)
        if (g.codePoint == codePoint)
            return Glyph{{}, g.shade};
    return std::nullopt;
}

bool shadeInk(Shade shade, std::int64_t x, std::int64_t y) {
    // Two-by-two patterns: one pixel in four, a checkerboard, three in four. They are laid out
    // in the shared coordinates, so the pattern runs on unbroken from cell to cell.
    const bool oddX = (x & 1) != 0;
    const bool oddY = (y & 1) != 0;
    switch (shade) {
    case Shade::none:
        return false;
    case Shade::light:
        return !oddX && !oddY;
    case Shade::medium:
        return oddX == oddY;
    case Shade::dark:
        return !(oddX && oddY);
    }
    return false;
}

std::vector<std::uint8_t> rasterize(const Glyph& glyph, int width, int height, std::int64_t originX,
                                    std::int64_t originY) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(std::max(width, 0)) *
                                       static_cast<std::size_t>(std::max(height, 0)),
                                   0);
    if (glyph.shade != Shade::none)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask[static_cast<std::size_t>(y * width + x)] =
                    shadeInk(glyph.shade, originX + x, originY + y) ? 1 : 0;
    for (const Stroke& s : glyph.strokes)
        for (int y = s.rect.y; y < s.rect.y + s.rect.height; ++y)
            for (int x = s.rect.x; x < s.rect.x + s.rect.width; ++x)
                mask[static_cast<std::size_t>(y * width + x)] = s.ink ? 1 : 0;
    return mask;
}

} // namespace ostrevel::box
