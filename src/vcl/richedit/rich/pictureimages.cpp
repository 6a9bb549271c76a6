#include "vcl/richedit/rich/pictureimages.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// Decoded pictures kept at most, in pixels: a few screens' worth at four bytes a pixel.
constexpr qint64 kKeptPixels = qint64{32} << 20;
// A picture whose data says it is larger than this is not decoded: no screen shows it, and a
// corrupt header may say anything.
constexpr qint64 kMostSourcePixels = qint64{64} << 20;
// Qt's reader may take what the largest picture decoded needs, at four bytes a pixel.
constexpr int kAllocationLimitMegabytes = static_cast<int>(kMostSourcePixels * 4 >> 20);
// Pictures decode one or two at a time: the program has other work.
constexpr int kDecodingThreads = 2;
constexpr int kBitmapFileHeaderBytes = 14;
constexpr int kBitmapInfoHeaderBytes = 40;

std::uint32_t littleEndian(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// A Windows bitmap as a file: the file header that RTF leaves out, before its data.
QByteArray bitmapFile(const std::string& dib) {
    if (dib.size() < kBitmapInfoHeaderBytes)
        return {};
    const std::uint32_t header = littleEndian(dib, 0);
    if (header < kBitmapInfoHeaderBytes || header > dib.size())
        return {};
    const auto bits = static_cast<std::uint32_t>(static_cast<unsigned char>(dib[14]) |
                                                 static_cast<unsigned char>(dib[15]) << 8);
    const std::uint32_t compression = littleEndian(dib, 16);
    std::uint32_t colours = littleEndian(dib, 32);
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    const std::uint32_t masks = compression == 3 && header == kBitmapInfoHeaderBytes ? 12 : 0;
    const std::uint64_t offset = kBitmapFileHeaderBytes + header + masks + 4ull * colours;
    if (offset > kBitmapFileHeaderBytes + dib.size())
        return {};
    QByteArray file(kBitmapFileHeaderBytes, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const auto put = [&file](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(2, static_cast<std::uint32_t>(kBitmapFileHeaderBytes + dib.size()));
    put(10, static_cast<std::uint32_t>(offset));
    file.append(dib.data(), static_cast<qsizetype>(dib.size()));
    return file;
}

// A device bitmap: rows of pixels from the top, of one, 24 or 32 bits each.
QImage deviceBitmap(const ostrevel::Picture& picture) {
    const int width = picture.pixelWidth;
    const int height = picture.pixelHeight;
    const int bits = picture.bitsPerPixel;
    const qint64 row = picture.bytesPerRow > 0 ? picture.bytesPerRow : (width * bits + 15) / 16 * 2;
    if (width <= 0 || height <= 0 || qint64{width} * height > kMostSourcePixels ||
        row * 8 < qint64{width} * bits || row * height > static_cast<qint64>(picture.data.size()))
        return {};
    QImage::Format format = QImage::Format_Invalid;
    if (bits == 1)
        format = QImage::Format_Mono;
    else if (bits == 24)
        format = QImage::Format_BGR888;
    else if (bits == 32)
        format = QImage::Format_RGB32;
    if (format == QImage::Format_Invalid)
        return {};
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    if (bits == 1)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int copied = std::min<int>(static_cast<int>(row), static_cast<int>(image.bytesPerLine()));
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), picture.data.data() + row * y,
                    static_cast<std::size_t>(copied));
    return image;
}

} // namespace

PictureImages::PictureImages(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(kDecodingThreads);
}

PictureImages::~PictureImages() {
    pool_.clear();
    pool_.waitForDone();
}

bool PictureImages::decodable(const ostrevel::Picture& picture) {
    switch (picture.kind) {
    case ostrevel::PictureKind::png:
    case ostrevel::PictureKind::jpeg:
    case ostrevel::PictureKind::bitmap:
    case ostrevel::PictureKind::ddb:
        return !picture.data.empty();
    default:
        return false; // no maintained library of the system's draws metafiles for us
    }
}

QImage PictureImages::decode(const ostrevel::Picture& picture, QSize size) {
    if (!decodable(picture) || size.isEmpty())
        return {};
    QImage image;
    if (picture.kind == ostrevel::PictureKind::ddb) {
        image = deviceBitmap(picture);
    } else {
        QByteArray bytes =
            picture.kind == ostrevel::PictureKind::bitmap
                ? bitmapFile(picture.data)
                : QByteArray::fromRawData(picture.data.data(),
                                          static_cast<qsizetype>(picture.data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const char* format = picture.kind == ostrevel::PictureKind::png    ? "png"
                             : picture.kind == ostrevel::PictureKind::jpeg ? "jpeg"
                                                                           : "bmp";
        QImageReader reader(&buffer, format);
        reader.setAllocationLimit(kAllocationLimitMegabytes);
        const QSize source = reader.size();
        if (!source.isValid() || qint64{source.width()} * source.height() > kMostSourcePixels)
            return {};
        // Decoders that can (JPEG's) decode straight at the smaller size.
        if (size.width() < source.width() && size.height() < source.height())
            reader.setScaledSize(size);
        image = reader.read();
    }
    if (image.isNull())
        return {};
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::optional<QImage>
PictureImages::image(int id, const std::shared_ptr<const ostrevel::Picture>& picture, QSize size) {
    const Key key{id, {size.width(), size.height()}};
    if (const auto found = images_.find(key); found != images_.end())
        return found->second;
    if (!decodable(*picture))
        return QImage();
    if (!pending_.insert(key).second)
        return std::nullopt;
    pool_.start([this, key, picture, size] {
        QImage image = decode(*picture, size);
        QMetaObject::invokeMethod(
            this, [this, key, image = std::move(image)]() mutable { keep(key, std::move(image)); },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}

void PictureImages::keep(const Key& key, QImage image) {
    pending_.erase(key);
    const qint64 pixels = qint64{image.width()} * image.height();
    while (!order_.empty() && keptPixels_ + pixels > kKeptPixels) {
        const auto oldest = images_.find(order_.front());
        keptPixels_ -= qint64{oldest->second.width()} * oldest->second.height();
        images_.erase(oldest);
        order_.pop_front();
    }
    // A picture that cannot be decoded is kept as a null image, so it is not tried again.
    images_.emplace(key, std::move(image));
    order_.push_back(key);
    keptPixels_ += pixels;
    Q_EMIT decoded();
}

} // namespace vcl
