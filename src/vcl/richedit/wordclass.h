#pragma once

#include <QtGlobal>
#include <utility>

namespace vcl {

// What word moves and a double-click make of a character, as it is shown.
enum class CharClass { word, blank, other };

// Blanks are spaces and tabs; letters, digits and the underscore make words.
CharClass classOf(char32_t shown);

// The run of like characters around the one at `at`, among characters [0, count) told apart by
// classAt(i): a word, or blanks, as a whole; any other character alone.
template <typename ClassAt>
std::pair<qint64, qint64> runAround(qint64 at, qint64 count, ClassAt classAt) {
    const CharClass kind = classAt(at);
    if (kind == CharClass::other)
        return {at, at + 1};
    qint64 start = at;
    qint64 end = at + 1;
    while (start > 0 && classAt(start - 1) == kind)
        --start;
    while (end < count && classAt(end) == kind)
        ++end;
    return {start, end};
}

} // namespace vcl
