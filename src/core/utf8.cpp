/*
 * Decodes, checks and encodes UTF-8 one character at a time. The prefix scan calls the decoder
 * over and over and stops at the first sequence it reports as ill-formed or cut, so both go by the
 * same rules. Encoding goes through one writer, which the string append wraps with a four-byte
 * buffer.
 */
#include "utf8.h"

#include "wordscan.h"

namespace ostrevel::utf8 {

// The text must not be empty, as its first byte is read before any size check.
Sequence next(std::string_view bytes) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 < 0x80)
        return {b0, 1, true, false};
    // The well-formed sequences: the second byte's range depends on the lead (no overlong
    // forms, no surrogates, nothing past U+10FFFF); every later byte is 80-BF.
    int tail = 0;
    char32_t character = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        tail = 1;
        character = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        tail = 2;
        character = b0 & 0x0F;
        // E0 80 stops at the second byte, since 80 is below A0: the overlong form takes length 1.
        low = b0 == 0xE0 ? 0xA0 : 0x80;
        high = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        tail = 3;
        character = b0 & 0x07;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        // 80-C1 and F5-FF start no character; taking one byte lets a caller go on at the next.
        return {kReplacement, 1, false, false};
    }
    for (int i = 1; i <= tail; ++i) {
        if (static_cast<std::size_t>(i) >= bytes.size())
            return {kReplacement, i, false, true};
        const auto b = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        // The byte that does not fit is left out of the length: E2 82 41 gives 2, so 41 can still
        // be read as a character.
        if (b < low || b > high)
            return {kReplacement, i, false, false};
        character = character << 6 | (b & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {character, tail + 1, true, false};
}

std::size_t wellFormedPrefix(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Text is mostly ASCII: eight bytes at a time while it is.
        if (at + sizeof(scan::Word) <= bytes.size()) {
            // Zero means that all eight bytes are below 0x80, whatever the machine's byte order.
            if ((scan::load(bytes.data() + at) & scan::kHighBits) == 0) {
                at += sizeof(scan::Word);
                continue;
            }
        }
        const Sequence s = next(bytes.substr(at));
        if (!s.wellFormed)
            return at;
        at += static_cast<std::size_t>(s.length);
    }
    return at;
}

int encodedLength(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

// Needs room for up to 4 bytes and writes no terminator.
char* write(char* to, char32_t character) {
    auto put = [&to](char32_t value) {
        *to++ = static_cast<char>(value);
    };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | character >> 6);
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        // U+20AC becomes E2 82 AC: its top 4 bits, then 6 and 6.
        put(0xE0 | character >> 12);
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | character >> 18);
        put(0x80 | (character >> 12 & 0x3F));
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    }
    return to;
}

void append(std::string& out, char32_t character) {
    char encoded[4];
    out.append(encoded, static_cast<std::size_t>(write(encoded, character) - encoded));
}

} // namespace ostrevel::utf8
