#pragma once

#include <cstddef>
#include <string_view>

namespace ostrevel {

// A document's bytes in memory of their own. A file of hundreds of megabytes is read into it, so
// it is mapped directly from the system in large pages rather than taken from the heap, which
// would fill it with zeros page by page first. Move-only.
class ByteBuffer {
public:
    ByteBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit ByteBuffer(std::size_t size);
    explicit ByteBuffer(std::string_view bytes);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer();

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_, size_}; }

    // Keeps the first bytes; new bytes are zero. Throws std::bad_alloc.
    void resize(std::size_t size);

private:
    void release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
};

} // namespace ostrevel
