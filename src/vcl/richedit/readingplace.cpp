// The reader's place kept over a new load of the document.
#include "vcl/richedit/documentview.h"
#include "vcl/richedit/trichedit.h"

#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace vcl {

TRichEdit::ReadingPlace TRichEdit::Place() const {
    return {topLine(), horizontalScrollBar()->value(), anchor_, caret_};
}

void TRichEdit::GoToPlace(const ReadingPlace& place) {
    pendingPlace_.reset();
    holdFrame(false);
    if (!reader_.reading() || placeRead(place)) {
        showPlace(place);
        return;
    }
    // The rest is read in turns, as at the first load. Until the place is read, the window
    // keeps the pixels it shows, which show the place as it was: going back costs the reader
    // nothing to see, and the view goes to the place once it is there.
    pendingPlace_ = place;
    holdFrame(isVisible());
}

bool TRichEdit::placeRead(const ReadingPlace& place) const {
    // A view scrolled down or sideways needs the lines it shows: they give the scroll ranges.
    const bool scrolled = place.topLine > 0 || place.horizontalScroll > 0;
    const qint64 reach = scrolled ? place.topLine + placement().visibleRows() : 0;
    const qint64 last = view_->lineCount() - 1;
    auto read = [&](TextPosition p) {
        return p.line < last || (p.line == last && p.index <= view_->lineLength(last));
    };
    // And the width the view was scrolled across, lest it move sideways.
    const bool wideEnough = bars_.reaches(*view_, place.horizontalScroll, deviceViewportSize());
    return last >= reach && read(place.anchor) && read(place.caret) && wideEnough;
}

void TRichEdit::goOnToPlace() {
    if (pendingPlace_ && (!reader_.reading() || placeRead(*pendingPlace_))) {
        showPlace(*std::exchange(pendingPlace_, std::nullopt));
        holdFrame(false);
    }
}

void TRichEdit::stopGoingOn() {
    pendingPlace_.reset();
    followedEnd_.reset();
    holdFrame(false);
}

void TRichEdit::holdFrame(bool hold) {
    if (holdingFrame_ == hold)
        return;
    holdingFrame_ = hold;
    if (!hold)
        invalidate();
}

void TRichEdit::showPlace(const ReadingPlace& place) {
    SetSelection(place.anchor, place.caret);
    // The lines that will be in view give the width the horizontal scroll bar reaches over, as
    // they did before the load.
    view_->layOutLines(std::clamp<qint64>(place.topLine, 0, view_->lineCount() - 1), 0,
                       deviceViewportSize());
    updateScrollBars();
    verticalScrollBar()->setValue(static_cast<int>(std::min<qint64>(place.topLine, INT_MAX)));
    horizontalScrollBar()->setValue(place.horizontalScroll);
}

} // namespace vcl
