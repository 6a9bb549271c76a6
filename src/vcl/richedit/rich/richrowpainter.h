#pragma once

#include "vcl/richedit/documentview.h"
#include "vcl/richedit/rich/paragraphgeometry.h"
#include "vcl/richedit/rich/paragraphstore.h"

#include <QPainter>
#include <QTextCharFormat>

namespace vcl {

class PictureImages;
class RichLayout;
class RichParagraphs;

// Draws rows of rich paragraphs into a frame: each laid-out piece of a row that meets the clip,
// the selected part of it in the highlight's colours, and a table row's cells behind them.
// Pieces still estimated are left out.
class RichRowPainter {
public:
    RichRowPainter(QImage& frame, const QRect& clip, const ViewFormat& format, int cellWidth,
                   const RichParagraphs& paragraphs, PictureImages& pictures);

    // Draws a row of a paragraph whose top is at `lineTop` in the frame, which starts at content
    // x `left`.
    void paintRow(RichLayout& layout, qint64 line, const RichParagraph& paragraph,
                  const ParagraphGeometry& geometry, int row, int lineTop, qint64 left,
                  const LineSelection& selection);
    // Draws a table row's cells, shading and borders, its top at `lineTop`: the bottom borders
    // only in the table's last row, as each row draws its top ones.
    void paintCells(const RichParagraph& paragraph, const ParagraphGeometry& geometry, int lineTop,
                    int height, qint64 left, bool lastRow);

private:
    // A picture as far as it is decoded, else a framed box of its size that says what it is.
    void paintObject(const Piece& piece, QRectF box);
    void paintBorder(const ostrevel::Border& border, QPointF from, QPointF to, std::uint32_t under,
                     bool vertical, qreal inside);

    QPainter painter_;
    QRect clip_;
    QTextCharFormat selected_;
    QColor highlight_;
    int cellWidth_;
    const RichParagraphs& paragraphs_;
    PictureImages& pictures_;
    double dpi_;
    QColor text_;
    QFont labelFont_;
};

} // namespace vcl
