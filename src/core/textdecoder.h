#pragma once

#include "textencoding.h"

#include <array>
#include <bit>
#include <cstddef>
#include <string>
#include <string_view>

namespace ostrevel {

// Turns a plain document in UTF-16, UTF-32, or CP437 art saved as UTF-8, into the UTF-8 the
// viewer shows, piece by piece. The bytes come without their byte-order mark; a U+FEFF later on
// is an ordinary character. Whatever the bytes hold, what comes out is well-formed UTF-8:
// - UTF-16: a surrogate pair is one character; a lone surrogate is one U+FFFD.
// - UTF-32: a value past U+10FFFF, or a surrogate, is one U+FFFD.
// - Saved twice: a character that Latin-1 or Windows-1252 reads a byte as becomes that byte's
//   CP437 glyph; ASCII, and a character that no byte reads as, stay as they are; an ill-formed
//   sequence is one U+FFFD for each maximal subpart.
class TextDecoder {
public:
    // utf16le, utf16be, utf32le, utf32be or cp437SavedAsUtf8. A CP437 or UTF-8 text is shown as
    // its own bytes, with nothing to decode: those throw std::invalid_argument.
    explicit TextDecoder(TextEncoding encoding);

    // Appends to `out` the UTF-8 of the characters `bytes` complete; bytes of a character cut by
    // the end wait for the next piece.
    void decode(std::string_view bytes, std::string& out);
    // The document has ended: what still waits is incomplete and shows as one U+FFFD.
    void finish(std::string& out);

private:
    std::size_t mostOutput(std::size_t inputSize) const;
    char* decodeInto(std::string_view bytes, char* to);
    template <std::endian kOrder, std::size_t kWidth>
    char* decodeUnits(std::string_view bytes, char* to);
    char* putUtf16(char32_t unit, char* to);
    char* decodeSavedTwice(std::string_view bytes, char* to);

    TextEncoding encoding_;
    // The bytes of a unit or character that the last piece cut, with room to complete it here.
    std::array<char, 4> pending_{};
    std::size_t pendingSize_ = 0;
    char32_t highSurrogate_ = 0; // a UTF-16 high surrogate waiting for its low half
};

} // namespace ostrevel
