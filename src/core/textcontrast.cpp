#include "textcontrast.h"

#include <algorithm>
#include <cmath>

namespace ostrevel {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Halving the lightness interval this often leaves it far narrower than one step of 8 bits.
constexpr int kSearchSteps = 24;

struct Hsl {
    double hue = 0;        // 0 to 6, in sixths of the colour wheel
    double saturation = 0; // 0 to 1
    double lightness = 0;  // 0 to 1
};

double channel(std::uint32_t color, int shift) {
    return static_cast<double>((color >> shift) & 0xFF) / 255.0;
}

// sRGB's transfer function undone: the channel's share of light.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Hsl toHsl(std::uint32_t color) {
    const double r = channel(color, 16);
    const double g = channel(color, 8);
    const double b = channel(color, 0);
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0)
        return hsl;
    hsl.saturation = chroma / (1 - std::abs(2 * hsl.lightness - 1));
    if (high == r)
        hsl.hue = std::fmod((g - b) / chroma + 6, 6);
    else if (high == g)
        hsl.hue = (b - r) / chroma + 2;
    else
        hsl.hue = (r - g) / chroma + 4;
    return hsl;
}

std::uint32_t toRgb(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    double r = 0;
    double g = 0;
    double b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    const double m = hsl.lightness - chroma / 2;
    const auto byte = [m](double c) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(c + m, 0.0, 1.0) * 255));
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

} // namespace

double relativeLuminance(std::uint32_t color) {
    return 0.2126 * linear(channel(color, 16)) + 0.7152 * linear(channel(color, 8)) +
           0.0722 * linear(channel(color, 0));
}

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<std::uint32_t> readableTextColor(std::uint32_t color, std::uint32_t background) {
    const auto readable = [background](std::uint32_t c) {
        return contrastRatio(c, background) >= kMinimumTextContrast;
    };
    if (readable(color))
        return color;
    // One of white and black always reaches the minimum: even on the background that is equally
    // far from both, each has a ratio of about 4.58.
    const bool lighten = contrastRatio(kWhite, background) >= contrastRatio(kBlack, background);
    if (color == kBlack && lighten)
        return std::nullopt;
    // The lightness turned over: the writer's dark ink on white paper reads as light ink on a
    // dark page, dark grey near white, and inks keep their order. Only where that moves away
    // from the background: a colour is never made darker on a dark page, nor lighter on a
    // light one.
    Hsl hsl = toHsl(color);
    hsl.lightness = lighten ? std::max(hsl.lightness, 1 - hsl.lightness)
                            : std::min(hsl.lightness, 1 - hsl.lightness);
    if (const std::uint32_t turned = toRgb(hsl); readable(turned))
        return turned;
    // Still too faint: further, just far enough. Lightness moves each channel the same way, so
    // readability changes once along the way: search for the point where it does.
    double near = hsl.lightness;
    double far = lighten ? 1.0 : 0.0;
    for (int step = 0; step < kSearchSteps; ++step) {
        const double middle = (near + far) / 2;
        hsl.lightness = middle;
        (readable(toRgb(hsl)) ? far : near) = middle;
    }
    hsl.lightness = far;
    return toRgb(hsl);
}

} // namespace ostrevel
