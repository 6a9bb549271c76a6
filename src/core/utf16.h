#pragma once

namespace ostrevel::utf16 {

// A character past U+FFFF takes two UTF-16 units: a high surrogate, then a low one.
inline constexpr char32_t kFirstHighSurrogate = 0xD800;
inline constexpr char32_t kFirstLowSurrogate = 0xDC00;
inline constexpr char32_t kLastLowSurrogate = 0xDFFF;
inline constexpr char32_t kFirstSupplementary = 0x10000;

constexpr bool isHighSurrogate(char32_t c) {
    return c >= kFirstHighSurrogate && c < kFirstLowSurrogate;
}
constexpr bool isLowSurrogate(char32_t c) {
    return c >= kFirstLowSurrogate && c <= kLastLowSurrogate;
}
constexpr bool isSurrogate(char32_t c) {
    return c >= kFirstHighSurrogate && c <= kLastLowSurrogate;
}

// The character that a high and a low surrogate stand for together.
constexpr char32_t joinSurrogates(char32_t high, char32_t low) {
    return kFirstSupplementary + ((high - kFirstHighSurrogate) << 10) + (low - kFirstLowSurrogate);
}

} // namespace ostrevel::utf16
