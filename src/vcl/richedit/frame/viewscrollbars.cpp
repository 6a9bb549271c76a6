/*
 * Ties the values of a scroll area's two bars to a top line and a left edge in device pixels. fit
 * sets the ranges and the columns per unit, and the reading methods multiply by that scale, so it
 * has to run again when the document or the viewport changes size. reveal goes the other way, from
 * a position to bar values, which QScrollBar clamps to the ranges last fitted.
 */
#include "vcl/richedit/frame/viewscrollbars.h"

#include "vcl/richedit/documentview.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace vcl {

ViewScrollBars::ViewScrollBars(QAbstractScrollArea& area) : area_(area) {
    applyPolicies();
}

void ViewScrollBars::setStyle(TScrollStyle style) {
    style_ = style;
    applyPolicies();
}

void ViewScrollBars::setHideWhenUnneeded(bool hide) {
    hideWhenUnneeded_ = hide;
    applyPolicies();
}

void ViewScrollBars::applyPolicies() {
    const Qt::ScrollBarPolicy shown =
        hideWhenUnneeded_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    // A bar the style leaves out is off whatever the hide setting says; that setting chooses only
    // between as needed and always on for the others.
    const bool horizontal = style_ == TScrollStyle::ssHorizontal || style_ == TScrollStyle::ssBoth;
    const bool vertical = style_ == TScrollStyle::ssVertical || style_ == TScrollStyle::ssBoth;
    area_.setHorizontalScrollBarPolicy(horizontal ? shown : Qt::ScrollBarAlwaysOff);
    area_.setVerticalScrollBarPolicy(vertical ? shown : Qt::ScrollBarAlwaysOff);
}

qint64 ViewScrollBars::topLine() const {
    return area_.verticalScrollBar()->value();
}

qint64 ViewScrollBars::horizontalUnit(const DocumentView& view) const {
    return scale_ * view.cellSize().width();
}

qint64 ViewScrollBars::left(const DocumentView& view) const {
    return leftForCell(view.cellSize().width());
}

qint64 ViewScrollBars::leftForCell(int cellWidth) const {
    // The scale is 64 bits wide, so the product does not overflow int on very wide lines.
    return area_.horizontalScrollBar()->value() * scale_ * cellWidth;
}

ViewPlacement ViewScrollBars::placement(const DocumentView& view, QSize deviceSize) const {
    return ViewPlacement(view, topLine(), left(view), deviceSize);
}

void ViewScrollBars::fit(const DocumentView& view, QSize deviceSize) {
    fittedWidth_ = view.contentWidth();
    // The placement still uses the old scale for its left edge, which does no harm here because
    // scrollRanges reads neither the top line nor the left edge.
    const ScrollRanges ranges = placement(view, deviceSize).scrollRanges();
    QScrollBar* vertical = area_.verticalScrollBar();
    vertical->setRange(0, ranges.verticalMaximum);
    vertical->setPageStep(ranges.verticalPage);
    vertical->setSingleStep(1);
    // Stored before the horizontal range is set, as setRange can emit signals and a slot that
    // calls left() then needs the new scale.
    scale_ = ranges.horizontalScale;
    QScrollBar* horizontal = area_.horizontalScrollBar();
    horizontal->setRange(0, ranges.horizontalMaximum);
    horizontal->setPageStep(ranges.horizontalPage);
    horizontal->setSingleStep(1);
}

bool ViewScrollBars::reaches(const DocumentView& view, int horizontalValue,
                             QSize deviceSize) const {
    return horizontalValue <= placement(view, deviceSize).scrollRanges().horizontalMaximum;
}

bool ViewScrollBars::widthChanged(const DocumentView& view) const {
    return view.contentWidth() != fittedWidth_;
}

void ViewScrollBars::reveal(const DocumentView& view, TextPosition position, QSize deviceSize) {
    QScrollBar* vertical = area_.verticalScrollBar();
    const qint64 top = topLine();
    const ViewPlacement placed = placement(view, deviceSize);
    const std::optional<int> lineTop = placed.lineTop(position.line);
    if (position.line < top) {
        vertical->setValue(static_cast<int>(position.line));
    } else if (!lineTop || *lineTop + view.lineHeight(position.line) > deviceSize.height()) {
        // Bring the line to the bottom of the view.
        const qint64 first = placed.topShowingAtBottom(position.line);
        // Not less than the current top, so a line further down never scrolls the view up. A line
        // taller than the viewport ends up first.
        vertical->setValue(static_cast<int>(std::min<qint64>(std::max(first, top), INT_MAX)));
    }
    const qint64 unit = horizontalUnit(view);
    const qint64 cell = view.cellSize().width();
    const qint64 x = view.xOf(position);
    const qint64 leftX = left(view);
    const qint64 width = deviceSize.width();
    QScrollBar* horizontal = area_.horizontalScrollBar();
    if (x < leftX)
        horizontal->setValue(static_cast<int>(x / unit));
    else if (x + cell > leftX + width)
        horizontal->setValue(static_cast<int>((x + cell - width + unit - 1) / unit));
}

} // namespace vcl
