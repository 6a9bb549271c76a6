#include "rtfcolorentries.h"

#include "rtfscan.h"

#include <algorithm>

namespace ostrevel {

namespace {

constexpr std::uint32_t kMaxComponent = 255;
constexpr std::size_t kMostDigits = 3;

// Reads \<name>N at pos; advances pos past it, or returns false when the bytes there differ.
inline bool readComponent(std::string_view bytes, std::size_t& pos, std::string_view name,
                          std::uint32_t& value) {
    if (bytes.size() - pos < name.size() + 2 || bytes[pos] != '\\') {
        return false;
    }
    // Letter by letter: the name is a constant, so this compiles to a few comparisons, not a call.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (bytes[pos + 1 + i] != name[i]) {
            return false;
        }
    }
    std::size_t at = pos + 1 + name.size();
    const std::size_t digitsEnd = std::min(bytes.size(), at + kMostDigits + 1);
    std::uint32_t number = 0;
    const std::size_t first = at;
    for (; at < digitsEnd && isRtfDigit(bytes[at]); ++at) {
        number = number * 10 + static_cast<std::uint32_t>(bytes[at] - '0');
    }
    // No digits, more than three, or digits that may go on past the bytes.
    if (at == first || at - first > kMostDigits || at == bytes.size()) {
        return false;
    }
    value = std::min(number, kMaxComponent);
    pos = at;
    return true;
}

} // namespace

std::size_t readPlainColorEntries(std::string_view bytes, std::deque<std::uint32_t>& colors) {
    std::size_t read = 0;
    while (true) {
        std::size_t pos = read;
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        if (!readComponent(bytes, pos, "red", red) || !readComponent(bytes, pos, "green", green) ||
            !readComponent(bytes, pos, "blue", blue) || bytes[pos] != ';') {
            return read;
        }
        colors.push_back(red << 16 | green << 8 | blue);
        read = pos + 1;
    }
}

} // namespace ostrevel
