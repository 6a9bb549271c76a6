#include "vcl/richedit/input/caretmoves.h"

#include "vcl/richedit/documentview.h"

namespace vcl {

namespace {

// A content x beyond the end of any line, for the End key.
constexpr qint64 kFarRight = qint64{1} << 48;

TextPosition stepLeft(const DocumentView& view, TextPosition p) {
    if (p.index > 0) {
        p.index = view.previousIndex(p.line, p.index);
    } else if (p.line > 0) {
        --p.line;
        p.index = view.lineLength(p.line);
    }
    return p;
}

TextPosition stepRight(const DocumentView& view, TextPosition p) {
    if (p.index < view.lineLength(p.line)) {
        p.index = view.nextIndex(p.line, p.index);
    } else if (p.line < view.lineCount() - 1) {
        ++p.line;
        p.index = 0;
    }
    return p;
}

// Word moves go by runs (wordAt), which hold whole characters and whole runs of blanks.
TextPosition wordLeft(const DocumentView& view, TextPosition p) {
    if (p.index == 0)
        return stepLeft(view, p);
    // Back over blanks, then to the start of the word or run before them.
    qint64 before = view.previousIndex(p.line, p.index);
    if (view.isBlank({p.line, before})) {
        p.index = view.wordAt({p.line, before}).first;
        if (p.index == 0)
            return p;
        before = view.previousIndex(p.line, p.index);
    }
    p.index = view.wordAt({p.line, before}).first;
    return p;
}

TextPosition wordRight(const DocumentView& view, TextPosition p) {
    const qint64 length = view.lineLength(p.line);
    if (p.index >= length)
        return stepRight(view, p);
    // Past the word or run under the caret, then past the blanks after it.
    p.index = view.wordAt(p).second;
    if (p.index < length && view.isBlank(p))
        p.index = view.wordAt(p).second;
    return p;
}

// Rows up or down, to the row's position nearest x.
TextPosition rows(const DocumentView& view, TextPosition p, qint64 steps, bool upwards, qint64 x) {
    const qint64 lastLine = view.lineCount() - 1;
    int row = view.rowOf(p);
    for (; steps > 0; --steps) {
        if (upwards) {
            if (row > 0)
                --row;
            else if (p.line > 0)
                row = view.rowCount(--p.line) - 1;
            else
                break;
        } else if (row + 1 < view.rowCount(p.line)) {
            ++row;
        } else if (p.line < lastLine) {
            ++p.line;
            row = 0;
        } else {
            break;
        }
    }
    return view.positionAt(p.line, row, x);
}

} // namespace

Selection moveCaret(const DocumentView& view, const Selection& selection, CaretMove how,
                    bool extend, qint64 pageRows) {
    TextPosition p = selection.caret;
    qint64 desiredX = -1;
    switch (how) {
    case CaretMove::left:
        p = !selection.empty() && !extend ? selection.start() : stepLeft(view, p);
        break;
    case CaretMove::right:
        p = !selection.empty() && !extend ? selection.end() : stepRight(view, p);
        break;
    case CaretMove::wordLeft:
        p = wordLeft(view, p);
        break;
    case CaretMove::wordRight:
        p = wordRight(view, p);
        break;
    case CaretMove::up:
    case CaretMove::down:
    case CaretMove::pageUp:
    case CaretMove::pageDown: {
        desiredX = selection.desiredX >= 0 ? selection.desiredX : view.xOf(p);
        const bool single = how == CaretMove::up || how == CaretMove::down;
        const bool upwards = how == CaretMove::up || how == CaretMove::pageUp;
        p = rows(view, p, single ? 1 : pageRows, upwards, desiredX);
        break;
    }
    case CaretMove::home:
        // The start and end of the caret's row: of its line, or of one row of a rich paragraph.
        p = view.positionAt(p.line, view.rowOf(p), 0);
        break;
    case CaretMove::end:
        p = view.positionAt(p.line, view.rowOf(p), kFarRight);
        break;
    case CaretMove::documentStart:
        p = {0, 0};
        break;
    case CaretMove::documentEnd: {
        const qint64 lastLine = view.lineCount() - 1;
        p = {lastLine, view.lineLength(lastLine)};
        break;
    }
    }
    return {extend ? selection.anchor : p, p, desiredX};
}

Selection extendByWords(const DocumentView& view, TextPosition wordStart, TextPosition wordEnd,
                        TextPosition position) {
    const auto [start, end] = view.wordAt(position);
    if (position < wordStart)
        return {wordEnd, {position.line, start}};
    return {wordStart, std::max(wordEnd, TextPosition{position.line, end})};
}

} // namespace vcl
