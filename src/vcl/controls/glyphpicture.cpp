#include "vcl/controls/glyphpicture.h"

#include "vcl/failures/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <memory>
#include <vector>

namespace vcl {

namespace {

QString pictureError(const QString& path) {
    return QStringLiteral("Cannot read the picture %1").arg(path);
}

// The string literals of an XPM picture, which is C source, in order: the rows QImage reads an
// XPM from. Comments are skipped; a backslash keeps the character after it.
std::vector<QByteArray> xpmStrings(const QByteArray& source) {
    std::vector<QByteArray> strings;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source.at(i) == '/' && i + 1 < source.size() && source.at(i + 1) == '*') {
            const qsizetype end = source.indexOf("*/", i + 2);
            if (end < 0)
                break;
            i = end + 1;
        } else if (source.at(i) == '"') {
            QByteArray text;
            for (++i; i < source.size() && source.at(i) != '"';) {
                // The plain stretch up to the next quote or backslash goes in whole.
                qsizetype end = i;
                while (end < source.size() && source.at(end) != '"' && source.at(end) != '\\')
                    ++end;
                text.append(source.constData() + i, end - i);
                i = end;
                if (i < source.size() && source.at(i) == '\\') {
                    if (i + 1 < source.size())
                        text += source.at(i + 1);
                    i += 2;
                }
            }
            strings.push_back(std::move(text));
        }
    }
    return strings;
}

// Whether the strings hold all that their first one, the picture's header, says is to come:
// QImage reads an XPM's rows by the header's count, past the end of what it is given.
bool xpmComplete(const std::vector<QByteArray>& strings) {
    if (strings.empty())
        return false;
    const QList<QByteArray> header = strings.front().simplified().split(' ');
    if (header.size() < 4)
        return false;
    bool ok[4] = {};
    const qsizetype width = header.at(0).toInt(&ok[0]);
    const qsizetype height = header.at(1).toInt(&ok[1]);
    const qsizetype colours = header.at(2).toInt(&ok[2]);
    const qsizetype perPixel = header.at(3).toInt(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || width < 1 || height < 1 || colours < 1 ||
        perPixel < 1 || static_cast<qsizetype>(strings.size()) < 1 + colours + height)
        return false;
    for (qsizetype c = 1; c <= colours; ++c)
        if (strings[static_cast<std::size_t>(c)].size() < perPixel)
            return false;
    for (qsizetype row = 1 + colours; row < 1 + colours + height; ++row)
        if (strings[static_cast<std::size_t>(row)].size() < width * perPixel)
            return false;
    return true;
}

// An XPM picture read by QImage's own XPM reader: the image reader would first load and ask
// every image plugin installed, which costs more at start than reading the pictures.
QImage readXpm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::vector<QByteArray> strings = xpmStrings(file.readAll());
    if (!xpmComplete(strings))
        return {};
    std::vector<const char*> rows;
    rows.reserve(strings.size());
    for (const QByteArray& text : strings)
        rows.push_back(text.constData());
    return QImage(rows.data());
}

// The resource pictures read, kept until the application ends: no picture outlives it.
std::unique_ptr<QHash<QString, QImage>>& keptResources() {
    static std::unique_ptr<QHash<QString, QImage>> kept;
    return kept;
}

void letGoOfKeptResources() {
    keptResources().reset();
}

QHash<QString, QImage>& resources() {
    auto& kept = keptResources();
    if (!kept) {
        kept = std::make_unique<QHash<QString, QImage>>();
        // Each application's end runs the routines given to it once.
        qAddPostRoutine(letGoOfKeptResources);
    }
    return *kept;
}

} // namespace

QImage readPicture(const QString& path) {
    // A resource never changes, and some are named twice (the window icon is also the About
    // window's picture); a picture shares its pixels, so keeping it costs nothing.
    const bool resource = path.startsWith(u':');
    if (resource) {
        const QHash<QString, QImage>& kept = resources();
        if (const auto found = kept.constFind(path); found != kept.constEnd())
            return *found;
    }
    // The kind of picture is its name's suffix: finding it from the contents would load and ask
    // every image plugin installed, which costs more than reading the picture.
    const QByteArray kind = QFileInfo(path).suffix().toLatin1().toLower();
    QImage image;
    if (kind == "xpm") {
        image = readXpm(path);
    } else {
        QImageReader reader(path, kind);
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    if (resource && !image.isNull())
        resources().insert(path, image);
    return image;
}

QImage loadPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    QImage image = readPicture(path);
    if (image.isNull())
        throw Exception(pictureError(path));
    return image;
}

GlyphPicture::GlyphPicture(const QImage& image, int count) : count_(std::max(1, count)) {
    if (image.isNull())
        return;
    keyed_ = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = keyed_.pixel(0, keyed_.height() - 1);
    for (int y = 0; y < keyed_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed_.scanLine(y));
        for (int x = 0; x < keyed_.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
}

QSize GlyphPicture::PartSize() const {
    return keyed_.isNull() ? QSize() : QSize(keyed_.width() / count_, keyed_.height());
}

QImage GlyphPicture::Part(int index) const {
    if (keyed_.isNull())
        return {};
    const int part = index < count_ ? index : 0;
    const QSize size = PartSize();
    return keyed_.copy(part * size.width(), 0, size.width(), size.height());
}

QImage recolourWhite(QImage image, const QColor& colour) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb replacement = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == qRgb(255, 255, 255))
                line[x] = replacement;
    }
    return image;
}

} // namespace vcl
