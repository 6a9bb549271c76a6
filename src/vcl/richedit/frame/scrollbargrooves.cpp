#include "vcl/richedit/frame/scrollbargrooves.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace vcl {

namespace {

bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

void ScrollBarGrooves::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QTransform toDevice = painter->deviceTransform();
    // A turned, sheared or stretched painter has no pixels to copy one to one.
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
        bar->rect.isEmpty() || toDevice.type() > QTransform::TxScale ||
        toDevice.m11() != toDevice.m22() || toDevice.m11() <= 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = toDevice.m11();
    Groove& groove = grooves_[bar->orientation == Qt::Horizontal ? 0 : 1];
    const GrooveKey key{bar->rect.size(),
                        ratio,
                        static_cast<int>(bar->state),
                        static_cast<int>(bar->activeSubControls),
                        static_cast<int>(bar->direction),
                        bar->palette.cacheKey()};
    if (groove.key != key) {
        QStyleOptionSlider alone = *bar;
        alone.rect.moveTo(0, 0);
        alone.subControls = SC_ScrollBarGroove;
        groove.image = QImage((QSizeF(alone.rect.size()) * ratio).toSize(),
                              QImage::Format_ARGB32_Premultiplied);
        groove.image.setDevicePixelRatio(ratio);
        groove.image.fill(Qt::transparent);
        QPainter groovePainter(&groove.image);
        baseStyle()->drawComplexControl(control, &alone, &groovePainter, widget);
        groovePainter.end();
        // An opaque groove is copied onto the bar; blending one goes through Qt's threads.
        if (opaque(groove.image))
            groove.image = groove.image.convertToFormat(QImage::Format_RGB32);
        groove.key = key;
    }
    // One to one in device pixels: a scaled image is drawn through Qt's threads.
    const QPoint at = toDevice.map(QPointF(bar->rect.topLeft())).toPoint();
    painter->save();
    painter->setWorldTransform(toDevice.inverted(), true);
    painter->drawImage(QRect(at, groove.image.size()), groove.image);
    painter->restore();
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

} // namespace vcl
