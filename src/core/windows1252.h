#pragma once

#include <cstdint>
#include <optional>

namespace ostrevel {

// Bytes from here up are where the Western code pages and CP437 read bytes apart from ASCII.
inline constexpr std::uint8_t kFirstUpperByte = 0x80;

// The byte from 0x80 up that a Western reading shows as `character`: Latin-1 reads every such
// byte as U+0080-U+00FF, and Windows-1252 reads 27 of 0x80-0x9F as other characters (€, ‘, Š...).
// Nullopt for every other character, ASCII too.
std::optional<std::uint8_t> windows1252Byte(char32_t character);

} // namespace ostrevel
