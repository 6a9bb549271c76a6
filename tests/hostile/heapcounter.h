#pragma once

#include <cstddef>

namespace hostile {

// The test binary's operator new and delete count the bytes held on the heap, so a test can
// see the most that a call held at once.
class HeapPeak {
public:
    HeapPeak();
    // The most bytes held at once since construction, over what was held then.
    std::size_t bytes() const;

private:
    std::size_t baseline_;
};

} // namespace hostile
