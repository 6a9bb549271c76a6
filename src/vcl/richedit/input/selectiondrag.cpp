/*
 * Keeps a drag selection following the pointer: moveTo passes each point to the host, clamped to
 * the view, and runs a timer while the pointer is outside, whose steps scroll and select again
 * from the last point.
 */
#include "vcl/richedit/input/selectiondrag.h"

#include <algorithm>

namespace vcl {

namespace {

// While dragging a selection past the view's edge, scroll this often.
constexpr int kScrollInterval = 50;

} // namespace

SelectionDrag::SelectionDrag(Host& host, QObject* parent) : QObject(parent), host_(host) {
    timer_.setInterval(kScrollInterval);
    connect(&timer_, &QTimer::timeout, this, &SelectionDrag::scrollStep);
}

void SelectionDrag::begin(QPoint point) {
    active_ = true;
    word_.reset();
    point_ = point;
}

void SelectionDrag::beginByWords(WordSpan word) {
    active_ = true;
    word_ = word;
}

void SelectionDrag::moveTo(QPoint point) {
    point_ = point;
    host_.dragSelectTo(inside(point), word_);
    // A running timer is left alone: restarting it on each move would put off the next step while
    // the pointer keeps moving.
    if (host_.dragArea().contains(point))
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void SelectionDrag::end() {
    active_ = false;
    timer_.stop();
}

void SelectionDrag::scrollStep() {
    if (!active_) {
        timer_.stop();
        return;
    }
    const QRect area = host_.dragArea();
    const int dy = point_.y() < area.top() ? -1 : point_.y() > area.bottom() ? 1 : 0;
    const int dx = point_.x() < area.left() ? -1 : point_.x() > area.right() ? 1 : 0;
    // Scroll first: the resting pointer then covers other text, which the selection must take in.
    host_.dragScroll(dx, dy);
    host_.dragSelectTo(inside(point_), word_);
}

QPoint SelectionDrag::inside(QPoint point) const {
    const QRect area = host_.dragArea();
    return QPoint(std::clamp(point.x(), area.left(), area.right()),
                  std::clamp(point.y(), area.top(), area.bottom()));
}

} // namespace vcl
