#pragma once

#include <QImage>
#include <QRegion>

class QPainter;

namespace vcl {

// Where one repaint of the viewport writes its pixels, in device pixels with the viewport's top
// left at (0, 0). Where the painter draws on an image of 32-bit pixels (the window's own, or a
// grab's), that image is written straight, so no pixel is drawn twice; elsewhere the pixels
// are drawn aside and go onto the painter at the end.
class ViewportPixels {
public:
    ViewportPixels(QPainter& painter, QSize deviceSize, qreal ratio, const QRegion& exposed);

    QImage& image() { return image_; }
    // The parts of the image this repaint must draw.
    const QRegion& region() const { return region_; }
    // Whether the pixels are drawn aside, on an image of their own for this repaint only.
    bool aside() const { return aside_; }
    // Puts what was drawn aside onto the painter; pixels written straight are already there.
    void finish();

private:
    bool writeStraight(QSize deviceSize, qreal ratio, const QRegion& deviceExposed);

    QPainter& painter_;
    const qreal ratio_;
    const QRegion exposed_;
    QImage image_;
    QRegion region_;
    bool aside_ = false;
};

} // namespace vcl
