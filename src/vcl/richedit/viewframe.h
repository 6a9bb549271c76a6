#pragma once

#include <QImage>
#include <QRegion>
#include <functional>

namespace vcl {

// The viewport's pixels as last drawn, in device pixels, and which of them are out of date. A
// scroll moves the pixels already drawn, so only what comes into view is drawn anew.
class ViewFrame {
public:
    using Draw = std::function<void(QImage& frame, const QRect& deviceRect)>;

    // Gives the frame this size; all of it is out of date when the size changes.
    void fit(QSize deviceSize);
    const QImage& image() const { return image_; }
    QRect rect() const { return image_.rect(); }

    void invalidate() { dirty_ = QRegion(image_.rect()); }
    void invalidate(const QRect& deviceRect) { dirty_ += deviceRect; }
    // Moves the drawn pixels by whole device pixels; what comes into view is out of date.
    // Returns false, with all of the frame out of date, where nothing drawn would stay.
    bool scroll(int dx, int dy);
    // Draws what is out of date within the rect.
    void bringUpToDate(const QRect& deviceRect, const Draw& draw);

private:
    QImage image_;
    QRegion dirty_;
};

} // namespace vcl
