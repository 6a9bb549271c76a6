#pragma once

#include "bytesource.h"
#include "plaintext.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ostrevel {

// A document file open for reading: a regular file, read from front to back. A read error
// counts as the end of the file. Closed when destroyed. Move-only.
class DocumentFile final : public ByteSource {
public:
    // Opens by the path's exact bytes; nothing when the file is missing, not readable, or not
    // a regular file (directory, FIFO, device, socket). Never waits for a writer.
    static std::optional<DocumentFile> open(const std::string& path);

    DocumentFile(DocumentFile&& other) noexcept;
    DocumentFile& operator=(DocumentFile&& other) noexcept;
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;
    ~DocumentFile();

    // The size the file had when it was opened; it may change while it is read.
    std::uint64_t expectedSize() const override { return size_; }
    std::size_t read(std::span<char> room) override;
    bool ended() const override { return fd_ < 0; }

private:
    DocumentFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    void close() noexcept;

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Reads up to `most` more bytes of a source into a text that is arriving, never past `limit`
// bytes in all, and returns how many it read. The room made for the expected size is filled
// first; past it a small probe learns whether the source grew, before the text is made larger.
// Throws std::bad_alloc when a file that grew does not fit.
std::size_t readInto(PlainText& text, ByteSource& source, std::size_t most,
                     std::size_t limit = SIZE_MAX);

} // namespace ostrevel
