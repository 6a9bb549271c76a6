#include "documentfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrevel {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Reads are done in pieces of this size at most.
constexpr std::size_t readPiece = std::size_t{1} << 24;

// Bytes asked for once the expected size has been read, to learn whether the file grew.
constexpr std::size_t probeSize = std::size_t{1} << 16;

// Reads one piece; false at the end of the file or at a read error, which ends the file too.
bool readPieceInto(int fd, char* into, std::size_t want, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        got = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n > 0;
    }
}

// Reads until the end of the file, following a file that is truncated or grows meanwhile.
void readToEnd(int fd, ByteBuffer& bytes, std::size_t expectedSize) {
    bytes.resize(expectedSize);
    std::size_t filled = 0;
    std::size_t got = 0;
    for (;;) {
        if (filled < bytes.size()) {
            const std::size_t want = std::min(bytes.size() - filled, readPiece);
            if (!readPieceInto(fd, bytes.data() + filled, want, got)) {
                break;
            }
            filled += got;
            continue;
        }
        char probe[probeSize];
        if (!readPieceInto(fd, probe, sizeof probe, got)) {
            break;
        }
        bytes.resize(filled + std::max(filled / 2, readPiece));
        std::copy(probe, probe + got, bytes.data() + filled);
        filled += got;
    }
    bytes.resize(filled);
}

} // namespace

FileContent readDocumentFile(const std::string& path) {
    FileContent content;
    // Non-blocking, so that opening a FIFO without a writer does not wait for one; anything but
    // a regular file is refused after the open.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        return content;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return content;
    }
    try {
        readToEnd(fd.get(), content.bytes, static_cast<std::size_t>(info.st_size));
        content.status = ReadStatus::ok;
    } catch (const std::bad_alloc&) {
        content.bytes = ByteBuffer();
        content.status = ReadStatus::outOfMemory;
    }
    return content;
}

} // namespace ostrevel
