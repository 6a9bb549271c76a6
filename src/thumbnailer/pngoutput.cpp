#include "pngoutput.h"

#include <QFile>
#include <QImageWriter>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace thumbnailer {

namespace {

// A file made under a name of its own, removed again unless it is renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Closes the file; false when what was written did not reach it.
    bool close() {
        const int open = fd_;
        fd_ = -1;
        return ::close(open) == 0;
    }
    bool renameTo(const std::string& path) {
        renamed_ = ::rename(path_.c_str(), path.c_str()) == 0;
        return renamed_;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

std::string systemError() {
    return std::strerror(errno);
}

// zlib's level 2 of 9, which Qt's PNG writer takes from this quality: a thumbnail is read once
// by the file manager, which keeps a copy of its own, so speed counts over size. At thumbnail
// sizes it writes in half the time of Qt's default, and the files come out no larger.
constexpr int kPngQuality = 75;

} // namespace

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writePng(const QImage& picture, const std::string& path, std::string& error) {
    // A short name of its own, hidden, so that a long output name never makes it too long.
    TemporaryFile temporary(folderOf(path) + "/.ostrevel-thumbnail-XXXXXX");
    if (!temporary.made()) {
        error = systemError();
        return false;
    }
    {
        QFile file;
        if (!file.open(temporary.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            error = file.errorString().toStdString();
            return false;
        }
        QImageWriter writer(&file, "png");
        writer.setQuality(kPngQuality);
        // Art white on black is all greys: written as such, a third of the bytes are compressed.
        if (!writer.write(picture.allGray() ? picture.convertToFormat(QImage::Format_Grayscale8)
                                            : picture)) {
            error = writer.errorString().toStdString();
            return false;
        }
        if (!file.flush()) {
            error = file.errorString().toStdString();
            return false;
        }
    }
    if (!temporary.close() || !temporary.renameTo(path)) {
        error = systemError();
        return false;
    }
    return true;
}

} // namespace thumbnailer
