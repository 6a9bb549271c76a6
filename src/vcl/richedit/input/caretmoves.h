#pragma once

#include "vcl/richedit/input/textposition.h"

#include <utility>

namespace vcl {

class DocumentView;

enum class CaretMove {
    left,
    right,
    wordLeft,
    wordRight,
    up,
    down,
    pageUp,
    pageDown,
    home,
    end,
    documentStart,
    documentEnd
};

// The caret and selection as the moves see them.
struct Selection {
    TextPosition anchor;
    TextPosition caret;
    // The content x that up and down moves keep to; -1: take the caret's.
    qint64 desiredX = -1;

    bool empty() const { return anchor == caret; }
    TextPosition start() const { return std::min(anchor, caret); }
    TextPosition end() const { return std::max(anchor, caret); }
};

// Where a key's move takes the selection: the caret moves, the anchor stays where the move
// extends the selection and follows the caret where it does not. Page moves go pageRows rows.
Selection moveCaret(const DocumentView& view, const Selection& selection, CaretMove how,
                    bool extend, qint64 pageRows);

// The selection of a drag that began with a double-click on a word: it grows a whole word at a
// time and always keeps that first word.
Selection extendByWords(const DocumentView& view, TextPosition wordStart, TextPosition wordEnd,
                        TextPosition position);

} // namespace vcl
