// The reader's place kept over a new load of the document.
#include "documentview.h"
#include "trichedit.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace vcl {

TRichEdit::ReadingPlace TRichEdit::Place() const {
    return {topLine(), horizontalScrollBar()->value(), anchor_, caret_};
}

namespace {

// How long going back to a place may read before the window shows again; a place further into
// a document still arriving is gone to once it is read.
constexpr int kPlaceReadMilliseconds = 25;

} // namespace

void TRichEdit::GoToPlace(const ReadingPlace& place) {
    pendingPlace_.reset();
    QElapsedTimer clock;
    clock.start();
    while (reader_.reading() && !placeRead(place) && clock.elapsed() < kPlaceReadMilliseconds)
        reader_.readTurn();
    if (reader_.reading() && !placeRead(place))
        pendingPlace_ = place;
    showPlace(place);
}

bool TRichEdit::placeRead(const ReadingPlace& place) const {
    // A view scrolled down or sideways needs the lines it shows: they give the scroll ranges.
    const bool scrolled = place.topLine > 0 || place.horizontalScroll > 0;
    const qint64 reach = scrolled ? place.topLine + placement().visibleRows() : 0;
    const qint64 last = view_->lineCount() - 1;
    auto read = [&](TextPosition p) {
        return p.line < last || (p.line == last && p.index <= view_->lineLength(last));
    };
    return last >= reach && read(place.anchor) && read(place.caret);
}

void TRichEdit::goOnToPlace() {
    if (pendingPlace_ && (!reader_.reading() || placeRead(*pendingPlace_)))
        showPlace(*std::exchange(pendingPlace_, std::nullopt));
}

void TRichEdit::stopGoingOn() {
    pendingPlace_.reset();
    followedEnd_.reset();
}

void TRichEdit::showPlace(const ReadingPlace& place) {
    SetSelection(place.anchor, place.caret);
    // Rich lines are measured as they are laid out: those that will be in view give the width
    // the horizontal scroll bar reaches over, as they did before the load.
    const qint64 top = std::clamp<qint64>(place.topLine, 0, view_->lineCount() - 1);
    const int height = deviceViewportSize().height();
    int used = 0;
    for (qint64 line = top; line < view_->lineCount() && used < height; ++line)
        used += view_->lineHeight(line);
    updateScrollBars();
    verticalScrollBar()->setValue(static_cast<int>(std::min<qint64>(place.topLine, INT_MAX)));
    horizontalScrollBar()->setValue(place.horizontalScroll);
}

} // namespace vcl
