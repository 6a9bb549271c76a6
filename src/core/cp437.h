#pragma once

#include <cstdint>
#include <optional>

namespace ostrevel {

// The glyph that code page 437 shows for a byte, as the OEM font draws it: 0x01-0x1F are the
// symbols (smileys, card suits, arrows), 0x7F is the house, and byte 0 is a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph a character beyond ASCII is (╔ is 0xC9, ☺ is 0x01), if code page 437 has
// it; nothing for ASCII, where the byte is the character.
std::optional<std::uint8_t> cp437ByteOf(char32_t character);

} // namespace ostrevel
