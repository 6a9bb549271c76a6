#include "picture.h"

#include <cstddef>

namespace ostrevel {

namespace {

// The most pixels a side a header may claim and be believed: past that it is corrupt.
constexpr int kMostHeaderPixels = 1 << 16;

std::uint32_t bigEndian(std::string_view data, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

std::uint32_t littleEndian(std::string_view data, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

std::optional<PixelSize> sized(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > kMostHeaderPixels || height > kMostHeaderPixels)
        return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PixelSize> pngSize(std::string_view data) {
    // The signature, then the IHDR chunk: its length, its type, width and height.
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (data.size() < 24 || !data.starts_with(kSignature) || data.substr(12, 4) != "IHDR")
        return std::nullopt;
    return sized(bigEndian(data, 16, 4), bigEndian(data, 20, 4));
}

std::optional<PixelSize> jpegSize(std::string_view data) {
    // Markers from the start of the image on, each with its length, to the first start of a
    // frame, which holds the height and width.
    if (data.size() < 4 || static_cast<unsigned char>(data[0]) != 0xFF ||
        static_cast<unsigned char>(data[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 9 <= data.size()) {
        if (static_cast<unsigned char>(data[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(data[at + 1]);
        if (marker == 0xFF) {
            ++at; // fill bytes
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return sized(bigEndian(data, at + 7, 2), bigEndian(data, at + 5, 2));
        at += 2 + bigEndian(data, at + 2, 2);
    }
    return std::nullopt;
}

std::optional<PixelSize> bitmapSize(std::string_view data) {
    // BITMAPINFOHEADER: its size, then width and height (below 0 where rows run top down); the
    // old BITMAPCOREHEADER of 12 bytes holds them in 16 bits.
    if (data.size() < 12)
        return std::nullopt;
    const std::uint32_t header = littleEndian(data, 0, 4);
    if (header == 12)
        return sized(littleEndian(data, 4, 2), littleEndian(data, 6, 2));
    if (header < 40 || data.size() < 12)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian(data, 4, 4));
    const auto height = static_cast<std::int32_t>(littleEndian(data, 8, 4));
    return sized(width, height < 0 ? -static_cast<std::int64_t>(height) : height);
}

} // namespace

std::optional<PixelSize> headerPixelSize(PictureKind kind, std::string_view data) {
    switch (kind) {
    case PictureKind::png:
        return pngSize(data);
    case PictureKind::jpeg:
        return jpegSize(data);
    case PictureKind::bitmap:
        return bitmapSize(data);
    default:
        return std::nullopt;
    }
}

} // namespace ostrevel
