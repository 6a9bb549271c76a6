#include "core/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ostrevel::utf8 {
namespace {

// The characters a text shows, each ill-formed sequence as one U+FFFD; a sequence cut by the
// end shows as one too.
std::u32string decodeAll(std::string_view bytes) {
    std::u32string out;
    while (!bytes.empty()) {
        const Sequence s = next(bytes);
        out.push_back(s.character);
        bytes.remove_prefix(static_cast<std::size_t>(s.length));
    }
    return out;
}

TEST(Utf8, wellFormedCharactersOfEveryLength) {
    const std::pair<std::string, char32_t> table[] = {
        {"A", U'A'},
        {"\xC3\xA9", U'\u00E9'},             // é
        {"\xE2\x95\x94", U'\u2554'},         // ╔
        {"\xE6\x97\xA5", U'\u65E5'},         // 日
        {"\xEF\xBF\xBD", U'\uFFFD'},         // a real replacement character is well-formed
        {"\xF0\x9F\x98\x80", U'\U0001F600'}, // 😀
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'}, // the last scalar value
    };
    for (const auto& [bytes, character] : table) {
        const Sequence s = next(bytes);
        EXPECT_TRUE(s.wellFormed) << bytes;
        EXPECT_EQ(s.character, character) << bytes;
        EXPECT_EQ(s.length, static_cast<int>(bytes.size()));
        EXPECT_EQ(lengthOf(bytes[0]), s.length);
        EXPECT_EQ(decodeWellFormed(bytes.data()), character);
        EXPECT_EQ(wellFormedPrefix(bytes), bytes.size());
        std::string encoded;
        append(encoded, character);
        EXPECT_EQ(encoded, bytes);
        EXPECT_EQ(encodedLength(character), s.length);
    }
}

TEST(Utf8, utf16LengthCountsTwoUnitsOnlyPastTheBasicPlane) {
    const std::pair<std::string, std::size_t> table[] = {
        {"", 0},
        {"A", 1},
        {"\xC3\xA9", 1},                                      // é
        {"\xE6\x97\xA5", 1},                                  // 日
        {"\xF0\x9F\x98\x80", 2},                              // 😀
        {"e\xCC\x81", 2},                                     // e and a combining acute
        {"a\xF0\x9F\x98\x80\xE2\x95\x94\xF4\x8F\xBF\xBF", 6}, // a, 😀, ╔, U+10FFFF
    };
    for (const auto& [bytes, units] : table)
        EXPECT_EQ(utf16Length(bytes), units) << bytes;
}

TEST(Utf8, illFormedSequencesShowOneReplacementForEachMaximalSubpart) {
    const std::pair<std::string, std::u32string> table[] = {
        // Unicode's own example: a truncated four-byte and three-byte sequence, a lone two-byte
        // lead, lone continuation bytes.
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                     // overlong '/': C0 is never a lead
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},           // overlong three-byte form
        {"\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // overlong four-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xF5\x80", U"\uFFFD\uFFFD"},                     // F5 and above are never leads
        {"\xFF", U"\uFFFD"},
        {"\xE2\x95"
         "A",
         U"\uFFFDA"}, // a sequence broken by ASCII
    };
    for (const auto& [bytes, shown] : table) {
        EXPECT_EQ(decodeAll(bytes), shown);
        EXPECT_LT(wellFormedPrefix(bytes), bytes.size());
    }
}

TEST(Utf8, aSequenceCutByTheEndIsToldApartFromAnIllFormedOne) {
    for (const std::string cut : {"\xE2", "\xE2\x95", "\xF0\x9F\x98", "\xC3"}) {
        const Sequence s = next(cut);
        EXPECT_TRUE(s.cut);
        EXPECT_FALSE(s.wellFormed);
        EXPECT_EQ(s.length, static_cast<int>(cut.size()));
    }
    EXPECT_FALSE(next("\xE2\x41").cut);
    // The well-formed prefix stops before a cut character, after the whole ones before it.
    EXPECT_EQ(wellFormedPrefix("plain ASCII text \xE2\x95\x94\xE2\x95"), 20u);
}

} // namespace
} // namespace ostrevel::utf8
