#include "documentfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ostrevel {

namespace {

// One read asks for this much at most, so a file that grows meanwhile is followed.
constexpr std::size_t readPiece = std::size_t{1} << 24;

// Bytes asked for once the expected size has been read, to learn whether the file grew.
constexpr std::size_t probeSize = std::size_t{1} << 16;

} // namespace

std::optional<DocumentFile> DocumentFile::open(const std::string& path) {
    // Non-blocking, so that opening a FIFO without a writer does not wait for one; anything but
    // a regular file is refused right after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return DocumentFile(fd, static_cast<std::uint64_t>(info.st_size));
}

DocumentFile::DocumentFile(DocumentFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

DocumentFile& DocumentFile::operator=(DocumentFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

DocumentFile::~DocumentFile() {
    close();
}

std::size_t DocumentFile::read(std::span<char> room) {
    while (fd_ >= 0 && !room.empty()) {
        const ssize_t got = ::read(fd_, room.data(), std::min(room.size(), readPiece));
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        close(); // the end of the file, or a read error, which ends it too
    }
    return 0;
}

void DocumentFile::close() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
}

FileContent readDocumentFile(const std::string& path) {
    FileContent content;
    std::optional<DocumentFile> file = DocumentFile::open(path);
    if (!file) {
        return content;
    }
    try {
        ByteBuffer& bytes = content.bytes;
        bytes.resize(static_cast<std::size_t>(file->sizeWhenOpened()));
        std::size_t filled = 0;
        while (!file->ended()) {
            if (filled < bytes.size()) {
                filled += file->read({bytes.data() + filled, bytes.size() - filled});
                continue;
            }
            // The file is longer than it was when opened.
            char probe[probeSize];
            const std::size_t got = file->read(probe);
            if (got > 0) {
                bytes.resize(filled + std::max(filled / 2, probeSize));
                std::copy(probe, probe + got, bytes.data() + filled);
                filled += got;
            }
        }
        bytes.resize(filled);
        content.status = ReadStatus::ok;
    } catch (const std::bad_alloc&) {
        content.bytes = ByteBuffer();
        content.status = ReadStatus::outOfMemory;
    }
    return content;
}

} // namespace ostrevel
