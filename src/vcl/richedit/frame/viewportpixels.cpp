/*
 * Picks, on construction, where a repaint's pixels go: straight into the memory of the image being
 * painted on, or onto a separate image when that cannot be done. The caller draws region() into
 * image() and then calls finish(), which has work only in the second case. Without
 * OSTREVEL_QT_PRIVATE the separate image is the one way taken.
 */
#include "vcl/richedit/frame/viewportpixels.h"

#include "vcl/richedit/plain/glyphatlas.h"

#include <QPaintEngine>
#include <QPainter>

namespace vcl {

namespace {

// Formats in which the view's opaque pixels are stored as they are drawn.
bool takesViewPixels(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

ViewportPixels::ViewportPixels(QPainter& painter, QSize deviceSize, qreal ratio,
                               const QRegion& exposed)
    : painter_(painter), ratio_(ratio), exposed_(exposed) {
#if OSTREVEL_QT_PRIVATE
    if (writeStraight(deviceSize, ratio, painter.deviceTransform().map(exposed)))
        return;
#endif
    image_ = QImage(deviceSize, GlyphAtlas::kFormat);
    region_ = QTransform::fromScale(ratio, ratio).map(exposed) & image_.rect();
    aside_ = true;
}

bool ViewportPixels::writeStraight(QSize deviceSize, qreal ratio, const QRegion& deviceExposed) {
    const QTransform toDevice = painter_.deviceTransform();
    QPaintDevice* device = painter_.paintEngine()->paintDevice();
    if (!device || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxScale ||
        toDevice.m11() != ratio || toDevice.m22() != ratio)
        return false;
    auto& target = static_cast<QImage&>(*device);
    // The viewport's top left lands where the painter would put a pixel drawn there.
    const QPoint origin = toDevice.map(QPointF(0, 0)).toPoint();
    if (!takesViewPixels(target.format()) || origin.x() < 0 || origin.y() < 0)
        return false;
    const QRect area = QRect(origin, deviceSize) & target.rect();
    if (area.isEmpty())
        return false;
    const auto rowBytes = target.bytesPerLine();
    // Four bytes a pixel holds because takesViewPixels admits only 32-bit formats. At origin (10,
    // 20) with rows of 4000 bytes the offset is 80040.
    uchar* topLeft = target.bits() + origin.y() * rowBytes + origin.x() * 4;
    // This wraps the target's memory without owning it, so it must not outlive the target's
    // pixels. Writing to it while a copy shares it would detach it, and the drawing would no
    // longer reach the target.
    image_ = QImage(topLeft, area.width(), area.height(), rowBytes, target.format());
    region_ = (deviceExposed & area).translated(-origin);
    return true;
}

void ViewportPixels::finish() {
    if (!aside_)
        return;
    painter_.save();
    // Set before the transform changes, since the exposed region is in logical coordinates.
    painter_.setClipRegion(exposed_);
    // In device pixels: the image goes onto the painter one to one.
    painter_.setWorldTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_));
    painter_.drawImage(QPoint(0, 0), image_);
    painter_.restore();
}

} // namespace vcl
