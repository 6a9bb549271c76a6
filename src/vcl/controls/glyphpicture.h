#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace vcl {

// Reads a picture by its path, or gives a null picture where it names no readable one.
QImage readPicture(const QString& path);

// Reads a picture that layout data names (a resource path such as ":/images/zoomin.xpm").
// An empty path gives no picture; a path that names no readable picture throws Exception.
QImage loadPicture(const QString& path);

// A button picture: `count` pictures of equal width side by side (the first for the enabled
// button, the second for the disabled one). The colour of the picture's bottom left pixel is
// transparent in all of them.
class GlyphPicture {
public:
    GlyphPicture() = default;
    GlyphPicture(const QImage& image, int count);

    bool IsNull() const { return keyed_.isNull(); }
    int Count() const { return count_; }
    QSize PartSize() const;
    // The picture at `index`, or the first one where the picture has fewer.
    QImage Part(int index) const;

private:
    QImage keyed_;
    int count_ = 1;
};

// The image with its opaque white pixels drawn in `colour` instead.
QImage recolourWhite(QImage image, const QColor& colour);

} // namespace vcl
