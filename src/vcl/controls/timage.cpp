/*
 * Holds one picture and paints it unscaled; the picture setters and SetAutoSize go through
 * Changed, which resizes the control where AutoSize asks and repaints it.
 */
#include "vcl/controls/timage.h"

#include "vcl/controls/glyphpicture.h"

#include <QPainter>

namespace vcl {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QString& path) {
    SetPictureImage(loadPicture(path));
    // Stored last, as SetPictureImage clears the path.
    picturePath_ = path;
}

void TImage::SetPictureImage(const QImage& image) {
    picturePath_.clear();
    picture_ = image;
    Changed();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Changed();
}

void TImage::Changed() {
    // A null picture leaves the control's size alone.
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace vcl
