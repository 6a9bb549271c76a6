#pragma once

#include "vcl/richedit/rich/paragraphgeometry.h"
#include "vcl/richedit/rich/paragraphstore.h"

namespace vcl {

class RunFormats;

// What the rows of a paragraph are estimated from before any piece of them is laid out: the
// default font's proportions, which stand for every font's.
struct PieceEstimates {
    qreal ascentPerPixel = 1; // of the font's pixel size
    qreal descentPerPixel = 0;
    int defaultPixelSize = 1;
    int cellWidth = 1; // of the default font's cell
    double dpi = 96;   // pictures' sizes are turned into pixels at it
};

// A text piece's width and a row's height as estimated from what they are made of.
qreal estimatedWidth(const Piece& piece, const PieceEstimates& estimates);
void estimateHeight(Row& row, const PieceEstimates& estimates);
// The size of an object where the document has no picture: a character's.
qreal emptyObjectSize(const PieceEstimates& estimates);

// Cuts a paragraph into rows at its line breaks and each row into pieces of a bounded number of
// runs, characters and tabs, so no layout ever holds more than a few formats. Nothing is laid
// out: each piece's width and each row's height are estimated from the sizes of its runs.
ParagraphGeometry cutIntoPieces(const RichParagraph& paragraph, const RunFormats& formats,
                                const PieceEstimates& estimates);
// Cuts the text from `start` to `end`, which holds no line break, into one row of pieces after
// those the geometry has.
void cutRowOf(const RichParagraph& paragraph, const RunFormats& formats,
              const PieceEstimates& estimates, ParagraphGeometry& geometry, int start, int end);
// Cuts on from `position` in the last row of a paragraph whose text has grown since `geometry`
// was cut, to its new end: the pieces are those a cut of the whole paragraph gives there, as
// long as `position` is where a piece of that cut starts.
void cutOn(const RichParagraph& paragraph, const RunFormats& formats,
           const PieceEstimates& estimates, ParagraphGeometry& geometry, int position);

} // namespace vcl
