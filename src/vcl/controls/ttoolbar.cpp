/*
 * Lays child widgets out in a row and paints the bar's background and edges. Setters that affect
 * geometry store their value and call Arrange(), as do resizes and childPlacement_; colour and
 * flatness only repaint.
 */
#include "vcl/controls/ttoolbar.h"

#include "vcl/controls/edges.h"

#include <QPainter>
#include <algorithm>

namespace vcl {

namespace {

// The height of a tool bar's buttons until the layout gives another.
constexpr int kDefaultButtonHeight = 22;

} // namespace

// childPlacement_ is declared last, so the fields Arrange() reads are initialised before its
// callback is handed over.
TToolBar::TToolBar(QWidget* parent)
    : QWidget(parent), style_(*this), buttonHeight_(kDefaultButtonHeight),
      childPlacement_(*this, [this] { Arrange(); }) {
    registerEdgeBordersConversions();
}

void TToolBar::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Arrange();
}

void TToolBar::SetButtonHeight(int height) {
    buttonHeight_ = std::max(0, height);
    Arrange();
}

void TToolBar::SetFlat(bool flat) {
    flat_ = flat;
    update();
}

void TToolBar::SetEdgeBorders(TEdgeBorders borders) {
    edgeBorders_ = borders;
    Arrange();
    update();
}

void TToolBar::SetEdgeInner(TEdgeStyle style) {
    edgeInner_ = style;
    Arrange();
    update();
}

void TToolBar::SetEdgeOuter(TEdgeStyle style) {
    edgeOuter_ = style;
    Arrange();
    update();
}

void TToolBar::SetColor(const QColor& color) {
    style_.SetColor(color);
    update();
}

void TToolBar::SetParentColor(bool parentColor) {
    style_.SetParentColor(parentColor);
    update();
}

QRect TToolBar::ButtonArea() const {
    return insideEdges(rect(), edgeBorders_, edgeInner_, edgeOuter_);
}

void TToolBar::Arrange() {
    // The resize and setGeometry calls below can lead back here; the flag stops that recursion.
    if (arranging_)
        return;
    arranging_ = true;
    QList<QWidget*> buttons;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isVisibleTo() also counts buttons while the bar itself is still hidden.
        if (widget && !widget->isWindow() && widget->isVisibleTo(this))
            buttons.append(widget);
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    if (autoSize_) {
        // height() minus the area's height is what the edges take: a 30-pixel bar with a 28-pixel
        // area and 22-pixel buttons wants 22 + 30 - 28 = 24.
        const int wanted = buttonHeight_ + height() - ButtonArea().height();
        if (height() != wanted) {
            resize(width(), wanted);
            updateGeometry();
        }
    }
    // Read after the resize, so it reflects the new height.
    const QRect area = ButtonArea();
    int left = area.left();
    for (QWidget* button : buttons) {
        // Each button keeps its own width; only its place and height are set.
        button->setGeometry(left, area.top(), button->width(), buttonHeight_);
        left += button->width();
    }
    arranging_ = false;
}

void TToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!flat_)
        painter.fillRect(rect(), style_.Color());
    drawEdges(painter, rect(), edgeBorders_, edgeInner_, edgeOuter_, palette());
}

void TToolBar::resizeEvent(QResizeEvent*) {
    Arrange();
}

} // namespace vcl
