#include "fontsize.h"

#include <cmath>

namespace ostrevel {

namespace {
// A point is 1/72 of an inch.
constexpr double pointsPerInch = 72.0;
} // namespace

int pixelHeight(double points, double dpi) {
    // std::lround rounds halves away from zero, as the rule asks.
    return static_cast<int>(std::lround(points * dpi / pointsPerInch));
}

} // namespace ostrevel
