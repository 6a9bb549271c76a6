#pragma once

#include "documentview.h"
#include "paragraphgeometry.h"
#include "paragraphstore.h"

#include <QPainter>
#include <QTextCharFormat>

namespace vcl {

class RichLayout;

// The part of one paragraph a repaint shows selected: text indexes from `from` to `to`, and
// with `pastEnd` the paragraph's end too, where the selection runs on to the next one.
struct LineSelection {
    qint64 from = 0;
    qint64 to = 0;
    bool pastEnd = false;

    static LineSelection of(const PaintRequest& request, qint64 line, qint64 lineLength);
};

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
