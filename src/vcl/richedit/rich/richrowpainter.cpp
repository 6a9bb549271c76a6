/*
 * Paints the rows of rich paragraphs and the cells of table rows into an image, from geometry that
 * was laid out beforehand. One painter serves one pass over one frame: constructing it fills the
 * clip with the background, and the caller then draws a table row's cells before the paragraph's
 * rows, which go on top. paintRow walks a row's pieces from left to right, handing objects to
 * paintObject and drawing text from its layout, while paintCells sends the edges it draws to
 * paintBorder. Content x becomes frame x by taking off `left`.
 */
#include "vcl/richedit/rich/richrowpainter.h"

#include "core/textcontrast.h"
#include "core/units.h"
#include "vcl/richedit/rich/pictureimages.h"
#include "vcl/richedit/rich/richlayout.h"
#include "vcl/richedit/rich/richparagraphs.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

// A selected picture is seen through the selection's colour.
constexpr int kSelectionOverPictureAlpha = 128;
// A picture's framed box, in the page's grey.
constexpr QRgb kBoxColor = 0xFF808080;

// The label for a picture that cannot be drawn. The unknown kind, like a value outside the
// enumeration, leaves the switch and gets the plain word at the end.
QString kindName(ostrevel::PictureKind kind) {
    switch (kind) {
    case ostrevel::PictureKind::png:
        return QStringLiteral("PNG picture");
    case ostrevel::PictureKind::jpeg:
        return QStringLiteral("JPEG picture");
    case ostrevel::PictureKind::bitmap:
    case ostrevel::PictureKind::ddb:
        return QStringLiteral("bitmap");
    case ostrevel::PictureKind::metafile:
        return QStringLiteral("Windows metafile");
    case ostrevel::PictureKind::emf:
        return QStringLiteral("enhanced metafile");
    case ostrevel::PictureKind::macPict:
        return QStringLiteral("Mac picture");
    case ostrevel::PictureKind::unknown:
        break;
    }
    return QStringLiteral("picture");
}

} // namespace

RichRowPainter::RichRowPainter(QImage& frame, const QRect& clip, const ViewFormat& format,
                               int cellWidth, const RichParagraphs& paragraphs,
                               PictureImages& pictures)
    : painter_(&frame), clip_(clip), highlight_(format.highlight), cellWidth_(cellWidth),
      paragraphs_(paragraphs), pictures_(pictures), dpi_(format.dpi), text_(format.text),
      labelFont_(format.font) {
    // Labels are three quarters of the text's size, 12 pixels for a 16 pixel font. The lower bound
    // matters for tiny fonts, and for a font sized in points, whose pixelSize() is -1: Qt refuses
    // a pixel size of zero or less.
    labelFont_.setPixelSize(std::max(1, format.font.pixelSize() * 3 / 4));
    painter_.setClipRect(clip);
    painter_.fillRect(clip, format.background);
    selected_.setBackground(format.highlight);
    selected_.setForeground(format.highlightedText);
}

