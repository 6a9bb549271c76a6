#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ostrevel {

// How a list level numbers its paragraphs (\levelnfc).
enum class ListNumbering : std::uint8_t {
    decimal,
    upperRoman,
    lowerRoman,
    upperLetter,
    lowerLetter,
    bullet,
    none,
};

// One level of a list: its numbering, where it starts, and the text of its number, whose
// placeholders 0 to 8 stand for the numbers of the levels.
struct ListLevel {
    ListNumbering numbering = ListNumbering::decimal;
    int startAt = 1;
    std::u32string text;     // placeholders are the characters 0 to 8
    char32_t follow = U'\t'; // after the number: a tab, a blank, or nothing (0)
};

// The lists of a document (\listtable and \listoverridetable) and how far each has counted, so
// that a paragraph of a list that carries no list text of its own gets the number or bullet
// its list gives it.
class RtfLists {
public:
    // A list of the table, by its \listid.
    void addList(std::int32_t id, std::vector<ListLevel> levels);
    // \lsN of paragraphs stands for \listid `id`.
    void addOverride(std::int32_t override, std::int32_t id);
    // A paragraph of list `override` at `level` starts: the level counts on, the levels below
    // it start again. Returns its number's text with what follows it; empty where the list is
    // none the table has.
    std::u32string next(std::int32_t override, int level);

private:
    struct List {
        std::vector<ListLevel> levels;
        std::vector<int> counts;
    };
    std::map<std::int32_t, List> lists_;
    std::map<std::int32_t, std::int32_t> overrides_;
};

// A number as a list level writes it.
std::u32string listNumber(int number, ListNumbering numbering);

} // namespace ostrevel
