#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrevel::box {

// Box-drawing lines (U+2500-257F) and block elements (U+2580-259F) drawn as integer geometry
// for one character cell, so that neighbouring cells of art meet without a gap or a seam
// whatever the cell size. Coordinates are device pixels inside the cell:
//
//     (0,0) ---> x          width W, height H
//       |  +---------+
//       v  |         |      a rectangle {x, y, width, height} covers the pixels
//       y  |  cell   |      x <= px < x + width, y <= py < y + height;
//          |         |      every rectangle stays inside 0 <= px < W, 0 <= py < H
//          +---------+

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

// A rectangle painted in the text colour (ink) or cleared back to the background; the strokes
// of a glyph apply in order (double lines are painted whole and then have their gap cleared).
struct Stroke {
    Rect rect;
    bool ink = true;

    bool operator==(const Stroke&) const = default;
};

// The shades are pixel patterns rather than rectangles.
enum class Shade : std::uint8_t { none, light, medium, dark };

struct Glyph {
    std::vector<Stroke> strokes;
    Shade shade = Shade::none;
};

// The drawing of a code point in a cell of width x height device pixels, or nothing when the
// code point is left to the font: every code point of the two ranges is drawn, nothing outside
// them.
std::optional<Glyph> drawGlyph(char32_t codePoint, int width, int height);

// Whether a shade puts ink on the pixel at (x, y). Coordinates count from a fixed origin shared
// by every cell (the document's first cell), so shades tile without a seam across cells of any
// width.
bool shadeInk(Shade shade, std::int64_t x, std::int64_t y);

// The glyph as a coverage mask, width * height bytes, row by row, 1 for ink. (originX, originY)
// is where the cell's top left pixel lies in the shade pattern's coordinates.
std::vector<std::uint8_t> rasterize(const Glyph& glyph, int width, int height,
                                    std::int64_t originX = 0, std::int64_t originY = 0);

// Thickness of a light line in a cell of that width: one eighth of the width, at least 1.
// Heavy lines are twice that; a double line is two light lines with a light line's gap.
int lightStroke(int cellWidth);

} // namespace ostrevel::box
