// The caret and the selection, moved by keys, the pointer and the program.
#include "vcl/richedit/clipboard/copiedselection.h"
#include "vcl/richedit/clipboard/selectioncopy.h"
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/input/caretmoves.h"
#include "vcl/richedit/trichedit.h"
#include "vcl/richedit/trichedit_accessible.h"

#include <QScrollBar>
#include <algorithm>

namespace vcl {

// The anchor is set first and the caret then sent to the end through move, so that during reading
// the selection goes on growing as text arrives.
void TRichEdit::SelectAll() {
    select({0, 0}, caret_);
    move(CaretMove::documentEnd, true);
}

// The anchor lies after the caret when selecting backwards: anchor {5, 3} with caret {2, 0} starts
// at {2, 0}.
TextPosition TRichEdit::SelectionStart() const {
    return std::min(anchor_, caret_);
}

TextPosition TRichEdit::SelectionEnd() const {
    return std::max(anchor_, caret_);
}

QString TRichEdit::SelectedText() const {
    return view_->text(SelectionStart(), SelectionEnd());
}

void TRichEdit::SetSelection(TextPosition anchor, TextPosition caret) {
    select(view_->nearestPosition(anchor), view_->nearestPosition(caret));
}

void TRichEdit::placeCaret(TextPosition position, bool extend) {
    select(extend ? anchor_ : position, position);
}

void TRichEdit::select(TextPosition anchor, TextPosition caret) {
    const TextPosition oldStart = SelectionStart();
    const TextPosition oldEnd = SelectionEnd();
    const bool hadSelection = HasSelection();
    const TextPosition oldCaret = caret_;
    anchor_ = anchor;
    caret_ = caret;
    // The view moves first, with nothing new to draw: its pixels carry the old caret and
    // selection along with their text, and what changed is drawn where the view then stands.
    bars_.reveal(*view_, caret_, deviceViewportSize());
    // Finding the caret may have measured text wider than the ranges know.
    followWidth();
    if (hadSelection || HasSelection()) {
        const qint64 first = std::min(oldStart.line, SelectionStart().line);
        const qint64 last = std::max(oldEnd.line, SelectionEnd().line);
        invalidateLines(first, last);
    }
    damage_.add(toLogical(caretRect(oldCaret)));
    damage_.add(toLogical(caretRect(caret_)));
    blink_.restart(hasFocus());
    notifyAccessibility(false);
    if (HasSelection() && (SelectionStart() != oldStart || SelectionEnd() != oldEnd)) {
        // A selection that goes on to the end as the document is read is offered once.
        const std::shared_ptr<CopiedSelection> offered = offered_;
        if (copiedSelection() != offered)
            putOnSystemClipboard(std::make_unique<SelectionCopy>(offered_), QClipboard::Selection);
    }
}

void TRichEdit::move(CaretMove how, bool extend) {
    // The end of the document, or of its last line, is where it will be once read: the caret
    // goes on to it as the rest arrives.
    followedEnd_.reset();
    if (reader_.reading() && (how == CaretMove::documentEnd ||
                              (how == CaretMove::end && caret_.line == view_->lineCount() - 1)))
        followedEnd_ = FollowedEnd{how, extend};
    const Selection moved =
        moveCaret(*view_, {anchor_, caret_, desiredX_}, how, extend, placement().visibleRows());
    // The view moves a page along with the caret, so that the caret keeps its height in the
    // window. The bar itself stops at its ends.
    if (how == CaretMove::pageUp || how == CaretMove::pageDown) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() +
                      (how == CaretMove::pageUp ? -bar->pageStep() : bar->pageStep()));
    }
    select(moved.anchor, moved.caret);
    desiredX_ = moved.desiredX;
}

// Repeats the remembered move. move() clears followedEnd_ first and sets it again only while
// reading lasts; its arguments are copies, so the clearing does not touch them.
void TRichEdit::followEnd() {
    if (followedEnd_)
        move(followedEnd_->how, followedEnd_->extend);
}

void TRichEdit::selectWordAt(TextPosition position) {
    const auto [start, end] = view_->wordAt(position);
    select({position.line, start}, {position.line, end});
}

// In a drag by words, the word it began with is passed in each time, and the selection is worked
// out from that word and not from the previous step.
void TRichEdit::dragSelectTo(QPoint inside, const std::optional<WordSpan>& word) {
    const TextPosition position = PositionAt(inside);
    if (!word) {
        placeCaret(position, true);
        return;
    }
    const Selection words = extendByWords(*view_, word->start, word->end, position);
    select(words.anchor, words.caret);
}

void TRichEdit::notifyAccessibility(bool textChanged) {
    notifyRichEditAccessibility(this, textChanged);
}

} // namespace vcl
