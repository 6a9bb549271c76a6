#pragma once

#include <QtGlobal>
#include <compare>

namespace vcl {

// A place in the viewer's text: a line (a plain text's line, a rich text's paragraph) and a
// position inside it (a byte of the line for plain text, a UTF-16 position of the paragraph's
// text for rich text). Index runs from 0 to the line's length; the line end lies past it.
struct TextPosition {
    qint64 line = 0;
    qint64 index = 0;

    auto operator<=>(const TextPosition&) const = default;
};

} // namespace vcl
