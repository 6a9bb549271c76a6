#include "documentfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ostrevel {

namespace {

// One read asks for this much at most, so a file that grows meanwhile is followed.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

// Bytes asked for once the room made for the file's size is full, to learn whether it grew.
constexpr std::size_t kProbeSize = std::size_t{1} << 16;

} // namespace

std::optional<DocumentFile> DocumentFile::open(const std::string& path) {
    // Non-blocking, so that opening a FIFO without a writer does not wait for one; anything but
    // a regular file is refused right after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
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
        const ssize_t got = ::read(fd_, room.data(), std::min(room.size(), kReadPiece));
        if (got > 0)
            return static_cast<std::size_t>(got);
        if (got < 0 && errno == EINTR)
            continue;
        close(); // the end of the file, or a read error, which ends it too
    }
    return 0;
}

void DocumentFile::close() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::size_t readInto(PlainText& text, ByteSource& file, std::size_t most, std::size_t limit) {
    std::size_t got = 0;
    std::size_t size = text.bytes().size();
    while (!file.ended() && got < most && size < limit) {
        const std::size_t want = std::min({kReadPiece, most - got, limit - size});
        const std::span<char> room = text.room();
        std::size_t read = 0;
        if (!room.empty()) {
            read = file.read(room.first(std::min(room.size(), want)));
            text.appended(read);
        } else {
            std::array<char, kProbeSize> probe;
            read = file.read(std::span(probe).first(std::min(probe.size(), want)));
            text.append(std::string_view(probe.data(), read));
        }
        got += read;
        size += read;
    }
    return got;
}

} // namespace ostrevel
