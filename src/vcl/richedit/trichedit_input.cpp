// Keys, the pointer and the focus, handed to the caret, the selection and the scroll bars.
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/input/keyactions.h"
#include "vcl/richedit/trichedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace vcl {

void TRichEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<KeyAction> action = keyActionFor(*event);
    if (!action) {
        // Read-only: typing changes nothing, and the key goes on to the window.
        event->ignore();
        return;
    }
    if (action->kind != KeyAction::Kind::copy)
        stopGoingOn(); // the user moves on from where the view stands
    switch (action->kind) {
    case KeyAction::Kind::copy:
        CopyToClipboard();
        break;
    case KeyAction::Kind::selectAll:
        SelectAll();
        break;
    case KeyAction::Kind::move:
        move(action->move, action->extend);
        break;
    case KeyAction::Kind::scrollLineUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case KeyAction::Kind::scrollLineDown:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    }
}

void TRichEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    stopGoingOn();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    placeCaret(PositionAt(event->position().toPoint()), shift);
    drag_.begin(event->position().toPoint());
}

QRect TRichEdit::dragArea() const {
    return viewport()->rect();
}

void TRichEdit::dragScroll(int dx, int dy) {
    if (dy != 0)
        verticalScrollBar()->triggerAction(dy < 0 ? QAbstractSlider::SliderSingleStepSub
                                                  : QAbstractSlider::SliderSingleStepAdd);
    if (dx != 0)
        horizontalScrollBar()->triggerAction(dx < 0 ? QAbstractSlider::SliderSingleStepSub
                                                    : QAbstractSlider::SliderSingleStepAdd);
}

void TRichEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_.active() || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    drag_.moveTo(event->position().toPoint());
}

void TRichEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Left for the owner, whose event filter opens the context menu.
        event->ignore();
        return;
    }
    drag_.end();
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selectWordAt(PositionAt(event->position().toPoint()));
    drag_.beginByWords({SelectionStart(), SelectionEnd()});
}

void TRichEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (!focusShown_) {
        focusShown_ = true;
        invalidate();
    }
    blink_.restart(hasFocus());
}

void TRichEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // A popup (the context menu) over the viewer leaves its selection in sight.
    if (event->reason() != Qt::PopupFocusReason) {
        focusShown_ = false;
        invalidate();
    }
    blink_.stop();
    invalidate();
}

} // namespace vcl
