// Cuts the input as a command line and checks the arguments and the document path built of them.
#include "core/cmdline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// The start-up code keeps at most this many bytes of one argument.
constexpr std::size_t kMaxArgumentBytes = 256;

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool isSeparator(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 1 && byte <= ' ';
}

bool hasSeparator(std::string_view s) {
    for (const char c : s)
        if (isSeparator(c))
            return true;
    return false;
}

// Without quotes, the arguments are the runs of ordinary bytes after the program's name, each
// cut to the limit, up to the end of the line (byte 0).
Arguments cutWithoutQuotes(std::string_view line) {
    line = line.substr(0, line.find('\0'));
    Arguments words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSeparator(line[i]))
            ++i;
        if (i > start)
            words.emplace_back(line.substr(start, std::min(i - start, kMaxArgumentBytes)));
    }
    if (!words.empty())
        words.erase(words.begin());
    return words;
}

// Every argument's bytes stand in the line in the same order.
bool isSubsequence(const Arguments& arguments, std::string_view line) {
    std::size_t at = 0;
    for (const std::string& argument : arguments) {
        for (const char c : argument) {
            at = line.find(c, at);
            if (at == std::string_view::npos)
                return false;
            ++at;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Arguments arguments = ostrevel::splitCommandLine(line);

    bool anySeparator = false;
    std::string expectedPath;
    for (const std::string& argument : arguments) {
        check(!argument.empty() && argument.size() <= kMaxArgumentBytes);
        check(argument.find('"') == std::string::npos);
        check(argument.find('\0') == std::string::npos);
        anySeparator = anySeparator || hasSeparator(argument);
        expectedPath += argument + ' ';
    }
    check(ostrevel::documentPath(arguments) == expectedPath);
    check(isSubsequence(arguments, line));
    if (line.substr(0, line.find('\0')).find('"') == std::string_view::npos) {
        check(!anySeparator);
        check(arguments == cutWithoutQuotes(line));
    }

    // Quoting every argument gives the same arguments back; so does leaving the quotes off,
    // where no argument holds a separator.
    std::string quoted = "p";
    std::string plain = "p";
    for (const std::string& argument : arguments) {
        quoted += " \"" + argument + '"';
        plain += ' ' + argument;
    }
    check(ostrevel::splitCommandLine(quoted) == arguments);
    if (!anySeparator)
        check(ostrevel::splitCommandLine(plain) == arguments);
    return 0;
}
