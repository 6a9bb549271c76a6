/*
 * Builds the palette and the small pictures whose exact pixels the control tests look for.
 */
#include "testpictures.h"

#include <QPainter>

namespace testsupport {

QPalette testPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::Light, kHighlight);
    palette.setColor(QPalette::Dark, kShadow);
    return palette;
}

QImage twoHalfGlyph() {
    QImage image(32, 16, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the ground is filled first.
    image.fill(kOlive);
    QPainter painter(&image);
    painter.fillRect(QRect(2, 2, 12, 12), kEnabledInk);
    painter.fillRect(QRect(18, 2, 12, 12), kDisabledInk);
    // The painter has to let go of the image before its pixels are set directly.
    painter.end();
    image.setPixelColor(4, 4, kWhite);
    image.setPixelColor(20, 4, kWhite);
    return image;
}

QImage positionPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // qRgb keeps 8 bits per channel, so column 256 would look like column 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 77));
    return image;
}

} // namespace testsupport
