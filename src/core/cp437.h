#pragma once

#include <cstdint>

namespace ostrevel {

// The glyph that code page 437 shows for a byte, as the OEM font draws it: 0x01-0x1F are the
// symbols (smileys, card suits, arrows), 0x7F is the house, and byte 0 is a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

} // namespace ostrevel
