#pragma once

#include <cstdint>
#include <string_view>

namespace ostrevel {

// Fonts whose bytes stand for pictures and signs rather than letters: the byte that shows "a" in
// another font shows an alpha in Symbol and the Cancer sign in Wingdings.
enum class SymbolFont : std::uint8_t { none, symbol, wingdings, zapfDingbats };

// The symbol font a face name (as a font table gives it) stands for.
SymbolFont symbolFontNamed(std::string_view face);

// The character the font shows for a byte from 0x20: the Unicode character where Unicode has one,
// else the font's own code for it (U+F000 plus the byte), which only the font itself can draw.
char32_t symbolFontCharacter(SymbolFont font, std::uint8_t byte);

// Word writes a symbol font's characters as \u with the font's own codes (U+F020 to U+F0FF).
constexpr char32_t kFirstSymbolFontCode = 0xF020;
constexpr char32_t kLastSymbolFontCode = 0xF0FF;
constexpr char32_t kSymbolFontCodeBase = 0xF000;

} // namespace ostrevel
