#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ostrevel {

// Bytes eight at a time: a word of them loaded from anywhere, and the bytes of it that match,
// marked by their high bits.
namespace scan {

using Word = std::uint64_t;
// Each byte 1, each byte only its high bit, each byte all but it: what the scans add and mask.
constexpr Word kOnes = 0x0101010101010101u;
constexpr Word kHighBits = 0x8080808080808080u;
constexpr Word kLowBits = ~kHighBits;

inline Word load(const char* at) {
    Word word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// A high bit in each byte of the word that is zero, and in no other byte.
constexpr Word zeroBytes(Word word) {
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

constexpr Word bytesEqual(Word word, char c) {
    return zeroBytes(word ^ (kOnes * static_cast<unsigned char>(c)));
}

// The index, within the word, of the first byte that marks has a high bit of.
constexpr std::size_t firstMarked(Word marks) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

} // namespace scan

} // namespace ostrevel
