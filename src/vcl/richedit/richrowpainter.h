#pragma once

#include "documentview.h"
#include "paragraphgeometry.h"
#include "paragraphstore.h"

#include <QPainter>
#include <QTextCharFormat>

namespace vcl {

class RichLayout;

// Draws rows of rich paragraphs into a frame: each laid-out piece of a row that meets the clip,
// the selected part of it in the highlight's colours. Pieces still estimated are left out.
class RichRowPainter {
public:
    RichRowPainter(QImage& frame, const QRect& clip, const ViewFormat& format, int cellWidth);

    // Draws a row of a paragraph whose top is at `lineTop` in the frame, which starts at content
    // x `left`.
    void paintRow(RichLayout& layout, qint64 line, const RichParagraph& paragraph,
                  const ParagraphGeometry& geometry, int row, int lineTop, qint64 left,
                  const LineSelection& selection);

private:
    QPainter painter_;
    QRect clip_;
    QTextCharFormat selected_;
    QColor highlight_;
    int cellWidth_;
};

} // namespace vcl
