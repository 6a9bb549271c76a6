#include "windows1252.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ostrevel {

namespace {

// What Windows-1252 reads bytes 0x80-0x9F as; 0 where it leaves a byte unassigned.
constexpr std::array<char16_t, 32> kReadAs80To9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // € ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // ˆ ‰ Š ‹ Œ Ž
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // ˜ ™ š › œ ž Ÿ
};

constexpr char32_t kLastLatin1 = 0xFF;

// The span of those characters, so that most characters are answered without a look through it.
constexpr char32_t kLowestReadAs = [] {
    char16_t lowest = 0xFFFF;
    for (const char16_t c : kReadAs80To9F)
        if (c != 0)
            lowest = std::min(lowest, c);
    return lowest;
}();
constexpr char32_t kHighestReadAs = *std::max_element(kReadAs80To9F.begin(), kReadAs80To9F.end());

} // namespace

std::optional<std::uint8_t> windows1252Byte(char32_t character) {
    if (character >= kFirstUpperByte && character <= kLastLatin1)
        return static_cast<std::uint8_t>(character);
    if (character < kLowestReadAs || character > kHighestReadAs)
        return std::nullopt;
    const auto found = std::find(kReadAs80To9F.begin(), kReadAs80To9F.end(), character);
    if (found == kReadAs80To9F.end())
        return std::nullopt;
    return static_cast<std::uint8_t>(kFirstUpperByte + (found - kReadAs80To9F.begin()));
}

} // namespace ostrevel
