/*
 * Hands out the string in successive chunks, advancing position_.
 */
#include "bytesource.h"

#include <algorithm>
#include <cstring>

namespace ostrevel {

std::size_t MemorySource::read(std::span<char> room) {
    // With 10 bytes, position_ 8 and room for 4, count is 2, so position_ never passes the end.
    const std::size_t count = std::min(room.size(), bytes_.size() - position_);
    if (count > 0) {
        std::memcpy(room.data(), bytes_.data() + position_, count);
        position_ += count;
    }
    return count;
}

} // namespace ostrevel
