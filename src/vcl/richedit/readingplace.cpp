// The reader's place kept over a new load of the document.
#include "documentview.h"
#include "trichedit.h"

#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace vcl {

TRichEdit::ReadingPlace TRichEdit::Place() const {
    return {topLine(), horizontalScrollBar()->value(), anchor_, caret_};
}

void TRichEdit::GoToPlace(const ReadingPlace& place) {
    const qint64 reach = std::max(
        {place.topLine + placement().visibleRows(), place.anchor.line, place.caret.line});
    while (reader_.reading() && view_->lineCount() <= reach)
        reader_.readTurn();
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
