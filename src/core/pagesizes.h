#pragma once

#include <cstddef>

namespace ostrevel {

// The system's memory pages on x86-64: the small page, and the large one that the kernel backs
// a mapping with where it is asked to (transparent huge pages).
inline constexpr std::size_t kSmallPage = std::size_t{4} << 10;
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

} // namespace ostrevel
