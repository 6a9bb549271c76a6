/*
 * Checks how a raw command line is cut into arguments and how those are joined into one document
 * path. One table drives both steps: each line goes through splitCommandLine, and what that call
 * returns, not the expected list, goes on to documentPath. Two further tests give documentPath
 * lists built by hand.
 */
#include "core/cmdline.h"

#include <gtest/gtest.h>
#include <ostream>

namespace ostrevel {
namespace {

struct CommandLineCase {
    const char* name;
    std::string line;
    std::vector<std::string> arguments;
    // Blanks between unquoted words shrink to one here, while those inside quotes stay; the last
    // argument has its blank too.
    std::string path;
};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

// Builds tokens around the 256-byte limit: of 300 bytes the first 256 must come back, the other 44
// dropped rather than starting a second argument.
std::string longToken(std::size_t size) {
    return std::string(size, 'x');
}

const std::vector<CommandLineCase>& cases() {
    // Built on the first call, so it is ready when the suite below is registered during static
    // initialisation. A line with a NUL inside needs an explicit length: in nulEndsTheLine, 16
    // keeps the NUL and the b after it, which a bare literal would lose.
    static const std::vector<CommandLineCase> kTable = {
        {"noArguments", "ostrevel.exe", {}, ""},
        {"noArgumentsTrailingBlanks", "ostrevel.exe   \t ", {}, ""},
        {"quotedPathWithBlanks",
         R"(ostrevel.exe "C:\Text Files\readme.nfo")",
         {R"(C:\Text Files\readme.nfo)"},
         R"(C:\Text Files\readme.nfo )"},
        {"unquotedPathWithBlanks",
         R"(ostrevel.exe C:\Text Files\readme.nfo)",
         {R"(C:\Text)", R"(Files\readme.nfo)"},
         R"(C:\Text Files\readme.nfo )"},
        {"twoBlanksUnquotedBecomeOne",
         "ostrevel.exe my  file.nfo",
         {"my", "file.nfo"},
         "my file.nfo "},
        {"twoBlanksQuotedStay",
         R"(ostrevel.exe "my  file.nfo")",
         {"my  file.nfo"},
         "my  file.nfo "},
        {"tabsSeparate", "ostrevel.exe\ta.nfo\t\tb.diz", {"a.nfo", "b.diz"}, "a.nfo b.diz "},
        {"twoFileNames", "ostrevel.exe a.nfo b.diz", {"a.nfo", "b.diz"}, "a.nfo b.diz "},
        {"quotedRunMidToken",
         R"(ostrevel.exe C:\a" b "c\x.nfo)",
         {R"(C:\a b c\x.nfo)"},
         R"(C:\a b c\x.nfo )"},
        {"emptyQuotesAsWholeArgument", R"(ostrevel.exe "" a.nfo)", {"a.nfo"}, "a.nfo "},
        {"emptyQuotesAlone", R"(ostrevel.exe "")", {}, ""},
        {"loneQuoteAtEnd", R"(ostrevel.exe a.nfo ")", {"a.nfo"}, "a.nfo "},
        {"unclosedQuoteRunsToEnd", R"(ostrevel.exe "a b)", {"a b"}, "a b "},
        {"quotedProgramName", R"("C:\Program Files\ostrevel.exe" a.nfo)", {"a.nfo"}, "a.nfo "},
        {"highBytesAreOrdinary",
         "ostrevel.exe caf\xE9\xA0x.nfo",
         {"caf\xE9\xA0x.nfo"},
         "caf\xE9\xA0x.nfo "},
        {"controlBytesSeparate",
         "ostrevel.exe a\x01"
         "b\x1F"
         "c",
         {"a", "b", "c"},
         "a b c "},
        {"nulEndsTheLine", std::string("ostrevel.exe a\0b", 16), {"a"}, "a "},
        {"tokenOf256BytesKept",
         "ostrevel.exe " + longToken(256),
         {longToken(256)},
         longToken(256) + " "},
        {"tokenOver256BytesCut",
         "ostrevel.exe " + longToken(300) + " b",
         {longToken(256), "b"},
         longToken(256) + " b "},
    };
    return kTable;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, cutsArgumentsAndJoinsThePath) {
    const CommandLineCase& c = GetParam();
    const std::vector<std::string> arguments = splitCommandLine(c.line);
    EXPECT_EQ(arguments, c.arguments);
    EXPECT_EQ(documentPath(arguments), c.path);
}

// The printed names become part of the test names, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, testing::ValuesIn(cases()),
                         testing::PrintToStringParamName());

TEST(DocumentPath, everyArgumentIsFollowedByOneBlank) {
    EXPECT_EQ(documentPath({}), "");
    EXPECT_EQ(documentPath({"a"}), "a ");
    EXPECT_EQ(documentPath({"a b", "c"}), "a b c ");
}

// The table's empty quotes are already dropped by splitCommandLine, so only here does documentPath
// meet empty arguments: they add neither text nor blank.
TEST(DocumentPath, emptyArgumentsAddNothing) {
    EXPECT_EQ(documentPath({""}), "");
    EXPECT_EQ(documentPath({"", "doc.nfo"}), "doc.nfo ");
    EXPECT_EQ(documentPath({"a", "", "", "b"}), "a b ");
    EXPECT_EQ(documentPath({"doc.nfo", ""}), "doc.nfo ");
}

} // namespace
} // namespace ostrevel
