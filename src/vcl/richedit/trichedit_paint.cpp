// The viewport's pixels: drawn where the window asks, and moved by scrolling.
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/frame/devicepixelscroll.h"
#include "vcl/richedit/frame/heldbackground.h"
#include "vcl/richedit/frame/viewportpixels.h"
#include "vcl/richedit/plain/glyphatlas.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/trichedit.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vcl {

// Rounded up so that a partly covered device pixel is drawn too: 801 logical pixels at a ratio of
// 1.25 are 1001.25, hence 1002.
QSize TRichEdit::deviceViewportSize() const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return QSize(static_cast<int>(std::ceil(viewport()->width() * ratio)),
                 static_cast<int>(std::ceil(viewport()->height() * ratio)));
}

qint64 TRichEdit::topLine() const {
    return bars_.topLine();
}

ViewPlacement TRichEdit::placement() const {
    return bars_.placement(*view_, deviceViewportSize());
}

void TRichEdit::layOutView() {
    view_->layOutLines(topLine(), bars_.left(*view_), deviceViewportSize());
}

void TRichEdit::updateScrollBars() {
    layOutView();
    bars_.fit(*view_, deviceViewportSize());
}

void TRichEdit::followWidth() {
    if (!bars_.widthChanged(*view_))
        return;
    const qint64 unit = bars_.horizontalUnit(*view_);
    bars_.fit(*view_, deviceViewportSize());
    // Columns of another width put other content at the left edge.
    if (bars_.horizontalUnit(*view_) != unit)
        invalidate();
}

void TRichEdit::invalidate() {
    damage_.addAll();
}

void TRichEdit::invalidateLines(qint64 first, qint64 last) {
    if (view_->isRich()) {
        invalidate();
        return;
    }
    const qint64 top = topLine();
    const int h = view_->cellSize().height();
    const QSize size = deviceViewportSize();
    const qint64 from = std::max<qint64>(first - top, 0);
    const qint64 to = std::min<qint64>(last - top, size.height() / h + 1);
    if (to < from)
        return;
    const QRect rows(0, static_cast<int>(from * h), size.width(),
                     static_cast<int>((to - from + 1) * h));
    damage_.add(toLogical(rows));
}

// Rounds outward so that no touched pixel is missed: at a ratio of 1.5, device pixels 10 to 20
// become logical 6 to 14.
QRect TRichEdit::toLogical(const QRect& device) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio)
        .toAlignedRect();
}

// The selection disappears only when hiding is asked for and the focus is shown as lost; a popup
// over the viewer does not count as that.
bool TRichEdit::selectionShown() const {
    return !hideSelection_ || focusShown_;
}

PaintRequest TRichEdit::paintRequest(const QRect& deviceRect, qint64 top, qint64 left) const {
    PaintRequest request;
    request.clip = deviceRect;
    request.topLine = top;
    request.left = left;
    request.showSelection = selectionShown();
    request.selectionStart = SelectionStart();
    request.selectionEnd = SelectionEnd();
    return request;
}

QRect TRichEdit::caretRect(TextPosition position) const {
    const int width = std::max(1, static_cast<int>(std::lround(viewport()->devicePixelRatioF())));
    return placement().caretRect(position, width);
}

void TRichEdit::paintEvent(QPaintEvent* event) {
    // The pixels held stay as they are (the viewport paints opaque, so Qt leaves them).
    if (holdingFrame_)
        return;
    // The window's pixels are trusted only in a repaint the viewer asked for: one of Qt's own
    // (a window made anew or shown again) may come with pixels of any kind.
    const bool asked = (event->region() - damage_.due()).isEmpty();
    damage_.painted(event->region());
    const qreal ratio = viewport()->devicePixelRatioF();
    QPainter painter(viewport());
    ViewportPixels pixels(painter, deviceViewportSize(), ratio, event->region());
    HeldBackground* held = nullptr;
    if (asked && !pixels.aside() && !view_->isRich())
        held = &held_;
    else
        held_.forget();
    const qint64 top = topLine();
    const qint64 left = bars_.left(*view_);
    for (const QRect& rect : pixels.region()) {
        PaintRequest request = paintRequest(rect, top, left);
        request.held = held;
        view_->paint(pixels.image(), request);
    }
    pixels.finish();
    if (focusShown_ && blink_.on() && hasFocus()) {
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.fillRect(caretRect(caret_), font_.Color);
        held_.inked(caretRect(caret_));
    }
}

void TRichEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    view_->setAlignWidth(deviceViewportSize().width());
    updateScrollBars();
    held_.forget();
    invalidate();
}

void TRichEdit::scrollContentsBy(int dx, int dy) {
    view_->setAlignWidth(deviceViewportSize().width());
    moveFrame(dx, dy);
    // What comes into view is measured now, and the ranges take its width: the paint that
    // draws it only reads it.
    layOutView();
    followWidth();
}

void TRichEdit::moveFrame(int dx, int dy) {
    const QSize size = deviceViewportSize();
    const qint64 shiftX = static_cast<qint64>(dx) * bars_.horizontalUnit(*view_);
    const qint64 shiftY = view_->isRich() ? linesHeight(topLine(), topLine() + dy, size.height())
                                          : static_cast<qint64>(dy) * view_->cellSize().height();
    // A far jump redraws everything anyway.
    if (std::abs(shiftX) >= size.width() || std::abs(shiftY) >= size.height()) {
        invalidate();
        return;
    }
    // Whole logical pixels or not, the pixels move; what is due to be drawn goes along.
    if (!scrollDevicePixels(damage_, held_, static_cast<int>(shiftX), static_cast<int>(shiftY)))
        invalidate();
}

qint64 TRichEdit::linesHeight(qint64 top, qint64 oldTop, int most) const {
    // Rich lines differ in height: the pixels move by the heights of the lines scrolled past, down
    // when the view goes up. Past `most` nothing is kept to move.
    qint64 height = 0;
    for (qint64 line = std::min(top, oldTop); line < std::max(top, oldTop) && height < most; ++line)
        height += view_->lineHeight(line);
    return oldTop > top ? height : -height;
}

QImage TRichEdit::RenderImage(qreal devicePixelRatio) const {
    const QSize size(static_cast<int>(std::ceil(viewport()->width() * devicePixelRatio)),
                     static_cast<int>(std::ceil(viewport()->height() * devicePixelRatio)));
    QImage image(size, GlyphAtlas::kFormat);
    if (devicePixelRatio == frameRatio_) {
        // A view not shown since it was resized has not been laid out at this size.
        view_->layOutLines(topLine(), bars_.left(*view_), size);
        view_->paint(image, paintRequest(image.rect(), topLine(), bars_.left(*view_)));
    } else {
        // From a format of its own: the view on screen keeps its format and its layouts.
        const ViewFormat format = viewFormat(devicePixelRatio);
        const qint64 left = bars_.leftForCell(PlainView::cellOf(format.font).width());
        view_->paintInFormat(image, paintRequest(image.rect(), topLine(), left), format,
                             size.width());
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace vcl
