#include "core/cellwidth.h"

#include <gtest/gtest.h>

namespace ostrevel {
namespace {

TEST(CellWidth, charactersTakeTheirEastAsianWidth) {
    const std::pair<char32_t, int> table[] = {
        {U'A', 1},          {U'\u00E9', 1}, // é
        {U'\u00AD', 1},                     // the soft hyphen shows
        {U'\u0301', 0},                     // combining acute accent
        {U'\u20DD', 0},                     // combining enclosing circle
        {U'\u200B', 0},                     // zero width space
        {U'\u200D', 0},                     // zero width joiner
        {U'\uFEFF', 0},                     // a byte-order mark inside the text
        {U'\u1161', 0},                     // a Hangul vowel that joins the syllable before it
        {U'\u2550', 1},                     // ═ is ambiguous, one cell as in terminals
        {U'\u2588', 1},                     // █
        {U'\u3042', 2},                     // あ
        {U'\u65E5', 2},                     // 日
        {U'\uAC00', 2},                     // 가
        {U'\uFF21', 2},                     // Ａ fullwidth
        {U'\uFF76', 1},                     // ｶ halfwidth
        {U'\u3000', 2},                     // ideographic space
        {U'\u3099', 0},                     // combining kana voiced mark: a mark first
        {U'\U0001F600', 2},                 // 😀
        {U'\U00020000', 2},                 // an ideograph beyond the first plane
        {U'\U0002FFFD', 2},                 // unassigned in an ideographic plane
        {U'\U000E0100', 0},                 // a variation selector
        {U'\U0010FFFF', 1}, {U'\uFFFD', 1},
    };
    for (const auto& [character, width] : table)
        EXPECT_EQ(cellWidth(character), width) << std::hex << static_cast<unsigned>(character);
}

} // namespace
} // namespace ostrevel
