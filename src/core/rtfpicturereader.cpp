#include "rtfpicturereader.h"

#include "richtext.h"
#include "rtfscan.h"
#include "units.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace ostrevel {

namespace {

// A picture's data past this is not kept: the picture shows as its framed box, and a file of
// hundreds of megabytes of picture holds no more memory than this.
constexpr std::size_t kMostPictureBytes = std::size_t{64} << 20;
// \picscalex and \picscaley are percentages; none given is the whole size.
constexpr std::int32_t kWholeScale = 100;
// Twips a pixel has at 96 pixels an inch, the screen that a bitmap's pixels are counted for.
constexpr std::int64_t kTwipsPerPixel = kTwipsPerInch / 96;
// A metafile's \picw and \pich are hundredths of a millimetre, so many to an inch.
constexpr std::int64_t kHundredthsOfMillimetrePerInch = 2540;
// Hex digits are decoded this many bytes at a time.
constexpr std::size_t kDecodedChunk = 256;

// A side's size in twips: the goal scaled, else the data's own size.
int side(std::int64_t goal, std::int64_t scale, std::int64_t declared, std::int64_t headerPixels,
         PictureKind kind) {
    std::int64_t twips = goal;
    if (twips <= 0) {
        const bool metafile = kind == PictureKind::metafile || kind == PictureKind::emf ||
                              kind == PictureKind::macPict;
        if (headerPixels > 0)
            twips = headerPixels * kTwipsPerPixel;
        else if (metafile)
            twips = declared * kTwipsPerInch / kHundredthsOfMillimetrePerInch;
        else
            twips = declared * kTwipsPerPixel;
    }
    twips = twips * (scale > 0 ? scale : kWholeScale) / kWholeScale;
    return static_cast<int>(std::clamp<std::int64_t>(twips, 1, kWidestPageTwips));
}

} // namespace

void RtfPictureReader::start() {
    *this = RtfPictureReader{};
}

void RtfPictureReader::word(const RtfKeywordInfo& info,
                            const std::optional<std::int32_t>& parameter) {
    const std::int32_t value = std::max(parameter.value_or(0), 0);
    switch (info.keyword) {
    case RtfKeyword::pictureKind:
        picture_.kind = static_cast<PictureKind>(info.variant);
        break;
    case RtfKeyword::picw:
        width_ = value;
        break;
    case RtfKeyword::pich:
        height_ = value;
        break;
    case RtfKeyword::picwgoal:
        goalWidth_ = value;
        break;
    case RtfKeyword::pichgoal:
        goalHeight_ = value;
        break;
    case RtfKeyword::picscalex:
        scaleX_ = value;
        break;
    case RtfKeyword::picscaley:
        scaleY_ = value;
        break;
    case RtfKeyword::wbmbitspixel:
        picture_.bitsPerPixel = value;
        break;
    case RtfKeyword::wbmwidthbytes:
        picture_.bytesPerRow = value;
        break;
    default:
        break;
    }
}

void RtfPictureReader::keep(std::string_view bytes) {
    if (tooLarge_)
        return;
    if (picture_.data.size() + bytes.size() > kMostPictureBytes) {
        tooLarge_ = true;
        picture_.data = std::string();
        return;
    }
    picture_.data.append(bytes);
}

void RtfPictureReader::binary(std::string_view bytes) {
    keep(bytes);
}

void RtfPictureReader::hex(std::string_view text) {
    if (tooLarge_)
        return;
    char decoded[kDecodedChunk];
    std::size_t count = 0;
    for (const char c : text) {
        const int value = rtfHexValue(c);
        if (value < 0)
            continue;
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
            continue;
        }
        decoded[count++] = static_cast<char>(pendingNibble_ << 4 | value);
        pendingNibble_ = -1;
        if (count == sizeof decoded) {
            keep(std::string_view(decoded, count));
            count = 0;
        }
    }
    keep(std::string_view(decoded, count));
}

std::shared_ptr<Picture> RtfPictureReader::finish() {
    auto picture = std::make_shared<Picture>(std::move(picture_));
    const std::optional<PixelSize> header = headerPixelSize(picture->kind, picture->data);
    picture->pixelWidth = static_cast<int>(std::min<std::int64_t>(width_, kWidestPageTwips));
    picture->pixelHeight = static_cast<int>(std::min<std::int64_t>(height_, kWidestPageTwips));
    picture->widthTwips =
        side(goalWidth_, scaleX_, width_, header ? header->width : 0, picture->kind);
    picture->heightTwips =
        side(goalHeight_, scaleY_, height_, header ? header->height : 0, picture->kind);
    start();
    return picture;
}

} // namespace ostrevel
