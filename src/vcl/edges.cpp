/*
 * Paints bevelled edges one pixel wide around a rectangle and works out the area left inside them.
 * A ring is drawn on the chosen sides and hands back the shrunken rectangle, so the next ring is
 * drawn just inside the first. InsideEdges repeats the shrinking without a painter, for callers
 * that need only the geometry.
 */
#include "edges.h"

#include <QPainter>
#include <QPalette>

namespace vcl {

namespace {

constexpr TEdgeBorders kAllSides =
    TEdgeBorder::ebLeft | TEdgeBorder::ebTop | TEdgeBorder::ebRight | TEdgeBorder::ebBottom;

// Moves each chosen side inwards by one pixel: a 10 by 10 rectangle at (0, 0) with ebLeft and
// ebTop becomes 9 by 9 at (1, 1).
QRect Shrink(const QRect& rect, TEdgeBorders borders) {
    return rect.adjusted(borders.testFlag(TEdgeBorder::ebLeft) ? 1 : 0,
                         borders.testFlag(TEdgeBorder::ebTop) ? 1 : 0,
                         borders.testFlag(TEdgeBorder::ebRight) ? -1 : 0,
                         borders.testFlag(TEdgeBorder::ebBottom) ? -1 : 0);
}

// One ring: returns the area inside it.
QRect DrawRing(QPainter& painter, const QRect& rect, TEdgeBorders borders, TEdgeStyle style,
               const QPalette& palette) {
    // A ring without a style takes up no room, so the rectangle goes back unshrunk.
    if (style == TEdgeStyle::esNone || rect.isEmpty()) {
        return rect;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    // The light falls from the top left: a raised ring is light there and dark opposite, a lowered
    // one the reverse.
    const QColor topLeft = style == TEdgeStyle::esRaised ? light : dark;
    const QColor bottomRight = style == TEdgeStyle::esRaised ? dark : light;
    if (borders.testFlag(TEdgeBorder::ebTop)) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    }
    if (borders.testFlag(TEdgeBorder::ebLeft)) {
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    }
    // Painted after the top and left sides, so the shared corners at the bottom left and top right
    // take this colour.
    if (borders.testFlag(TEdgeBorder::ebBottom)) {
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    }
    if (borders.testFlag(TEdgeBorder::ebRight)) {
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    }
    return Shrink(rect, borders);
}

} // namespace

QRect DrawEdges(QPainter& painter, const QRect& rect, TEdgeBorders borders, TEdgeStyle inner,
                TEdgeStyle outer, const QPalette& palette) {
    const QRect insideOuter = DrawRing(painter, rect, borders, outer, palette);
    return DrawRing(painter, insideOuter, borders, inner, palette);
}

QRect InsideEdges(const QRect& rect, TEdgeBorders borders, TEdgeStyle inner, TEdgeStyle outer) {
    QRect result = rect;
    // With all four sides and two styled rings, a 10 by 10 rectangle at (0, 0) leaves 6 by 6 at
    // (2, 2).
    for (const TEdgeStyle ring : {outer, inner}) {
        if (ring != TEdgeStyle::esNone) {
            result = Shrink(result, borders);
        }
    }
    return result;
}

void DrawFrame(QPainter& painter, const QRect& rect, TEdgeStyle style, const QPalette& palette) {
    DrawRing(painter, rect, kAllSides, style, palette);
}

} // namespace vcl
