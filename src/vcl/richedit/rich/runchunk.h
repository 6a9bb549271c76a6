#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace vcl {

// A growing array of plain values in one block of memory that grows by realloc: the C library
// remaps a large block to its new size rather than copying it, so an array of a hundred
// megabytes grows in place of being copied.
template <typename T> class RunChunk {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Throws std::bad_alloc.
    explicit RunChunk(std::size_t capacity) { grow(capacity); }

    std::size_t size() const { return size_; }
    std::size_t room() const { return capacity_ - size_; }
    std::size_t capacity() const { return capacity_; }
    const T* data() const { return data_.get(); }
    T& back() { return data_.get()[size_ - 1]; }

    // Appends within the room there is.
    void append(std::span<const T> values) {
        std::uninitialized_copy(values.begin(), values.end(), data_.get() + size_);
        size_ += values.size();
    }
    // Makes room for `capacity` values in all, keeping those there are; throws std::bad_alloc,
    // with nothing changed.
    void grow(std::size_t capacity) {
        if (capacity <= capacity_)
            return;
        void* grown = std::realloc(data_.get(), capacity * sizeof(T));
        if (grown == nullptr)
            throw std::bad_alloc();
        static_cast<void>(data_.release());
        data_.reset(static_cast<T*>(grown));
        capacity_ = capacity;
    }

private:
    struct Free {
        void operator()(T* values) const { std::free(values); }
    };

    std::unique_ptr<T, Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vcl