void RichRowPainter::paintRow(RichLayout& layout, qint64 line, const RichParagraph& paragraph,
                              const ParagraphGeometry& geometry, int rowIndex, int lineTop,
                              qint64 left, const LineSelection& selection) {
    const Row& row = geometry.rows[static_cast<std::size_t>(rowIndex)];
    const qreal rowTop = lineTop + row.top();
    // `lineTop` is the paragraph's top, not the row's, so the row's own offset is added before it
    // is held against the clip.
    if (rowTop > clip_.bottom() || rowTop + row.ascent + row.descent < clip_.top())
        return;
    qreal pieceLeft = layout.rowX(paragraph, geometry, rowIndex) - left;
    // pieceLeft moves on by extent() for skipped pieces too, so those after them keep their place.
    // A piece with a negative width is still estimated: it takes up room but is not drawn.
    for (int i = row.firstPiece; i < row.endPiece; ++i) {
        const Piece& piece = geometry.piece(i);
        const qreal width = piece.extent();
        // Leaving early is harmless to the mark after the loop: pieceLeft is already right of the
        // clip, so the mark would not show either.
        if (pieceLeft > clip_.right())
            break;
        if (piece.isObject() && pieceLeft + width >= clip_.left()) {
            // An object stands on the row's baseline, so its top is its own height above it.
            paintObject(piece, QRectF(pieceLeft, rowTop + row.ascent - piece.height, piece.width,
                                      piece.height));
            // A picture is tinted only when the selection covers it whole, and after it is drawn,
            // as the tint has to lie over it. The tint spans the row's full height, like the
            // highlight of text.
            if (selection.from <= piece.start && selection.to >= piece.end)
                painter_.fillRect(QRectF(pieceLeft, rowTop, piece.width, row.ascent + row.descent),
                                  QColor(highlight_.red(), highlight_.green(), highlight_.blue(),
                                         kSelectionOverPictureAlpha));
        } else if (piece.width >= 0 && pieceLeft + width >= clip_.left()) {
            const std::shared_ptr<const QTextLayout> l = layout.pieceLayout(line, geometry, row, i);
            // Selection and piece count characters from the paragraph's start, the layout from its
            // own. With a layout starting at 100, a piece of 100 to 150 and a selection of 120 to
            // 400, the range is 120 to 150, handed to Qt as start 20, length 30.
            const int start = geometry.layoutStart(i);
            QList<QTextLayout::FormatRange> selections;
            const qint64 from = std::max<qint64>(selection.from, piece.start);
            const qint64 to = std::min<qint64>(selection.to, piece.end);
            if (to > from)
                selections.append(
                    {static_cast<int>(from - start), static_cast<int>(to - from), selected_});
            if (l->lineCount() > 0) {
                // A line of a wrapped cell is drawn alone: the others of its layout are clipped.
                const QTextLine text = l->lineAt(geometry.layoutLine(i));
                // draw() takes the layout's origin, so the line's own offset in it is taken off to
                // put its baseline on the row's. With a row ascent of 20, a text ascent of 12 and
                // a line y of 30, the origin is 22 above rowTop: the line starts 8 below rowTop
                // and its baseline lies at 20.
                const QPointF at(pieceLeft - text.x(),
                                 rowTop + row.ascent - text.ascent() - text.y());
                if (piece.wrap >= 0) {
                    painter_.save();
                    // setClipRect replaces the clip in force, so the row's band is intersected
                    // with clip_ first, and restore() brings the pass's clip back for the pieces
                    // that follow.
                    painter_.setClipRect(QRectF(clip_) & QRectF(clip_.left(), rowTop, clip_.width(),
                                                                row.ascent + row.descent));
                    l->draw(&painter_, at, selections, QRectF(clip_));
                    painter_.restore();
                } else {
                    l->draw(&painter_, at, selections, QRectF(clip_));
                }
            }
        }
        pieceLeft += width;
    }
    // A selection that runs on past the paragraph marks one cell after its end.
    if (selection.pastEnd && rowIndex + 1 == std::ssize(geometry.rows))
        painter_.fillRect(QRectF(pieceLeft, rowTop, cellWidth_, row.ascent + row.descent),
                          highlight_);
}

} // namespace vcl

