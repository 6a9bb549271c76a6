#include "rtfcolorentries.h"

#include <algorithm>
#include <cstring>

namespace ostrevel {

namespace {

// The digits of a number within the largest component.
constexpr std::size_t kMostDigits = 3;

constexpr std::uint32_t digitAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) - '0';
}

// Reads \<name>N at pos; advances pos past it, or returns false when the bytes there differ.
// The number's one to three digits are read without a branch on how many there are: a table's
// numbers vary in length from entry to entry, and a mispredicted branch costs more than the rest.
// A fourth digit is left where it stands, and the entry is then not in the usual form.
// The name's length is a constant, so comparing it takes a few instructions, not a call.
template <std::size_t Size>
inline bool readComponent(std::string_view bytes, std::size_t& pos, const char (&name)[Size],
                          std::uint32_t& value) {
    constexpr std::size_t kLetters = Size - 1;
    // The name, and room for three digits and the byte after them.
    if (bytes.size() - pos < kLetters + kMostDigits + 2 || bytes[pos] != '\\' ||
        std::memcmp(bytes.data() + pos + 1, name, kLetters) != 0)
        return false;
    const std::size_t at = pos + 1 + kLetters;
    const std::uint32_t d0 = digitAt(bytes, at);
    const std::uint32_t d1 = digitAt(bytes, at + 1);
    const std::uint32_t d2 = digitAt(bytes, at + 2);
    const bool two = d0 < 10 && d1 < 10;
    const bool three = two && d2 < 10;
    if (d0 >= 10)
        return false;
    const std::uint32_t number = three ? d0 * 100 + d1 * 10 + d2 : two ? d0 * 10 + d1 : d0;
    value = std::min(number, static_cast<std::uint32_t>(kMaxColorComponent));
    pos = at + 1 + (two ? 1 : 0) + (three ? 1 : 0);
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
            !readComponent(bytes, pos, "blue", blue) || bytes[pos] != ';')
            return read;
        colors.push_back(red << 16 | green << 8 | blue);
        read = pos + 1;
    }
}

} // namespace ostrevel
