#include "core/fontsize.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace ostrevel {
namespace {

struct SizeCase {
    double points;
    double dpi;
    int pixels;
};

// A case prints as its size and density, in test names and failure messages alike.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << (c.points < 0 ? "minus" : "") << std::abs(c.points) << "ptAt" << c.dpi << "dpi";
}

class PixelHeight : public testing::TestWithParam<SizeCase> {};

TEST_P(PixelHeight, roundsToNearestHalvesAwayFromZero) {
    const SizeCase c = GetParam();
    EXPECT_EQ(pixelHeight(c.points, c.dpi), c.pixels) << c.points << " pt at " << c.dpi << " dpi";
}

INSTANTIATE_TEST_SUITE_P(TextSizes, PixelHeight,
                         testing::Values(SizeCase{10, 96, 13},   // 13.33
                                         SizeCase{15, 96, 20},   // 20
                                         SizeCase{10, 120, 17},  // 16.67
                                         SizeCase{15, 120, 25},  // 25
                                         SizeCase{10, 144, 20},  // 20
                                         SizeCase{15, 144, 30},  // 30
                                         SizeCase{10, 192, 27},  // 26.67, device pixels at ratio 2
                                         SizeCase{9, 100, 13},   // 12.5: the half goes up
                                         SizeCase{-9, 100, -13}, // -12.5: away from zero
                                         SizeCase{0, 96, 0}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace ostrevel
