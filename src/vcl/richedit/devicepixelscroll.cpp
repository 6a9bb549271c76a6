#include "devicepixelscroll.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <qpa/qplatformbackingstore.h>
#include <utility>

namespace vcl {

namespace {

// The window systems whose window pixels are the backing store's pixels one to one, so a move
// of the platform's pixels is a move of device pixels.
bool isDevicePixelPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

// The logical distance nearest zero from `deviceDy`'s own that Qt moves by whole device pixels,
// with the device pixels it leaves over.
struct Split {
    int logical;
    int deviceRest;
};

Split split(int deviceDy, qreal ratio) {
    for (int logical = static_cast<int>(deviceDy / ratio); logical != 0;
         logical += logical > 0 ? -1 : 1) {
        const qreal device = logical * ratio;
        if (device == std::floor(device))
            return {logical, deviceDy - static_cast<int>(device)};
    }
    return {0, deviceDy};
}

bool movesDevicePixels(const QWidget& widget) {
    const QWidget* top = widget.window();
    QBackingStore* store = top->backingStore();
    // The platform's backing store is Qt's private interface: only the Qt built against has it.
    return store && store->handle() && std::strcmp(qVersion(), QT_VERSION_STR) == 0 &&
           isDevicePixelPlatform() && widget.isVisible() &&
           !widget.testAttribute(Qt::WA_WState_InPaintEvent) &&
           !top->testAttribute(Qt::WA_WState_InPaintEvent);
}

} // namespace

void DevicePixelScroll::prepare(QWidget& widget) {
    prepared_ = movesDevicePixels(widget);
    if (prepared_)
        QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

bool DevicePixelScroll::scrollBy(QWidget& widget, int deviceDy) {
    // Whether the window can move its pixels so was settled by prepare, in the same wheel step.
    if (!std::exchange(prepared_, false))
        return false;
    QWidget* top = widget.window();
    const qreal ratio = widget.devicePixelRatioF();
    const QRectF exact(QPointF(widget.mapTo(top, QPoint())) * ratio, QSizeF(widget.size()) * ratio);
    // The device pixels wholly the widget's own: an edge that falls inside a pixel shares it
    // with the neighbour, which keeps it, and the widget repaints its part.
    const QRect inside(
        QPoint(static_cast<int>(std::ceil(exact.left())), static_cast<int>(std::ceil(exact.top()))),
        QPoint(static_cast<int>(std::floor(exact.right())) - 1,
               static_cast<int>(std::floor(exact.bottom())) - 1));
    if (std::abs(deviceDy) >= inside.height())
        return false;

    const Split parts = split(deviceDy, ratio);
    if (parts.logical != 0)
        widget.scroll(0, parts.logical);
    if (parts.deviceRest != 0) {
        const QRect source = inside & inside.translated(0, -parts.deviceRest);
        if (!top->backingStore()->handle()->scroll(QRegion(source), 0, parts.deviceRest)) {
            widget.update();
            return true;
        }
        if (QRectF(inside) != exact) {
            const int edge = static_cast<int>(std::ceil(1 / ratio));
            widget.update(0, 0, widget.width(), edge);
            widget.update(0, widget.height() - edge, widget.width(), edge);
            widget.update(0, 0, edge, widget.height());
            widget.update(widget.width() - edge, 0, edge, widget.height());
        }
    }
    // The rows that came into view, and the one the rest of the move left behind.
    const int shown = static_cast<int>(std::ceil((std::abs(deviceDy) + 1) / ratio));
    if (deviceDy < 0)
        widget.update(0, widget.height() - shown, widget.width(), shown);
    else
        widget.update(0, 0, widget.width(), shown);
    return true;
}

} // namespace vcl
