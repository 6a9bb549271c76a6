#include "vcl/richedit/frame/scrollbargrooves.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <limits>
#include <vector>

namespace vcl {

namespace {

// Qt hands a fill of 96 spans or more to its threads, and waking them costs more than a
// slider's fill: the slider and the arrows are drawn in bands of device rows few enough that each
// fill of theirs stays on this thread. The style's outlines are two spans a row; at 47 rows the
// bands of a bar at ratio 2 go to the threads again.
constexpr int kBandDeviceRows = 40;
// How far past a part's own rectangle the style may draw it, in logical pixels: Fusion's
// outlines reach two past, and one more is room for the states not drawn in the tests.
constexpr int kEdgePastPart = 3;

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
    drawPartsInBands(*bar, painter, widget);
}

void ScrollBarGrooves::drawPartsInBands(const QStyleOptionSlider& bar, QPainter* painter,
                                        const QWidget* widget) const {
    const QTransform toDevice = painter->deviceTransform();
    // Each part's stretch along the bar in device pixels, with the edge the style draws past it.
    const bool horizontal = bar.orientation == Qt::Horizontal;
    struct Stretch {
        SubControl part;
        int start;
        int end;
    };
    std::vector<Stretch> stretches;
    for (const SubControl part : {SC_ScrollBarSlider, SC_ScrollBarAddLine, SC_ScrollBarSubLine}) {
        if (!(bar.subControls & part))
            continue;
        const QRect logical =
            subControlRect(CC_ScrollBar, &bar, part, widget)
                .adjusted(-kEdgePastPart, -kEdgePastPart, kEdgePastPart, kEdgePastPart);
        const QRect device = toDevice.mapRect(QRectF(logical)).toAlignedRect();
        stretches.push_back(horizontal ? Stretch{part, device.left(), device.right() + 1}
                                       : Stretch{part, device.top(), device.bottom() + 1});
    }
    const QRect across = toDevice.mapRect(QRectF(bar.rect)).toAlignedRect();
    const QTransform world = painter->worldTransform();
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.start < b.start; });
    int drawnTo = std::numeric_limits<int>::min();
    for (const Stretch& stretch : stretches) {
        for (int from = std::max(stretch.start, drawnTo); from < stretch.end;
             from += kBandDeviceRows) {
            const int to = std::min(from + kBandDeviceRows, stretch.end);
            QStyleOptionSlider band = bar;
            band.subControls = {};
            for (const Stretch& other : stretches)
                if (other.start < to && other.end > from)
                    band.subControls |= other.part;
            painter->save();
            // Set in device pixels, so that bands at any ratio meet without a gap or an overlap.
            painter->setWorldTransform(toDevice.inverted(), true);
            painter->setClipRect(horizontal ? QRect(from, across.top(), to - from, across.height())
                                            : QRect(across.left(), from, across.width(), to - from),
                                 Qt::IntersectClip);
            painter->setWorldTransform(world);
            QProxyStyle::drawComplexControl(CC_ScrollBar, &band, painter, widget);
            painter->restore();
            drawnTo = to;
        }
    }
}

} // namespace vcl
