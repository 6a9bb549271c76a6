// The command line a thumbnailer entry's Exec line expands to, and every other one refused.
#include "commandline.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using thumbnailer::ThumbnailRequest;

namespace {

struct CommandLineCase {
    const char* name;
    // Without the program's name: the first element is already the option.
    std::vector<std::string> arguments;
    // Empty where the command line must be refused.
    std::optional<ThumbnailRequest> request;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLineCase. The name becomes part of the test's name, so each must be unique and made of
// letters, digits and underscores.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

// The accepted rows show the one valid form: -s, a size, the input, the output. The sizes are
// tested on both sides of their bounds: 2147483647, the largest 32-bit int, is read and 2147483648
// refused, as is 0.
const CommandLineCase kCases[] = {
    {"exec_line_expanded",
     {"-s", "256", "/tmp/gnome-desktop-file-to-thumbnail.nfo", "/tmp/out.png"},
     ThumbnailRequest{256, "/tmp/gnome-desktop-file-to-thumbnail.nfo", "/tmp/out.png"}},
    // A file may be named like an option: it is still a file, never an option.
    {"files_named_like_options",
     {"-s", "128", "-platform", "--help"},
     ThumbnailRequest{128, "-platform", "--help"}},
    {"largest_size", {"-s", "2147483647", "in", "out"}, ThumbnailRequest{2147483647, "in", "out"}},
    {"nothing", {}, std::nullopt},
    {"size_alone", {"-s", "128"}, std::nullopt},
    {"no_output", {"-s", "128", "in"}, std::nullopt},
    {"one_argument_too_many", {"-s", "128", "in", "out", "more"}, std::nullopt},
    {"long_option", {"--size", "128", "in", "out"}, std::nullopt},
    {"size_last", {"in", "out", "-s", "128"}, std::nullopt},
    {"size_zero", {"-s", "0", "in", "out"}, std::nullopt},
    {"size_negative", {"-s", "-5", "in", "out"}, std::nullopt},
    {"size_signed", {"-s", "+5", "in", "out"}, std::nullopt},
    {"size_with_unit", {"-s", "12px", "in", "out"}, std::nullopt},
    {"size_empty", {"-s", "", "in", "out"}, std::nullopt},
    {"size_past_int", {"-s", "2147483648", "in", "out"}, std::nullopt},
    {"input_empty", {"-s", "128", "", "out"}, std::nullopt},
    {"output_empty", {"-s", "128", "in", ""}, std::nullopt},
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

// Comparing the optionals covers both outcomes: they are equal when both are empty or when both
// hold equal requests, so a refused line and a parsed one need no separate tests.
TEST_P(CommandLine, isReadAsTheExecLineGivesIt) {
    EXPECT_EQ(thumbnailer::parseCommandLine(GetParam().arguments), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

} // namespace
