#pragma once

#include "core/richtext.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

// A run of a row's text laid out on its own.
struct Piece {
    int start = 0;
    int end = 0;
    qreal estimate = 0; // width until measured
    qreal width = -1;   // measured; -1 until then
    int wrap = -1;      // a line of a wrapped stretch of a cell: the stretch, and which line
    int wrapLine = 0;
    bool object = false; // an object replacement character alone, drawn by us, never by Qt
    // What its estimate is made of, so a new text size estimates it again without reading its
    // text: the characters in sizes of their own, each by its pixel size, the characters in
    // the view's size, and the tabs.
    std::uint8_t tabs = 0;
    std::uint16_t defaultSized = 0;
    int picture = -1; // its picture, where the document has one there
    int ownSizedPixels = 0;
    qreal height = 0; // an object's

    bool isObject() const { return object; }

    // What it takes up in its row: its width once measured, its estimate until then.
    qreal extent() const { return width >= 0 ? width : estimate; }
};

// The text of a paragraph between two line breaks, drawn as one line of pieces.
struct Row {
    int start = 0; // text index of its first character
    int end = 0;   // of its line break, or the paragraph's end
    int firstPiece = 0;
    int endPiece = 0;
    int measured = 0; // pieces measured without a gap from the first; others may be too
    qreal measuredWidth = 0;
    qreal estimatedRest = 0;
    qreal ascent = 0;
    qreal descent = 0;
    qreal y = 0;
    qreal lead = 0; // above its text, of the paragraph's line spacing; below 0 where it is less
    int cell = -1;  // the table cell it stands in, if any
    // What its estimated height is made of: the largest pixel size of its text in sizes of
    // their own, whether it holds text in the view's size, its tallest object.
    int tallestOwnSize = 0;
    bool defaultSizedText = false;
    qreal tallestObject = 0;

    qreal width() const { return measuredWidth + estimatedRest; }
    // Where its text's top is.
    qreal top() const { return y + lead; }
};

// A stretch of a table cell's text, between line breaks, that Qt lays out in lines as wide as
// the cell.
struct Wrap {
    int start = 0;
    int end = 0;
    qreal width = 0;
};

// A table cell's place in its row, pixels from the row's left, and where its rows are.
struct CellBox {
    qreal left = 0; // its edges
    qreal right = 0;
    qreal textLeft = 0;
    qreal textWidth = 0;
    qreal height = 0; // of its text
    int firstRow = 0;
    int endRow = 0;
    ostrevel::Alignment alignment = ostrevel::Alignment::left;
    ostrevel::VerticalAlignment verticalAlignment = ostrevel::VerticalAlignment::top;
    std::uint32_t surface = 0xFF000000u; // its shading, or none: what its text is drawn on
};

// A paragraph's spacing in pixels.
struct ParagraphSpacing {
    qreal before = 0;
    qreal after = 0;
    ostrevel::LineSpacing lineSpacing = ostrevel::LineSpacing::single;
    qreal line = 0; // pixels, or the share of a row's own height for multiple
};

// Where the rows and pieces of a paragraph are. Pieces are measured left to right as far as
// the view asks; a far jump measures where it lands, and what it skips keeps its estimate
// until it is shown. X positions here are row coordinates: 0 is the row's left end.
struct ParagraphGeometry {
    std::vector<Row> rows;
    std::vector<Piece> pieces;
    ParagraphSpacing spacing;
    qreal height = 0;
    // A table row's: its cells, the stretches of them laid out wrapped, and its least height
    // (its exact one where `exactHeight`).
    std::vector<CellBox> cells;
    std::vector<Wrap> wraps;
    qreal leastHeight = 0;
    bool exactHeight = false;
    int sizedFor = 0; // the text size it was last sized for, as its layout counts them

    Piece& piece(int index) { return pieces[static_cast<std::size_t>(index)]; }
    const Piece& piece(int index) const { return pieces[static_cast<std::size_t>(index)]; }
    // Stacks the rows from `from` on, each as high as its tallest text and its line spacing
    // make it, after the space before the paragraph and before the space after it.
    void placeRows(int from = 0);
    // The row a text index falls in; an index at a line break is the end of the row before it.
    int rowAt(qint64 index) const;
    // The piece a text index falls in; an index between two pieces is the start of the later one.
    int pieceAt(const Row& row, int index) const;
    // The piece under x: the first or the last beyond the row's ends.
    int pieceAtX(const Row& row, qreal x) const;
    qreal pieceX(const Row& row, int piece) const;
    // Where a piece's text starts in the text of its layout, and which line of it the piece is.
    int layoutStart(int piece) const;
    int layoutLine(int piece) const { return this->piece(piece).wrapLine; }

private:
    void placeCells();
};

} // namespace vcl
