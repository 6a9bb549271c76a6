#pragma once

#include "wordscan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ostrevel {

// The byte classes and scans the RTF reader runs over every byte it reads. Each class is one
// comparison, and runs of text are scanned eight bytes at a time.

constexpr bool isRtfLetter(char c) {
    return static_cast<unsigned char>((static_cast<unsigned char>(c) | 0x20) - 'a') < 26;
}

constexpr bool isRtfDigit(char c) {
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - '0') < 10;
}

constexpr int rtfHexValue(char c) {
    if (isRtfDigit(c))
        return c - '0';
    const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(c) | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Where the letters that begin at pos end.
inline std::size_t rtfLettersEnd(std::string_view bytes, std::size_t pos) {
    while (pos < bytes.size() && isRtfLetter(bytes[pos]))
        ++pos;
    return pos;
}

// Where the run of literal text that begins at pos ends: at the first brace, backslash or line
// end, or at the end of the bytes.
inline std::size_t rtfTextEnd(std::string_view bytes, std::size_t pos) {
    for (; bytes.size() - pos >= sizeof(scan::Word); pos += sizeof(scan::Word)) {
        const scan::Word word = scan::load(bytes.data() + pos);
        const scan::Word stops = scan::bytesEqual(word, '{') | scan::bytesEqual(word, '}') |
                                 scan::bytesEqual(word, '\\') | scan::bytesEqual(word, '\r') |
                                 scan::bytesEqual(word, '\n');
        if (stops != 0)
            return pos + scan::firstMarked(stops);
    }
    for (; pos < bytes.size(); ++pos) {
        switch (bytes[pos]) {
        case '{':
        case '}':
        case '\\':
        case '\r':
        case '\n':
            return pos;
        default:
            break;
        }
    }
    return pos;
}

// Where the run of ASCII bytes that begins at pos ends.
inline std::size_t asciiEnd(std::string_view bytes, std::size_t pos) {
    for (; bytes.size() - pos >= sizeof(scan::Word); pos += sizeof(scan::Word)) {
        const scan::Word high = scan::load(bytes.data() + pos) & scan::kHighBits;
        if (high != 0)
            return pos + scan::firstMarked(high);
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80)
        ++pos;
    return pos;
}

} // namespace ostrevel
