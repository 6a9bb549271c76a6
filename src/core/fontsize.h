#pragma once

namespace ostrevel {

// The character height in pixels of a text size in points on a screen of the given density:
// points * dpi / 72, rounded to the nearest whole pixel, halves away from zero. 10 points at
// 96 dpi give 13 pixels, 15 points give 20.
int pixelHeight(double points, double dpi);

} // namespace ostrevel
