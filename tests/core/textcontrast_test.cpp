/*
 * Checks the choice of a readable text colour for a background: a colour is kept, replaced by a
 * lighter or darker one of the same hue, or given up for the viewer's own, which shows as an empty
 * optional. The luminance and ratio functions are checked first, as the later tests measure with
 * the ratio. A table fixes exact colours, and two loops check the order of dark greys and the
 * minimum ratio over a grid of colours.
 */
#include "core/textcontrast.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

namespace ostrevel {
namespace {

constexpr std::uint32_t kPage = 0x000000; // the viewer's black page

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white with black gives
// 1.05 / 0.05 = 21, whichever is passed first.
TEST(TextContrast, ratio_followsWcagFormula) {
    EXPECT_DOUBLE_EQ(contrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(0x336699, 0x336699), 1.0);
    EXPECT_NEAR(contrastRatio(0x767676, 0xFFFFFF), 4.54,
                0.01); // the usual "lightest grey on white"
    EXPECT_NEAR(relativeLuminance(0x808080), 0.2159, 0.0001);
}

// Hue in degrees, of a colour that has one.
double hueOf(std::uint32_t c) {
    const double r = (c >> 16 & 0xFF) / 255.0;
    const double g = (c >> 8 & 0xFF) / 255.0;
    const double b = (c & 0xFF) / 255.0;
    // atan2 gives -180 to 180, and adding 360 before the remainder brings the angle to 0 up to
    // 360: pure blue gives -120, then 240.
    return std::fmod(
        std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / std::numbers::pi + 360, 360);
}

struct ContrastCase {
    const char* name;
    std::uint32_t color;
    std::uint32_t background;
    std::optional<std::uint32_t> drawn; // unset: the viewer's own text colour
    // Blue 0x0000FF sits at half lightness, so turning it over changes nothing and it has to be
    // moved on to 0x5E5EFF. Navy 0x000080 goes from a quarter to three quarters, 0x7F7FFF, and
    // needs no more.
    bool raised = false;                // turning the lightness over was not enough
};

void PrintTo(const ContrastCase& c, std::ostream* os) {
    *os << c.name;
}

// Ratios before -> after.
const ContrastCase kContrastCases[] = {
    {"black_givesWayToViewerColour", 0x000000, kPage, std::nullopt},         // 1.0
    {"blackOnDarkHighlight_givesWay", 0x000000, 0x000080, std::nullopt},     // 1.31
    {"darkGreyBodyText_nearWhite", 0x212121, kPage, 0xDEDEDE},               // 1.30 -> 15.61
    {"darkGrey_turnedOver", 0x333333, kPage, 0xCCCCCC},                      // 1.66 -> 13.08
    {"navy_lightBlue", 0x000080, kPage, 0x7F7FFF},                           // 1.31 -> 6.38
    {"darkRed_lightRed", 0x800000, kPage, 0xFF7F7F},                         // 1.92 -> 8.59
    {"darkGreen_lightGreen", 0x006400, kPage, 0x9BFF9B},                     // 2.82 -> 17.17
    {"blue_raisedFromWhereItIs", 0x0000FF, kPage, 0x5E5EFF, true},           // 2.44 -> 4.52
    {"lightBlue_neverDarkened", 0x3232FF, kPage, 0x5E5EFF, true},            // 3.04 -> 4.52
    {"midGrey_kept", 0x808080, kPage, 0x808080},                             // 5.32
    {"yellow_kept", 0xFFFF00, kPage, 0xFFFF00},                              // 19.56
    {"white_kept", 0xFFFFFF, kPage, 0xFFFFFF},                               // 21
    {"navyOnYellowHighlight_kept", 0x000080, 0xFFFF00, 0x000080},            // 14.91
    {"yellowOnWhiteHighlight_darkened", 0xFFFF00, 0xFFFFFF, 0x7A7A00, true}, // 1.07 -> 4.55
    {"redOnMidGreyHighlight_darkened", 0xFF0000, 0x777777, 0x190000, true},  // 1.12 -> 4.50
};

class TextContrastTable : public testing::TestWithParam<ContrastCase> {};

TEST_P(TextContrastTable, drawnColour_readableWithHueKept) {
    const ContrastCase& c = GetParam();
    const std::optional<std::uint32_t> drawn = readableTextColor(c.color, c.background);
    // Stops the test here on a mismatch, as *c.drawn below may only be read when both sides hold a
    // colour.
    ASSERT_EQ(drawn.has_value(), c.drawn.has_value());
    if (!drawn)
        return;
    EXPECT_EQ(*drawn, *c.drawn) << std::hex << *drawn;
    const double ratio = contrastRatio(*drawn, c.background);
    EXPECT_GE(ratio, kMinimumTextContrast);
    if (*drawn == c.color)
        return;
    if (c.raised) {
        // Just far enough: 8 bits a channel leave a little over the minimum, never much.
        EXPECT_LT(ratio, kMinimumTextContrast + 0.1);
    }
    const bool grey =
        (c.color >> 16 & 0xFF) == (c.color & 0xFF) && (c.color >> 8 & 0xFF) == (c.color & 0xFF);
    // A grey has no hue to keep.
    EXPECT_TRUE(grey || std::abs(hueOf(*drawn) - hueOf(c.color)) <= 2.0)
        << hueOf(*drawn) << " against " << hueOf(c.color);
}

INSTANTIATE_TEST_SUITE_P(Colours, TextContrastTable, testing::ValuesIn(kContrastCases),
                         testing::PrintToStringParamName());

TEST(TextContrast, darkInksOnThePage_keepTheirOrderTurnedOver) {
    // The darker a grey was on white paper, the lighter it is drawn on the page.
    std::uint32_t lastDrawn = 0xFFFFFF;
    // Starts at 1 because plain black yields no colour, which would make value() throw. The seven
    // levels run from 0x01 to 0x5B.
    for (std::uint32_t level = 0x01; level < 0x60; level += 0x0F) {
        // The product copies the level into all three channels: 0x10 becomes 0x101010.
        const std::uint32_t drawn = readableTextColor(level * 0x010101, kPage).value();
        EXPECT_LT(drawn & 0xFF, lastDrawn & 0xFF) << std::hex << level;
        lastDrawn = drawn;
    }
}

TEST(TextContrast, everyColourOnThePage_readableAfterwards) {
    // A sweep over the colour cube, coarse enough to be quick, fine enough to meet every hue.
    for (std::uint32_t r = 0; r < 256; r += 17) {
        // Steps of 17 hit both 0 and 255, which makes 16 levels a channel and 4096 colours in all.
        for (std::uint32_t g = 0; g < 256; g += 17) {
            for (std::uint32_t b = 0; b < 256; b += 17) {
                const std::uint32_t color = r << 16 | g << 8 | b;
                // The u suffixes give the list one element type, which its deduction needs. Mid
                // grey leaves little room: in the table, red has to fall to 0x190000 to reach 4.50
                // on it.
                for (const std::uint32_t background : {kPage, 0xFFFFFFu, 0x777777u}) {
                    const std::optional<std::uint32_t> drawn = readableTextColor(color, background);
                    // An empty result stands for the viewer's own colour, so there is no ratio to
                    // measure.
                    if (drawn) {
                        EXPECT_GE(contrastRatio(*drawn, background), kMinimumTextContrast)
                            << std::hex << color << " on " << background;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace ostrevel
