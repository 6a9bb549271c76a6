/*
 * Renders a widget to an image for pixel checks, with a PNG copy on the side only when an
 * environment variable names a folder.
 */
#include "grab.h"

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

} // namespace testsupport
