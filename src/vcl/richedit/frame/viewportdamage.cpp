/*
 * Records which pixels are still to be drawn while asking the widget to repaint them, with both
 * kept inside the viewport.
 */
#include "vcl/richedit/frame/viewportdamage.h"

#include <QWidget>

namespace vcl {

void ViewportDamage::add(const QRect& rect) {
    const QRect inside = rect & viewport_.rect();
    if (inside.isEmpty())
        return;
    due_ += inside;
    viewport_.update(inside);
}

void ViewportDamage::add(const QRegion& region) {
    for (const QRect& rect : region)
        add(rect);
}

void ViewportDamage::addAll() {
    due_ = viewport_.rect();
    viewport_.update();
}

bool ViewportDamage::all() const {
    return QRegion(viewport_.rect()).subtracted(due_).isEmpty();
}

void ViewportDamage::moved(QPoint logical, const QRegion& stale) {
    // Shifted before `stale` is added, because `stale` is already given where the pixels stand
    // after the move.
    due_.translate(logical);
    due_ &= viewport_.rect();
    add(stale);
}

} // namespace vcl
