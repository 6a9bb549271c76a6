#pragma once

#include "vcl/richedit/rich/paragraphgeometry.h"
#include "vcl/richedit/rich/paragraphstore.h"

namespace vcl {

class PieceLayouts;
class RichParagraphs;
class RunFormats;
struct PieceEstimates;

// Lays a table row out in its cells: each cell at its column, its text in lines as wide as the
// cell, which Qt lays out whole as the row is first shown; a cell past Word's most columns, or a
// stretch of text too long to lay out at once, is cut into unwrapped pieces as any row is, so no
// row costs more than a few layouts. The row's page starts at 0: a table that begins left of it
// is moved right by as much.
void layOutTableRow(qint64 line, const RichParagraph& paragraph, const RichParagraphs& paragraphs,
                    const RunFormats& formats, const PieceEstimates& estimates,
                    PieceLayouts& layouts, double dpi, ParagraphGeometry& geometry);

} // namespace vcl
