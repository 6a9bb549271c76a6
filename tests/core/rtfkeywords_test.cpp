#include "core/rtfkeywords.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

using ostrevel::lookupRtfKeyword;
using ostrevel::RtfKeyword;

namespace {

struct KeywordCase {
    std::string word;
    RtfKeyword keyword;
    char32_t character;
};

const KeywordCase kKeywordCases[] = {
    {"b", RtfKeyword::b, 0},
    {"red", RtfKeyword::red, 0},
    {"green", RtfKeyword::green, 0},
    {"blue", RtfKeyword::blue, 0},
    {"colortbl", RtfKeyword::colortbl, 0},
    {"ulthdashdd", RtfKeyword::ul, 0},
    {"listoverridetable", RtfKeyword::listoverridetable, 0},
    {"emdash", RtfKeyword::character, 0x2014},
    {"tab", RtfKeyword::character, U'\t'},
    // Near misses: a prefix, a longer word, another case, a word as long as a word can be kept.
    {"", RtfKeyword::unknown, 0},
    {"re", RtfKeyword::unknown, 0},
    {"redd", RtfKeyword::unknown, 0},
    {"Red", RtfKeyword::unknown, 0},
    {"listoverridetables", RtfKeyword::unknown, 0},
    {"listoverridetablelistove", RtfKeyword::unknown, 0},
    {std::string(40, 'b'), RtfKeyword::unknown, 0},
};

TEST(RtfKeywords, lookup_findsOnlyWholeWords) {
    for (const KeywordCase& c : kKeywordCases) {
        const ostrevel::RtfKeywordInfo info = lookupRtfKeyword(c.word);
        EXPECT_EQ(info.keyword, c.keyword) << c.word;
        EXPECT_EQ(info.character, c.character) << c.word;
    }
}

// A word that a document's bytes hold is found wherever it lies, beside any other bytes.
TEST(RtfKeywords, lookup_readsOnlyTheWordsLetters) {
    const std::string bytes = "xxredxx";
    EXPECT_EQ(lookupRtfKeyword(std::string_view(bytes).substr(2, 3)).keyword, RtfKeyword::red);
}

} // namespace
