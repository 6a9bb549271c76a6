#pragma once

#include <cstdint>
#include <optional>

namespace ostrevel {

// Colours here are 0xRRGGBB in sRGB.

// The least contrast ratio at which text stays readable (WCAG 2, level AA for body text).
constexpr double kMinimumTextContrast = 4.5;

// WCAG 2's relative luminance: 0 for black, 1 for white.
double relativeLuminance(std::uint32_t color);
// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black and white).
double contrastRatio(std::uint32_t a, std::uint32_t b);

// The colour to draw text of the given colour in on the background. A colour that reaches the
// minimum contrast is kept exactly; one that does not has its lightness turned over (1 - L in
// HSL, hue and saturation kept) where that makes it lighter on a dark background or darker on a
// light one, and is moved on from there, just far enough, while still below the minimum. Black
// that cannot be read is the white page's ordinary text colour, so it gives way to the viewer's
// own text colour: then the result is empty.
std::optional<std::uint32_t> readableTextColor(std::uint32_t color, std::uint32_t background);

} // namespace ostrevel
