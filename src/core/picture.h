#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrevel {

// What a picture's data is, as RTF names it.
enum class PictureKind : std::uint8_t {
    unknown,
    png,      // \pngblip
    jpeg,     // \jpegblip
    bitmap,   // \dibitmap: a Windows bitmap without its file header
    ddb,      // \wbitmap: a device's bitmap, bare rows of pixels
    metafile, // \wmetafile: Windows metafile
    emf,      // \emfblip: enhanced metafile
    macPict,  // \macpict: QuickDraw picture
};

// A picture of the text, one character of it, and its data as the file holds it: decoded only
// when it is drawn.
struct Picture {
    PictureKind kind = PictureKind::unknown;
    // The size it is drawn at, twips, always at least one: what \picwgoal, \pichgoal and the
    // scales say, else the data's own size.
    int widthTwips = 0;
    int heightTwips = 0;
    // A device bitmap's form, which its data cannot tell.
    int pixelWidth = 0;
    int pixelHeight = 0;
    int bitsPerPixel = 0;
    int bytesPerRow = 0;
    // Empty where the data was cut short of nothing or too large to keep: then the picture is a
    // framed box.
    std::string data;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG, JPEG or bitmap's header gives, read without decoding it; nothing for
// other kinds or data too short or malformed to tell.
std::optional<PixelSize> headerPixelSize(PictureKind kind, std::string_view data);

} // namespace ostrevel
