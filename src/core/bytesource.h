#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace ostrevel {

// Where a document's bytes come from, front to back: an open file, or bytes already in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The size the source expected to give when it was opened; it may give more or less.
    virtual std::uint64_t expectedSize() const = 0;
    // Reads into room; the number of bytes read, 0 once the source has ended.
    virtual std::size_t read(std::span<char> room) = 0;
    virtual bool ended() const = 0;
};

// Bytes in memory, given out as a file would give them.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t expectedSize() const override { return bytes_.size(); }
    std::size_t read(std::span<char> room) override;
    bool ended() const override { return position_ == bytes_.size(); }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

} // namespace ostrevel
