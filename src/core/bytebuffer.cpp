#include "bytebuffer.h"

#include "pagesizes.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace ostrevel {

namespace {

// Large pages make reading a big file several times faster than 4 KiB pages; the mapping of a
// big buffer is rounded up to them so the tail gets one too. A small one keeps small pages: a
// large page is cleared whole when first touched, which costs a short file more than reading it.
std::size_t mappedSizeFor(std::size_t size) {
    const std::size_t page = size < kLargePage ? kSmallPage : kLargePage;
    return (size + page - 1) / page * page;
}

char* mapZeroed(std::size_t mapped) {
    void* memory =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    if (mapped >= kLargePage)
        ::madvise(memory, mapped, MADV_HUGEPAGE);
    return static_cast<char*>(memory);
}

} // namespace

ByteBuffer::ByteBuffer(std::size_t size) {
    resize(size);
}

ByteBuffer::ByteBuffer(std::string_view bytes) : ByteBuffer(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), data_);
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

ByteBuffer::~ByteBuffer() {
    release();
}

void ByteBuffer::resize(std::size_t size) {
    if (size == 0) {
        release();
        return;
    }
    const std::size_t mapped = mappedSizeFor(size);
    if (mapped < size)
        throw std::bad_alloc(); // the rounding overflowed
    if (mapped != mapped_) {
        char* memory = mapZeroed(mapped);
        std::copy_n(data_, std::min(size_, size), memory);
        release();
        data_ = memory;
        mapped_ = mapped;
    } else if (size < size_) {
        std::fill(data_ + size, data_ + size_, '\0');
    }
    size_ = size;
}

void ByteBuffer::release() noexcept {
    if (data_ != nullptr)
        ::munmap(data_, mapped_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

} // namespace ostrevel
