#include "core/title.h"

#include <gtest/gtest.h>

namespace ostrevel {
namespace {

char32_t asciiLower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

TEST(ApplicationTitle, followsTheExecutableName) {
    const std::pair<std::u32string, std::u32string> table[] = {
        {U"C:/Programs/NOTES.EXE", U"Notes"},
        {U"notes.exe", U"notes"},
        {U"/usr/bin/Notes.Old.exe", U"Notes"}, // cut at the first dot
        {U"/usr/bin/OSTREVEL", U"Ostrevel"},   // no dot: the whole name
        {U"/usr/bin/ostrevel", U"ostrevel"},   // the first character is left as it is
        {U"/opt/x.y/viewer", U"viewer"},       // dots in folders play no part
        {U"/usr/bin/.hidden", U""},
    };
    for (const auto& [path, title] : table)
        EXPECT_EQ(applicationTitle(path, asciiLower), title);
}

TEST(ApplicationTitle, lowersWithTheGivenMapping) {
    auto lowerAUmlaut = [](char32_t c) {
        return c == U'\u00C4' ? U'\u00E4' : asciiLower(c);
    };
    EXPECT_EQ(applicationTitle(U"/bin/\u00C4\u00C4RT.exe", lowerAUmlaut), U"\u00C4\u00E4rt");
}

TEST(FullStop, appendedOnlyAfterCharactersAboveTheFullStop) {
    const std::pair<std::string, std::string> table[] = {
        {"Failed to Load Stream", "Failed to Load Stream."},
        {"Cannot open file a.nfo ", "Cannot open file a.nfo "}, // ends in a blank
        {"Cannot open file ", "Cannot open file "},
        {"Done.", "Done."},
        {"Wow!", "Wow!"},
        {"(see above)", "(see above)"},
        {"a,", "a,"},
        {"a-", "a-"},  // '-' is below '.'
        {"a/", "a/."}, // '/' is above '.'
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9."}, // a multi-byte character compares unsigned
    };
    for (const auto& [message, text] : table)
        EXPECT_EQ(withFullStop(message), text) << message;
}

} // namespace
} // namespace ostrevel
