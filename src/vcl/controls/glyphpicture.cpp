#include "vcl/controls/glyphpicture.h"

#include "vcl/forms/exception.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace vcl {

namespace {

QString pictureError(const QString& path) {
    return QStringLiteral("Cannot read the picture %1").arg(path);
}

} // namespace

QImage readPicture(const QString& path) {
    // A resource never changes, and some are named twice (the window icon is also the About
    // window's picture); a picture shares its pixels, so keeping it costs nothing.
    static QHash<QString, QImage> resources;
    const bool resource = path.startsWith(u':');
    if (resource) {
        if (const auto kept = resources.constFind(path); kept != resources.constEnd()) {
            return *kept;
        }
    }
    // The kind of picture is its name's suffix: finding it from the contents would load and ask
    // every image plugin installed, which costs more than reading the picture.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (resource && !image.isNull()) {
        resources.insert(path, image);
    }
    return image;
}

QImage loadPicture(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    QImage image = readPicture(path);
    if (image.isNull()) {
        throw Exception(pictureError(path));
    }
    return image;
}

GlyphPicture::GlyphPicture(const QImage& image, int count) : count_(std::max(1, count)) {
    if (image.isNull()) {
        return;
    }
    keyed_ = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = keyed_.pixel(0, keyed_.height() - 1);
    for (int y = 0; y < keyed_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed_.scanLine(y));
        for (int x = 0; x < keyed_.width(); ++x) {
            if (line[x] == transparent) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
}

QSize GlyphPicture::PartSize() const {
    return keyed_.isNull() ? QSize() : QSize(keyed_.width() / count_, keyed_.height());
}

QImage GlyphPicture::Part(int index) const {
    if (keyed_.isNull()) {
        return {};
    }
    const int part = index < count_ ? index : 0;
    const QSize size = PartSize();
    return keyed_.copy(part * size.width(), 0, size.width(), size.height());
}

QImage recolourWhite(QImage image, const QColor& colour) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb replacement = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == qRgb(255, 255, 255)) {
                line[x] = replacement;
            }
        }
    }
    return image;
}

} // namespace vcl
