#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrevel::utf8 {

// What an ill-formed sequence shows as.
inline constexpr char32_t kReplacement = 0xFFFD;

// Whether a byte goes on with a character rather than starting one.
constexpr bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes of the well-formed character that a lead byte starts: 1 to 4.
constexpr int lengthOf(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// The character of a well-formed sequence.
constexpr char32_t decodeWellFormed(const char* at) {
    const auto b0 = static_cast<unsigned char>(at[0]);
    if (b0 < 0x80)
        return b0;
    auto tail = [at](int i) {
        return static_cast<char32_t>(static_cast<unsigned char>(at[i]) & 0x3F);
    };
    if (b0 < 0xE0)
        return (char32_t{b0} & 0x1F) << 6 | tail(1);
    if (b0 < 0xF0)
        return (char32_t{b0} & 0x0F) << 12 | tail(1) << 6 | tail(2);
    return (char32_t{b0} & 0x07) << 18 | tail(1) << 12 | tail(2) << 6 | tail(3);
}

// UTF-16 units of the character that a well-formed sequence's lead byte starts.
constexpr int utf16UnitsOf(char lead) {
    return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

// UTF-16 units of well-formed UTF-8, as the viewer's flat offsets count them.
constexpr std::size_t utf16Length(std::string_view wellFormed) {
    std::size_t units = 0;
    for (const char c : wellFormed)
        if (!isContinuation(c))
            units += static_cast<std::size_t>(utf16UnitsOf(c));
    return units;
}

// What the bytes at the front of a text hold.
struct Sequence {
    char32_t character = kReplacement;
    // Bytes taken: a well-formed character's, or the ill-formed sequence's that shows as one
    // U+FFFD (its maximal subpart, as Unicode recommends: 1 to 3 bytes).
    int length = 1;
    bool wellFormed = false;
    // The bytes end inside a character that was well-formed so far: more may complete it.
    bool cut = false;
};
Sequence next(std::string_view bytes);

// Bytes from the front that are well-formed characters, none of them cut.
std::size_t wellFormedPrefix(std::string_view bytes);

int encodedLength(char32_t character);
// Appends a character (a scalar value: not a surrogate, at most U+10FFFF).
void append(std::string& out, char32_t character);
// Writes a character at `to` and returns the byte after it.
char* write(char* to, char32_t character);

} // namespace ostrevel::utf8
