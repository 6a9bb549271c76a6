#pragma once

#include "vcl/controls/vcltypes.h"

#include <QRect>

class QPainter;
class QPalette;

namespace vcl {

// Three-dimensional edges as the controls draw them. Each ring is one pixel wide; a raised
// ring is lit from the top left (highlight top and left, shadow bottom and right), a lowered
// one the other way round. Highlight is the palette's Light role, shadow its Dark role.
//
//   outer esLowered + inner esRaised (etched):   S S S S S H      S = shadow, H = highlight
//                                                S H H H S H
//                                                S H . . S H
//                                                S S S S S H
//                                                H H H H H H
//
// The top and left lines are drawn first over their whole length, the bottom and right ones
// over them, so the top right and bottom left corners take the bottom and right colour.

// Draws the outer ring on the rectangle and the inner ring inside it, each on the given sides
// only, and returns the area left inside the edges.
QRect drawEdges(QPainter& painter, const QRect& rect, TEdgeBorders borders, TEdgeStyle inner,
                TEdgeStyle outer, const QPalette& palette);

// The area inside edges of this kind, without drawing them.
QRect insideEdges(const QRect& rect, TEdgeBorders borders, TEdgeStyle inner, TEdgeStyle outer);

// Lets layout data give a set of sides as text ("ebLeft|ebTop", "" for none) or as a list of
// names (["ebLeft", "ebTop"], [] for none) wherever a property takes TEdgeBorders. Names not of
// the set fail the conversion. Safe to call any number of times; the controls with edges call
// it when they are made.
void registerEdgeBordersConversions();

// One ring on all four sides.
void drawFrame(QPainter& painter, const QRect& rect, TEdgeStyle style, const QPalette& palette);

} // namespace vcl
