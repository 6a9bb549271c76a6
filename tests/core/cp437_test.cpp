/*
 * Checks the code page 437 mapping in both directions, byte to Unicode character and character
 * back to byte. Chosen glyphs are pinned first, then a sweep shows that no two nonzero bytes share
 * a character, without which the way back would be ambiguous.
 */
#include "core/cp437.h"

#include <gtest/gtest.h>
#include <set>

namespace ostrevel {
namespace {

TEST(Cp437, asciiPrintablesMapToThemselves) {
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte));
}

TEST(Cp437, oemGlyphsOfTheArt) {
    const std::pair<std::uint8_t, char32_t> table[] = {
        {0x00, U' '},      // byte 0 shows as a blank cell
        {0x01, U'\u263A'}, // ☺
        {0x1A, U'\u2192'}, // → (end-of-file byte keeps its glyph)
        {0x7F, U'\u2302'}, // ⌂
        {0x80, U'\u00C7'}, // Ç
        {0xB0, U'\u2591'}, // ░
        {0xB3, U'\u2502'}, // │
        {0xC9, U'\u2554'}, // ╔
        {0xCD, U'\u2550'}, // ═
        {0xCE, U'\u256C'}, // ╬
        {0xDB, U'\u2588'}, // █
        {0xDC, U'\u2584'}, // ▄
        {0xDD, U'\u258C'}, // ▌
        {0xDE, U'\u2590'}, // ▐
        {0xDF, U'\u2580'}, // ▀
        {0xE0, U'\u03B1'}, // α
        {0xFE, U'\u25A0'}, // ■
        {0xFF, U'\u00A0'}, // no-break space
    };
    for (const auto& [byte, glyph] : table)
        EXPECT_EQ(cp437ToUnicode(byte), glyph) << "byte " << int(byte);
}

TEST(Cp437, everyByteAboveBlankHasItsOwnGlyph) {
    std::set<char32_t> seen;
    // Starts at 1 because byte 0 maps to the same blank as 0x20. The counter is an int, since an
    // eight-bit one would wrap after 0xFF and the loop would not end.
    for (int byte = 0x01; byte <= 0xFF; ++byte)
        seen.insert(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437, everyGlyphBeyondAsciiLeadsBackToItsByte) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        // 0x7F is not skipped: its glyph is U+2302, outside ASCII, so it must lead back.
        if (byte >= 0x20 && byte < 0x7F)
            continue;
        const auto b = static_cast<std::uint8_t>(byte);
        // An empty optional compares unequal to a byte, so a missing entry fails here without
        // being dereferenced.
        EXPECT_EQ(cp437ByteOf(cp437ToUnicode(b)), b) << "byte " << byte;
    }
    // ASCII is its own byte; characters the code page lacks have none.
    for (const char32_t c : {U'A', U' ', U'\u2504', U'\u0100', U'\u65E5', U'\U0001F600'})
        EXPECT_FALSE(cp437ByteOf(c).has_value()) << static_cast<unsigned>(c);
}

} // namespace
} // namespace ostrevel
