/*
 * Takes pictures of widgets for tests, either painted afresh or copied from the window's backing
 * store.
 */
#include "grab.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QWidget>

namespace testsupport {

QImage grab(QWidget& widget, const QString& name) {
    const QImage image = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("OSTREVEL_GRAB_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

QImage heldPixels(const QWidget& widget) {
    // Pixels can be copied only where the backing store paints into a QImage; otherwise the result
    // is a null image.
    const auto* held = dynamic_cast<const QImage*>(widget.window()->backingStore()->paintDevice());
    if (!held)
        return {};
    const qreal ratio = widget.devicePixelRatioF();
    // At ratio 2, a 100x50 widget at (10, 20) is copied as 200x100 from (20, 40).
    const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0)) * ratio;
    const QSize size = (QSizeF(widget.size()) * ratio).toSize();
    return held->copy(QRect(origin, size)).convertToFormat(QImage::Format_RGB32);
}

QImage windowPixels(const QWidget& widget) {
    QApplication::processEvents();
    return heldPixels(widget);
}

} // namespace testsupport
