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

namespace vcl {

namespace {

// The window systems whose window pixels are the backing store's pixels one to one, so a move
// of the platform's pixels is a move of device pixels.
bool isDevicePixelPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

// The logical distance nearest zero from `device`'s own that Qt moves by whole device pixels,
// with the device pixels it leaves over.
struct Split {
    int logical;
    int deviceRest;
};

Split split(int device, qreal ratio) {
    for (int logical = static_cast<int>(device / ratio); logical != 0;
         logical += logical > 0 ? -1 : 1) {
        const qreal moved = logical * ratio;
        if (moved == std::floor(moved))
            return {logical, device - static_cast<int>(moved)};
    }
    return {0, device};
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

bool scrollDevicePixels(QWidget& widget, int deviceDx, int deviceDy) {
    if (!movesDevicePixels(widget))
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
    if (std::abs(deviceDx) >= inside.width() || std::abs(deviceDy) >= inside.height())
        return false;

    // What is due is drawn where it is still shown, before anything moves.
    QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
    const Split across = split(deviceDx, ratio);
    const Split down = split(deviceDy, ratio);
    if (across.logical != 0 || down.logical != 0)
        widget.scroll(across.logical, down.logical);
    if (across.deviceRest != 0 || down.deviceRest != 0) {
        // Without a logical part Qt shows nothing of the move: the widget is shown anew.
        if (across.logical == 0 && down.logical == 0) {
            widget.update();
            return true;
        }
        const QPoint rest(across.deviceRest, down.deviceRest);
        const QRect source = inside & inside.translated(-rest);
        if (!top->backingStore()->handle()->scroll(QRegion(source), rest.x(), rest.y())) {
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
    // What came into view, and the device pixels the rest of the move left behind.
    const int shownAcross =
        deviceDx == 0 ? 0 : static_cast<int>(std::ceil((std::abs(deviceDx) + 1) / ratio));
    const int shownDown =
        deviceDy == 0 ? 0 : static_cast<int>(std::ceil((std::abs(deviceDy) + 1) / ratio));
    if (deviceDx < 0)
        widget.update(widget.width() - shownAcross, 0, shownAcross, widget.height());
    else if (deviceDx > 0)
        widget.update(0, 0, shownAcross, widget.height());
    if (deviceDy < 0)
        widget.update(0, widget.height() - shownDown, widget.width(), shownDown);
    else if (deviceDy > 0)
        widget.update(0, 0, widget.width(), shownDown);
    return true;
}

} // namespace vcl
