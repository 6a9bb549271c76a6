/*
 * Draws scroll bars with the groove taken from a cached image and the remaining parts drawn afresh
 * by the style. One image is kept for each orientation and redrawn when its key changes, so moving
 * the slider alone costs an image copy instead of a new groove.
 */
#include "scrollbargrooves.h"

#include <QPainter>
#include <QStyleOption>

namespace vcl {

namespace {

// Everything the groove's pixels can depend on, but not where the slider stands.
QString grooveKey(const QStyleOptionSlider& bar, qreal ratio) {
    return QStringLiteral("%1x%2@%3 s%4 a%5 o%6 d%7 p%8")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(ratio)
        .arg(static_cast<int>(bar.state))
        .arg(static_cast<int>(bar.activeSubControls))
        .arg(static_cast<int>(bar.orientation))
        .arg(static_cast<int>(bar.direction))
        .arg(bar.palette.cacheKey());
}

} // namespace

void ScrollBarGrooves::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An empty rectangle also takes the plain path, as no image could be made for it.
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
        bar->rect.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    Groove& groove = grooves_[bar->orientation == Qt::Horizontal ? 0 : 1];
    const QString key = grooveKey(*bar, ratio);
    if (groove.key != key) {
        QStyleOptionSlider alone = *bar;
        // The image has its own origin, so a bar standing elsewhere in its widget must be moved to
        // the corner or its groove would miss the image.
        alone.rect.moveTo(0, 0);
        alone.subControls = SC_ScrollBarGroove;
        // Sized in device pixels: a 12 by 300 bar at ratio 1.5 gets 18 by 450, while the ratio set
        // below lets the style go on drawing in 12 by 300.
        groove.image = QImage((QSizeF(alone.rect.size()) * ratio).toSize(),
                              QImage::Format_ARGB32_Premultiplied);
        groove.image.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised pixels, which would show wherever the style paints
        // nothing.
        groove.image.fill(Qt::transparent);
        QPainter groovePainter(&groove.image);
        baseStyle()->drawComplexControl(control, &alone, &groovePainter, widget);
        groove.key = key;
    }
    painter->drawImage(bar->rect.topLeft(), groove.image);
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

} // namespace vcl
