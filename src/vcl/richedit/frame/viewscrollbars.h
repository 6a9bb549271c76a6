#pragma once

#include "vcl/controls/vcltypes.h"
#include "vcl/richedit/frame/viewplacement.h"
#include "vcl/richedit/input/textposition.h"

#include <QSize>

class QAbstractScrollArea;

namespace vcl {

class DocumentView;

// The viewer's scroll bars over the document it shows: the vertical one counts lines, the
// horizontal one columns, several a unit where lines are wider than int counts. Their ranges
// are kept to the document and the viewport; their values say what is in view.
class ViewScrollBars {
public:
    // The bars start as the defaults say: both, each shown only while needed.
    explicit ViewScrollBars(QAbstractScrollArea& area);

    // Which bars there are.
    TScrollStyle style() const { return style_; }
    void setStyle(TScrollStyle style);
    // Whether a bar shows only while needed, or always.
    bool hideWhenUnneeded() const { return hideWhenUnneeded_; }
    void setHideWhenUnneeded(bool hide);

    qint64 topLine() const;
    // Device pixels one horizontal unit scrolls.
    qint64 horizontalUnit(const DocumentView& view) const;
    // Content x at the viewport's left edge, device pixels.
    qint64 left(const DocumentView& view) const;
    // The same for a view whose cells are that wide (a format the view is not in).
    qint64 leftForCell(int cellWidth) const;
    // The lines as they stand in a viewport of that device size at the bars' values.
    ViewPlacement placement(const DocumentView& view, QSize deviceSize) const;

    // Fits the ranges to the document and a viewport of that device size.
    void fit(const DocumentView& view, QSize deviceSize);
    // Whether the horizontal range fitted to the document would reach a value.
    bool reaches(const DocumentView& view, int horizontalValue, QSize deviceSize) const;
    // Whether the document's width has changed since the ranges were fitted.
    bool widthChanged(const DocumentView& view) const;
    // Scrolls the least that brings a position's line and character cell into view.
    void reveal(const DocumentView& view, TextPosition position, QSize deviceSize);

private:
    void applyPolicies();

    QAbstractScrollArea& area_;
    TScrollStyle style_ = TScrollStyle::ssBoth;
    bool hideWhenUnneeded_ = true;
    qint64 scale_ = 1;       // columns per horizontal unit, so the range fits int
    qint64 fittedWidth_ = 0; // the content width the horizontal range was fitted to
};

} // namespace vcl
