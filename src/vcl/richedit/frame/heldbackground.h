#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <vector>

namespace vcl {

// What the window's own pixels of the viewport hold as background, kept across frames: for
// each device row, the x from which the row holds nothing but the background to its right edge.
// A repaint then fills only the background that is not there already: after a Page Down most
// of a frame is the background past the lines' ends, and at density 2 writing it again is about
// half of the frame's cost.
//
// The rows a scroll may have written are forgotten, not moved: a window system may move the
// pixels in the window's own copy or only on its side (xcb does the latter), and the rows it
// did not write hold what was drawn there either way.
class HeldBackground {
public:
    // Starts a paint into `frame`, the viewport's pixels (device pixels, its top left at (0, 0))
    // with that background. Knowledge of other pixels, another size or another colour is
    // forgotten first.
    void paintInto(const QImage& frame, QRgb background);
    // Nothing is known: the pixels may be anything.
    void forget();
    // Forgets the device rows from `top` to `bottom` (inclusive).
    void forgetRows(int top, int bottom);

    // The x from which row y holds only the background; the frame's width where unknown.
    int from(int y) const;
    // Where a fill of row y with the background from `ink` to x1 may stop.
    int fillEnd(int y, int ink, int x1) const { return std::min(x1, std::max(ink, from(y))); }
    // Row y was drawn up to x1: ink up to `ink`, the background from there to x1.
    void drew(int y, int x1, int ink);
    // Something else was drawn over the rectangle (the caret).
    void inked(const QRect& rect);

private:
    const uchar* pixels_ = nullptr;
    qsizetype stride_ = 0;
    QSize size_;
    QRgb background_ = 0;
    std::vector<int> from_; // a row's x, its size the frame's height
};

} // namespace vcl
