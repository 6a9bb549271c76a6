/*
 * Keeps a document's lists and writes the number or bullet that a list paragraph shows. addList
 * and addOverride fill two maps; next goes from a paragraph's override to its list, moves that
 * list's counts on and builds the text through listNumber. The counts stay between calls, so the
 * tables have to be filled first and next called once for each list paragraph, in document order.
 */
#include "rtflists.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ostrevel {

namespace {

constexpr char32_t kBullet = 0x2022;
// Word's most levels in a list.
constexpr int kLevels = 9;
// Roman numerals past this are written in decimal: Word writes no larger ones.
constexpr int kLargestRoman = 3999;

// Takes the largest value that still fits, over and over; the pairs such as cm and iv in the table
// spare a subtraction rule: 1994 gives m, cm, xc, iv. Zero or less would give an empty text, so
// listNumber keeps those out.
std::u32string roman(int number, bool upper) {
    static constexpr std::array<std::pair<int, const char*>, 13> kNumerals = {{{1000, "m"},
                                                                               {900, "cm"},
                                                                               {500, "d"},
                                                                               {400, "cd"},
                                                                               {100, "c"},
                                                                               {90, "xc"},
                                                                               {50, "l"},
                                                                               {40, "xl"},
                                                                               {10, "x"},
                                                                               {9, "ix"},
                                                                               {5, "v"},
                                                                               {4, "iv"},
                                                                               {1, "i"}}};
    std::u32string text;
    for (const auto& [value, letters] : kNumerals) {
        for (; number >= value; number -= value)
            for (const char* c = letters; *c != '\0'; ++c)
                text += static_cast<char32_t>(upper ? *c - 'a' + 'A' : *c);
    }
    return text;
}

// a to z, then aa, bb, as Word counts on past z.
std::u32string letters(int number, bool upper) {
    // Counting from zero makes 26 a single z (index 25, one letter) and 28 a double b (index 1,
    // two letters).
    const int index = (number - 1) % 26;
    const auto letter = static_cast<char32_t>((upper ? U'A' : U'a') + index);
    return std::u32string(static_cast<std::size_t>((number - 1) / 26 + 1), letter);
}

} // namespace

std::u32string listNumber(int number, ListNumbering numbering) {
    switch (numbering) {
    case ListNumbering::bullet:
        return std::u32string(1, kBullet);
    case ListNumbering::none:
        return {};
    case ListNumbering::upperRoman:
    case ListNumbering::lowerRoman:
        if (number > 0 && number <= kLargestRoman)
            return roman(number, numbering == ListNumbering::upperRoman);
        // Out of range for Roman numerals, so it falls to the decimal form below: 4000 is written
        // as 4000, and 0 as 0.
        break;
    case ListNumbering::upperLetter:
    case ListNumbering::lowerLetter:
        if (number > 0)
            return letters(number, numbering == ListNumbering::upperLetter);
        break;
    case ListNumbering::decimal:
        break;
    }
    std::u32string text;
    for (const char c : std::to_string(number))
        text += static_cast<char32_t>(c);
    return text;
}

void RtfLists::addList(std::int32_t id, std::vector<ListLevel> levels) {
    levels.resize(std::min<std::size_t>(levels.size(), kLevels));
    List& list = lists_[id];
    // The counts are sized before the move empties `levels`, and next relies on both vectors
    // having the same length. A second list with the same id replaces the first and starts
    // counting afresh.
    list.counts.assign(levels.size(), 0);
    list.levels = std::move(levels);
}

void RtfLists::addOverride(std::int32_t override, std::int32_t id) {
    overrides_[override] = id;
}

std::u32string RtfLists::next(std::int32_t override, int level) {
    const auto id = overrides_.find(override);
    // An override the table doesn't have is tried as a list id itself. Overrides that lead to the
    // same id share one set of counts.
    const auto found = lists_.find(id != overrides_.end() ? id->second : override);
    if (found == lists_.end() || found->second.levels.empty())
        return {};
    List& list = found->second;
    const auto at =
        static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(list.levels.size()) - 1));
    // A count of 0 means not started, so the level takes its startAt. With counts 2, 3 and starts
    // of 1, a paragraph at level 0 makes them 3, 0, and one at level 1 after it 3, 1.
    list.counts[at] = list.counts[at] == 0 ? list.levels[at].startAt : list.counts[at] + 1;
    std::fill(list.counts.begin() + static_cast<std::ptrdiff_t>(at) + 1, list.counts.end(), 0);
    const ListLevel& shown = list.levels[at];
    std::u32string text;
    for (const char32_t c : shown.text) {
        if (c >= kLevels && c < U' ')
            continue; // no control character of a hostile level's text reaches the text
        if (c < kLevels) {
            // A placeholder past the list's last level shows the last level. A level that hasn't
            // started shows its startAt but isn't marked as started, so its own first paragraph
            // still gets that number.
            const std::size_t of = std::min<std::size_t>(c, list.levels.size() - 1);
            const int count = list.counts[of] == 0 ? list.levels[of].startAt : list.counts[of];
            text += listNumber(count, list.levels[of].numbering);
        } else {
            text += c;
        }
    }
    if (shown.follow != 0)
        text += shown.follow;
    return text;
}

} // namespace ostrevel