namespace vcl {

void RichRowPainter::paintObject(const Piece& piece, QRectF box) {
    if (!box.intersects(QRectF(clip_)))
        return;
    const std::shared_ptr<const ostrevel::Picture>* picture =
        piece.picture >= 0 ? &paragraphs_.picture(piece.picture) : nullptr;
    std::optional<QImage> image;
    if (picture != nullptr) {
        // Three answers are told apart here: an image to draw, a null image for a picture that
        // cannot be drawn, and no value while it is still being decoded.
        image = pictures_.image(piece.picture, *picture, box.size().toSize());
        if (image && !image->isNull()) {
            painter_.drawImage(box.topLeft(), *image);
            return;
        }
    }
    painter_.setPen(QPen(QColor::fromRgba(kBoxColor), 1));
    painter_.setBrush(Qt::NoBrush);
    // A one pixel pen is centred on its path: half a pixel inwards makes the frame cover whole
    // pixels and stay within the box.
    painter_.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    // What it is, once it is known that it cannot be drawn; a picture still decoding is a box.
    if (picture != nullptr && !image)
        return;
    painter_.save();
    // The label wraps inside the box and is cut at its edge, so a long one in a small box does not
    // run over the text beside it.
    painter_.setClipRect(box & QRectF(clip_));
    painter_.setFont(labelFont_);
    painter_.drawText(box.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap,
                      picture != nullptr ? kindName((*picture)->kind) : QStringLiteral("object"));
    painter_.restore();
}

// Entry c of the geometry's cells and entry c of the paragraph's cells describe the same cell: one
// gives its place, the other its look. Shading goes down before the borders, which lie on top of
// it.
void RichRowPainter::paintCells(const RichParagraph& paragraph, const ParagraphGeometry& geometry,
                                int lineTop, int height, qint64 left, bool lastRow) {
    const qreal top = lineTop;
    const qreal bottom = lineTop + height;
    for (std::size_t c = 0; c < geometry.cells.size(); ++c) {
        const CellBox& box = geometry.cells[c];
        const CellLook& look = paragraphs_.look(paragraph.cells[c].look);
        const qreal x0 = box.left - static_cast<qreal>(left);
        const qreal x1 = box.right - static_cast<qreal>(left);
        if (x0 > clip_.right() || x1 < clip_.left())
            continue;
        if (look.shading != kNoColor)
            painter_.fillRect(QRectF(x0, top, x1 - x0, bottom - top),
                              QColor::fromRgb(static_cast<QRgb>(look.shading)));
        const std::uint32_t under = look.shading;
        // Neighbouring cells share an edge, which is drawn once, as the left border of the cell to
        // its right. Only the row's last cell draws a right border, inwards from its edge, hence
        // the -1.
        paintBorder(look.top, {x0, top}, {x1, top}, under, false, 1);
        paintBorder(look.left, {x0, top}, {x0, bottom}, under, true, 1);
        if (c + 1 == geometry.cells.size())
            paintBorder(look.right, {x1, top}, {x1, bottom}, under, true, -1);
        if (lastRow)
            paintBorder(look.bottom, {x0, bottom}, {x1, bottom}, under, false, -1);
    }
}

// Draws one edge of a cell. `vertical` picks the axis along which the line is moved off the edge,
// and `inside` is 1 for left and top edges, -1 for right and bottom ones.
void RichRowPainter::paintBorder(const ostrevel::Border& border, QPointF from, QPointF to,
                                 std::uint32_t under, bool vertical, qreal inside) {
    if (border.style == ostrevel::BorderStyle::none)
        return;
    // Lines are ink like text: the writer's black on white paper is drawn as the page's text,
    // and colours are kept readable on what they are drawn on.
    const std::uint32_t kViewerPage = 0x000000;
    const std::optional<std::uint32_t> drawn = ostrevel::readableTextColor(
        border.color.value_or(ostrevel::kAutomaticInk), under != kNoColor ? under : kViewerPage);
    const QColor color = drawn ? QColor::fromRgb(static_cast<QRgb>(*drawn)) : text_;
    // Twips become whole pixels, at least one so that a hairline still shows: 30 twips at 96 dpi
    // make 2 pixels, 5 twips a third of a pixel, raised to 1. Thick doubles the result before the
    // inward shift is taken from it.
    qreal width = std::max(1.0, std::round(border.widthTwips * dpi_ / ostrevel::kTwipsPerInch));
    if (border.style == ostrevel::BorderStyle::thick)
        width *= 2;
    // Inside the cell from its edge (`inside` says which way that is), so that a row's lines
    // stay within it.
    const QPointF inward = (vertical ? QPointF(width / 2, 0) : QPointF(0, width / 2)) * inside;
    QPen pen(color, width);
    // Qt's default square cap would carry the line half its width past both ends, into the
    // neighbouring cells.
    pen.setCapStyle(Qt::FlatCap);
    if (border.style == ostrevel::BorderStyle::dotted)
        pen.setStyle(Qt::DotLine);
    else if (border.style == ostrevel::BorderStyle::dashed)
        pen.setStyle(Qt::DashLine);
    painter_.setPen(pen);
    if (border.style == ostrevel::BorderStyle::doubled) {
        // Two lines with a line's width between them.
        const QPointF step = (vertical ? QPointF(2 * width, 0) : QPointF(0, 2 * width)) * inside;
        // With a width of 2 at a left edge, the lines are centred at 1 and 5 pixels from it,
        // covering 0 to 2 and 4 to 6.
        painter_.drawLine(QLineF(from + inward, to + inward));
        painter_.drawLine(QLineF(from + inward + step, to + inward + step));
        return;
    }
    painter_.drawLine(QLineF(from + inward, to + inward));
}

} // namespace vcl
