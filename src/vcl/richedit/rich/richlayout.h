#pragma once

#include "vcl/richedit/rich/paragraphgeometry.h"
#include "vcl/richedit/rich/piececutting.h"
#include "vcl/richedit/rich/piecelayouts.h"
#include "vcl/richedit/rich/recentcache.h"

#include <QSize>
#include <memory>

namespace vcl {

class RichParagraphs;
class RunFormats;
struct ViewFormat;

// The layout of a rich document's paragraphs, made as the view asks: a paragraph is cut into
// pieces when first shown or measured, only its rows' first pieces are laid out then, and the
// rest of a row as far as it is shown, so a long paragraph costs what is seen of it. Rows are
// placed by their paragraph's indents and alignment; the widest row known is kept as they are
// measured. Only so many paragraphs are kept laid out, the least recently asked for let go
// first; a geometry and a layout are handed out in shared ownership, so one let go while a
// caller holds it lives on for that caller.
class RichLayout {
public:
    // A geometry is some hundreds of bytes for a paragraph of a few pieces, and a screen shows
    // tens of paragraphs: this many keep many screens around the view cut, at a megabyte or two.
    static constexpr std::size_t kKeptGeometries = 4096;

    RichLayout(const RichParagraphs& paragraphs, RunFormats& formats);
    RichLayout(const RichLayout&) = delete;
    RichLayout& operator=(const RichLayout&) = delete;

    // Drops every layout: sizes and the default font are new.
    void setFormat(const ViewFormat& format, QSize cell);
    // Width that centred and right-aligned rows are placed in.
    void setAlignWidth(int width) { alignWidth_ = width; }
    void clear();
    // One line's text has grown at its end: its last piece is cut again with what follows,
    // and what was laid out before it stays. Once it has `ended`, its settings are final.
    void grow(qint64 line, bool ended);

    // The geometry of a line, the nearest one for a line outside the document.
    std::shared_ptr<ParagraphGeometry> geometry(qint64 line);
    std::shared_ptr<const QTextLayout> pieceLayout(qint64 line, const ParagraphGeometry& geometry,
                                                   const Row& row, int piece);
    // Measures the row's pieces that cover x from `from` to `to` (row coordinates).
    void measureRange(qint64 line, ParagraphGeometry& geometry, Row& row, qreal from, qreal to);
    // Lays a piece out and measures it; returns whether the row's height grew.
    bool measurePiece(qint64 line, ParagraphGeometry& geometry, Row& row, int piece);
    // Where a row starts in the view, content pixels.
    qreal rowX(const RichParagraph& paragraph, const ParagraphGeometry& geometry,
               int rowIndex) const;
    // The widest row measured or estimated so far, with its indents.
    qint64 widest() const { return widest_; }

private:
    // Rows cut from `firstCut` on: their first pieces laid out, placed, and the widths of rows
    // from `firstNoted` on noted.
    // Sizes a paragraph's rows and pieces, cut as they were, by the estimates and first pieces
    // of a new text size.
    void resize(qint64 line, ParagraphGeometry& geometry);
    void placeCutRows(qint64 line, ParagraphGeometry& geometry, const RichParagraph& paragraph,
                      int firstCut, int firstNoted);
    double twipsToPixels(int twips) const;
    ParagraphSpacing spacingOf(const RichParagraph& paragraph) const;
    double rowStart(const RichParagraph& paragraph, int rowIndex) const;
    void noteWidth(const RichParagraph& paragraph, const ParagraphGeometry& geometry, int rowIndex);

    const RichParagraphs& paragraphs_;
    RunFormats& formats_;
    PieceLayouts pieces_;
    PieceEstimates estimates_;
    double dpi_ = 96;
    int alignWidth_ = 0;
    RecentCache<qint64, ParagraphGeometry> geometries_{kKeptGeometries};
    // Counts the text sizes set: a geometry sized for another is sized again when asked for.
    int textSize_ = 0;
    qint64 widest_ = 0;
};

} // namespace vcl
