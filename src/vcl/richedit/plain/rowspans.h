#pragma once

#include "vcl/richedit/plain/glyphatlas.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vcl {

// A painted row of the cell grid as spans, clipped once: each glyph cell copied from the atlas
// of its colours (the atlases of a format have the same layout, so one stride serves), and
// neighbouring cells of one colour throughout, such as the blanks after a line's end, filled as
// one.
class RowSpans {
public:
    void clear() { spans_.clear(); }
    // A cell `width` pixels wide at x, showing an atlas glyph, of which what lies in [x0, x1)
    // is drawn.
    void add(const GlyphAtlas& atlas, int glyph, int x, int width, int x0, int x1) {
        const int a = std::max(x, x0);
        const int b = std::min(x + width, x1);
        if (b <= a)
            return;
        if (!atlas.isSolid(glyph)) {
            spans_.push_back({atlas.glyphTop(glyph) + (a - x), 0, a, b - a});
            return;
        }
        const QRgb colour = atlas.solidColour(glyph);
        if (!spans_.empty() && !spans_.back().pixels && spans_.back().colour == colour)
            spans_.back().width = b - spans_.back().x;
        else
            spans_.push_back({nullptr, colour, a, b - a});
    }
    // Takes off the background of that colour that ends the row at `end`, and gives where it
    // begins: `end` where the row ends in ink.
    int takeTrailing(QRgb colour, int end) {
        if (spans_.empty() || spans_.back().pixels || spans_.back().colour != colour ||
            spans_.back().x + spans_.back().width != end)
            return end;
        const int x = spans_.back().x;
        spans_.pop_back();
        return x;
    }
    // Writes the spans into the frame's pixel rows y0 to y1 of a grid row whose top is y.
    void draw(QImage& frame, int y, int y0, int y1, qsizetype stride) const;

private:
    struct Span {
        const std::uint32_t* pixels; // the glyph's top row at the span's first pixel; null to fill
        QRgb colour;
        int x;
        int width;
    };
    std::vector<Span> spans_;
};

// Fills pixels of one row of the frame with one colour.
void fillRowPixels(QImage& frame, int y, int x0, int x1, QRgb colour);

} // namespace vcl
