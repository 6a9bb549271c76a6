/*
 * Keeps the viewport's picture between repaints, with a region marking its stale pixels. Call fit
 * first, since it allocates the image; scroll then shifts picture and region together, and
 * bringUpToDate passes the stale rectangles to the caller's draw function and unmarks them.
 */
#include "viewframe.h"

#include "glyphatlas.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vcl {

void ViewFrame::fit(QSize deviceSize) {
    if (image_.size() == deviceSize)
        return;
    image_ = QImage(deviceSize, GlyphAtlas::format);
    dirty_ = QRegion(image_.rect());
}

bool ViewFrame::scroll(int dx, int dy) {
    const QSize size = image_.size();
    if (image_.isNull() || std::abs(dx) >= size.width() || std::abs(dy) >= size.height()) {
        invalidate();
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(size.width() - std::abs(dx)) * 4;
    auto moveRow = [&](int y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y - dy));
        auto* to = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
        std::memmove(to + std::max(dx, 0), from + std::max(-dx, 0), rowBytes);
    };
    // Source and target rows share one image, so the order matters: moving 10 rows down by 2, row
    // 9 takes row 7 first and row 2 takes row 0 last, so none is overwritten before it is read.
    if (dy > 0) {
        for (int y = size.height() - 1; y >= dy; --y)
            moveRow(y);
    } else {
        for (int y = 0; y < size.height() + dy; ++y)
            moveRow(y);
    }
    // Stale pixels moved with the picture, so their marks follow.
    dirty_.translate(dx, dy);
    dirty_ &= QRegion(image_.rect());
    if (dy > 0)
        dirty_ += QRect(0, 0, size.width(), dy);
    else if (dy < 0)
        dirty_ += QRect(0, size.height() + dy, size.width(), -dy);
    if (dx > 0)
        dirty_ += QRect(0, 0, dx, size.height());
    else if (dx < 0)
        dirty_ += QRect(size.width() + dx, 0, -dx, size.height());
    return true;
}

void ViewFrame::bringUpToDate(const QRect& deviceRect, const Draw& draw) {
    const QRegion todo = dirty_ & deviceRect;
    for (const QRect& rect : todo)
        draw(image_, rect);
    dirty_ -= todo;
}

} // namespace vcl
