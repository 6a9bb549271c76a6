#include "fontsize.h"

#include "units.h"

#include <cmath>

namespace ostrevel {

int pixelHeight(double points, double dpi) {
    // std::lround rounds halves away from zero, as the rule asks.
    return static_cast<int>(std::lround(points * dpi / kPointsPerInch));
}

} // namespace ostrevel
