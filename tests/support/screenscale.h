#pragma once

#include "core/units.h"

namespace testsupport {

// A length in twips on the offscreen platform's screen, which has the layout's pixels.
inline constexpr double kPixelsPerTwip =
    static_cast<double>(ostrevel::kLayoutPixelsPerInch) / ostrevel::kTwipsPerInch;

} // namespace testsupport
