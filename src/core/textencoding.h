#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ostrevel {

enum class TextEncoding : std::uint8_t {
    cp437, // one byte a character, shown through code page 437
    utf8,
    utf16le,
    utf16be,
    utf32le,
    utf32be,
    cp437SavedAsUtf8, // CP437 bytes once read as Latin-1 or Windows-1252 and saved as UTF-8
};

struct EncodingChoice {
    TextEncoding encoding = TextEncoding::cp437;
    std::size_t markLength = 0; // bytes of a byte-order mark at the front: not part of the text
    bool operator==(const EncodingChoice&) const = default;
};

// The encoding of a plain document, chosen from the first piece read of it. A byte-order mark
// decides. Without one, the piece is UTF-8 only when it is well-formed (a character cut by its end
// counts, as the file goes on) and holds a multi-byte character: ASCII shows the same through
// CP437, and any doubt is CP437. UTF-8 whose every non-ASCII character is a byte read as Latin-1
// or Windows-1252, most of them CP437's blocks, shades and box lines, one of those four times in
// a row, is CP437 art saved twice. One pass over the piece, nothing allocated.
EncodingChoice chooseEncoding(std::string_view firstPiece);

} // namespace ostrevel
