/*
 * Turns the program's arguments into a thumbnail request, or into nothing when they do not fit the
 * one accepted form.
 */
#include "commandline.h"

#include <charconv>

namespace thumbnailer {

namespace {

// A size in pixels: decimal digits only, no sign, at least 1, fitting an int.
std::optional<int> parseSize(const std::string& text) {
    // from_chars would take a leading minus and stop quietly at a trailing letter, so the digits
    // are checked first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // A number too large for an int comes back as an error instead of wrapping; 0 parses, and is
    // turned down here.
    if (error != std::errc() || end != text.data() + text.size() || size < 1)
        return std::nullopt;
    return size;
}

} // namespace

std::optional<ThumbnailRequest> parseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4 || arguments[0] != "-s")
        return std::nullopt;
    const std::optional<int> size = parseSize(arguments[1]);
    if (!size || arguments[2].empty() || arguments[3].empty())
        return std::nullopt;
    return ThumbnailRequest{*size, arguments[2], arguments[3]};
}

} // namespace thumbnailer
