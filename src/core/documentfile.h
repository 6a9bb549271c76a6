#pragma once

#include "plaintext.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ostrevel {

// A document file open for reading: a regular file, read from front to back. A read error
// counts as the end of the file. Closed when destroyed. Move-only.
class DocumentFile {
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
    std::uint64_t sizeWhenOpened() const { return size_; }
    // Reads into room; the number of bytes read, 0 once the file has ended.
    std::size_t read(std::span<char> room);
    bool ended() const { return fd_ < 0; }

private:
    DocumentFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    void close() noexcept;

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Reads up to `most` more bytes of the file into a text that is arriving, never past `limit`
// bytes in all, and returns how many it read. The room made for the file's size is filled
// first; past it a small probe learns whether the file grew, before the text is made larger.
// Throws std::bad_alloc when a file that grew does not fit.
std::size_t readInto(PlainText& text, DocumentFile& file, std::size_t most,
                     std::size_t limit = SIZE_MAX);

enum class ReadStatus {
    ok,
    openFailed,  // missing, not readable, or not a regular file
    outOfMemory, // the file does not fit in memory
};

struct FileContent {
    ReadStatus status = ReadStatus::openFailed;
    PlainText text; // the whole file, finished
};

// Reads a regular file whole, by its path's exact bytes. A read error after opening ends the
// file; the file is closed before this returns.
FileContent readDocumentFile(const std::string& path);

} // namespace ostrevel
