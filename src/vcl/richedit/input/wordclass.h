#pragma once

#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace vcl {

// What word moves and a double-click make of a character, as it is shown.
enum class CharClass { word, blank, other };

// Blanks are spaces and tabs; letters, digits and the underscore make words.
CharClass classOf(char32_t shown);

// The run of like characters around a position of a line `length` units long: a word, or
// blanks, as a whole; any other character alone; nothing on an empty line. A position past the
// end is the last character's. A character may take several units: startOf(i) is where the one
// holding unit i starts, endOf(i) where the one starting at i ends, classAt(i) its class.
template <typename StartOf, typename EndOf, typename ClassAt>
std::pair<qint64, qint64> wordAround(qint64 position, qint64 length, StartOf startOf, EndOf endOf,
                                     ClassAt classAt) {
    if (length <= 0)
        return {0, 0};
    const qint64 first = startOf(std::clamp<qint64>(position, 0, length - 1));
    const CharClass kind = classAt(first);
    qint64 end = endOf(first);
    if (kind == CharClass::other)
        return {first, end};
    qint64 start = first;
    while (start > 0) {
        const qint64 before = startOf(start - 1);
        if (classAt(before) != kind)
            break;
        start = before;
    }
    while (end < length && classAt(end) == kind)
        end = endOf(end);
    return {start, end};
}

} // namespace vcl
