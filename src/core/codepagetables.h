#pragma once

#include <array>
#include <cstdint>

namespace ostrevel {

// What bytes 0x80 to 0xFF of a single-byte code page stand for; U+FFFD where nothing.
using UpperHalf = std::array<char16_t, 128>;

// The single-byte code pages that the C library has no converter for, from the code pages' own
// published tables; null for any other code page.
const UpperHalf* upperHalfTable(int codePage);

} // namespace ostrevel
