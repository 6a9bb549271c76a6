#include "vcl/richedit/frame/devicepixelscroll.h"

#include "vcl/richedit/frame/heldbackground.h"
#include "vcl/richedit/frame/viewportdamage.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if OSTREVEL_QT_PRIVATE
#include <qpa/qplatformbackingstore.h>
#endif

namespace vcl {

namespace {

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

#if OSTREVEL_QT_PRIVATE
// The window systems whose window pixels are the backing store's pixels one to one, so a move
// of the platform's pixels is a move of device pixels.
bool isDevicePixelPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

// Whether the window's own pixels can be moved: the platform's backing store is Qt's private
// interface, which only the Qt built against has.
bool movesWindowPixels(const QWidget& widget) {
    QBackingStore* store = widget.window()->backingStore();
    return store && store->handle() && std::strcmp(qVersion(), QT_VERSION_STR) == 0 &&
           isDevicePixelPlatform();
}

bool moveWindowPixels(QWidget& top, const QRect& source, QPoint device) {
    return top.backingStore()->handle()->scroll(QRegion(source), device.x(), device.y());
}
#else
bool movesWindowPixels(const QWidget&) {
    return false;
}

bool moveWindowPixels(QWidget&, const QRect&, QPoint) {
    return false;
}
#endif

bool painting(const QWidget& widget) {
    return widget.testAttribute(Qt::WA_WState_InPaintEvent) ||
           widget.window()->testAttribute(Qt::WA_WState_InPaintEvent);
}

// A region of the viewport moved by device pixels, grown to the logical pixels it touches.
QRegion movedBy(const QRegion& region, QPoint device, qreal ratio) {
    QRegion moved;
    for (const QRect& rect : region) {
        const QRectF exact(QPointF(rect.topLeft()) * ratio + QPointF(device),
                           QSizeF(rect.size()) * ratio);
        moved += QRectF(exact.topLeft() / ratio, exact.size() / ratio).toAlignedRect();
    }
    return moved;
}

// Where the widget lies in its window's device pixels.
QRectF deviceRectOf(const QWidget& widget, qreal ratio) {
    return QRectF(QPointF(widget.mapTo(widget.window(), QPoint())) * ratio,
                  QSizeF(widget.size()) * ratio);
}

// The device pixels wholly the widget's own: an edge that falls inside a pixel shares it with
// the neighbour, which keeps it, and the widget repaints its part.
QRect ownDevicePixels(const QRectF& exact) {
    return QRect(
        QPoint(static_cast<int>(std::ceil(exact.left())), static_cast<int>(std::ceil(exact.top()))),
        QPoint(static_cast<int>(std::floor(exact.right())) - 1,
               static_cast<int>(std::floor(exact.bottom())) - 1));
}

// The edges of a widget whose pixels it shares with its neighbours, which the window's own
// move left as they were.
void addEdges(ViewportDamage& damage, qreal ratio) {
    const QWidget& widget = damage.viewport();
    const int edge = static_cast<int>(std::ceil(1 / ratio));
    damage.add(QRect(0, 0, widget.width(), edge));
    damage.add(QRect(0, widget.height() - edge, widget.width(), edge));
    damage.add(QRect(0, 0, edge, widget.height()));
    damage.add(QRect(widget.width() - edge, 0, edge, widget.height()));
}

// What came into view, and the device pixels the rest of the move left behind.
void addShown(ViewportDamage& damage, int deviceDx, int deviceDy, qreal ratio) {
    const QWidget& widget = damage.viewport();
    const int shownAcross =
        deviceDx == 0 ? 0 : static_cast<int>(std::ceil((std::abs(deviceDx) + 1) / ratio));
    const int shownDown =
        deviceDy == 0 ? 0 : static_cast<int>(std::ceil((std::abs(deviceDy) + 1) / ratio));
    if (deviceDx < 0)
        damage.add(QRect(widget.width() - shownAcross, 0, shownAcross, widget.height()));
    else if (deviceDx > 0)
        damage.add(QRect(0, 0, shownAcross, widget.height()));
    if (deviceDy < 0)
        damage.add(QRect(0, widget.height() - shownDown, widget.width(), shownDown));
    else if (deviceDy > 0)
        damage.add(QRect(0, 0, widget.width(), shownDown));
}

// Forgets the viewport's device rows that a move of the window's device pixels in `source` by
// `device` may have written.
void forgetWritten(HeldBackground& held, const QRectF& exact, const QRect& source, QPoint device) {
    if (device.x() != 0) {
        held.forget();
        return;
    }
    const QRect written = source.translated(device) & source;
    if (written.isEmpty())
        return;
    held.forgetRows(static_cast<int>(std::floor(written.top() - exact.top())),
                    static_cast<int>(std::ceil(written.bottom() - exact.top())));
}

} // namespace

bool scrollDevicePixels(ViewportDamage& damage, HeldBackground& held, int deviceDx, int deviceDy) {
    QWidget& widget = damage.viewport();
    const qreal ratio = widget.devicePixelRatioF();
    const Split across = split(deviceDx, ratio);
    const Split down = split(deviceDy, ratio);
    const bool rest = across.deviceRest != 0 || down.deviceRest != 0;
    if (!widget.isVisible() || painting(widget) || damage.all() ||
        (rest && !movesWindowPixels(widget)))
        return false;
    const QRectF exact = deviceRectOf(widget, ratio);
    const QRect inside = ownDevicePixels(exact);
    if (std::abs(deviceDx) >= inside.width() || std::abs(deviceDy) >= inside.height())
        return false;

    const QPoint logical(across.logical, down.logical);
    const QRegion stale = movedBy(damage.due(), QPoint(deviceDx, deviceDy), ratio);
    if (!logical.isNull()) {
        widget.scroll(logical.x(), logical.y());
        forgetWritten(held, exact, exact.toAlignedRect(),
                      QPoint(deviceDx - across.deviceRest, deviceDy - down.deviceRest));
    }
    if (rest) {
        // Without a logical part Qt shows nothing of the move, and a move the window refuses
        // leaves its pixels: either way the widget is shown anew.
        const QPoint device(across.deviceRest, down.deviceRest);
        const QRect source = inside & inside.translated(-device);
        if (logical.isNull() || !moveWindowPixels(*widget.window(), source, device)) {
            damage.addAll();
            return true;
        }
        forgetWritten(held, exact, source, device);
    }
    damage.moved(logical, stale);
    if (rest && QRectF(inside) != exact)
        addEdges(damage, ratio);
    addShown(damage, deviceDx, deviceDy, ratio);
    return true;
}

} // namespace vcl
