/*
 * Keeps one x per device row, from which the row is known to be background; the frame's width
 * means nothing is known. paintInto sizes the rows, so it comes before the calls that record
 * drawing.
 */
#include "vcl/richedit/frame/heldbackground.h"

#include <algorithm>

namespace vcl {

void HeldBackground::paintInto(const QImage& frame, QRgb background) {
    if (frame.constBits() == pixels_ && frame.bytesPerLine() == stride_ && frame.size() == size_ &&
        background == background_)
        return;
    pixels_ = frame.constBits();
    stride_ = frame.bytesPerLine();
    size_ = frame.size();
    background_ = background;
    from_.assign(static_cast<std::size_t>(std::max(0, size_.height())), size_.width());
}

void HeldBackground::forget() {
    std::fill(from_.begin(), from_.end(), size_.width());
}

void HeldBackground::forgetRows(int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, size_.height() - 1);
    if (top <= bottom)
        std::fill(from_.begin() + top, from_.begin() + bottom + 1, size_.width());
}

int HeldBackground::from(int y) const {
    return y >= 0 && y < size_.height() ? from_[static_cast<std::size_t>(y)] : size_.width();
}

void HeldBackground::drew(int y, int x1, int ink) {
    if (y < 0 || y >= size_.height())
        return;
    // With 60 held, a row drawn to 80 with ink to 30 now holds 30; drawn only to 40 it keeps 60,
    // since 40 to 60 may still be ink.
    int& held = from_[static_cast<std::size_t>(y)];
    // Right of the drawing the row is background only if it was so before.
    if (x1 >= held)
        held = ink;
}

void HeldBackground::inked(const QRect& rect) {
    const QRect inside = rect & QRect(QPoint(0, 0), size_);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int& held = from_[static_cast<std::size_t>(y)];
        // QRect's right is the last column covered, hence the 1; the larger value wins because ink
        // further right is still there.
        held = std::max(held, inside.right() + 1);
    }
}

} // namespace vcl
