#pragma once

#include <QRegion>

class QWidget;

namespace vcl {

// What of the viewport is due to be drawn and not drawn yet, in its logical pixels. Every
// repaint the viewer asks for goes through here, so a move of the pixels already drawn takes
// along what is still to be drawn to where it then shows (see devicepixelscroll.h).
class ViewportDamage {
public:
    explicit ViewportDamage(QWidget& viewport) : viewport_(viewport) {}

    QWidget& viewport() const { return viewport_; }
    // Asks for a repaint of the rectangle.
    void add(const QRect& rect);
    void add(const QRegion& region);
    void addAll();
    // The viewport painted the region.
    void painted(const QRegion& region) { due_ -= region; }
    // All of the viewport is due: a move has nothing worth moving.
    bool all() const;
    const QRegion& due() const { return due_; }
    // The pixels moved by `logical` (whole logical pixels, which Qt's own scroll takes what is
    // due along by) and then by device pixels: what was due stands at `stale` now.
    void moved(QPoint logical, const QRegion& stale);

private:
    QWidget& viewport_;
    QRegion due_;
};

} // namespace vcl
