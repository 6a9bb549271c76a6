// Scaling down by area adds light up: what each target pixel covers, parts of pixels in part, is
// averaged in linear light and encoded as sRGB again.
#include "areascale.h"

#include <QImage>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

struct ScaleCase {
    const char* name;
    QSize size;
    std::vector<QRgb> pixels; // row by row
    QSize target;
    std::vector<QRgb> scaled;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

QImage imageOf(QSize size, const std::vector<QRgb>& pixels) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, pixels[static_cast<std::size_t>(y * size.width() + x)]);
    return image;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
// 137 is the sRGB code of a quarter of white's light, 188 of half, 213 of two thirds; the codes'
// own means would be 64, 128 and 170.
const ScaleCase kCases[] = {
    {"one_colour_stays", QSize(7, 5), std::vector<QRgb>(35, qRgb(10, 200, 90)), QSize(3, 2),
     std::vector<QRgb>(6, qRgb(10, 200, 90))},
    {"a_quarter_of_the_light_in_a_row",
     QSize(4, 1),
     {kWhite, kBlack, kBlack, kBlack},
     QSize(1, 1),
     {qRgb(137, 137, 137)}},
    {"a_quarter_of_the_light_in_a_square",
     QSize(2, 2),
     {kBlack, kBlack, kBlack, kWhite},
     QSize(1, 1),
     {qRgb(137, 137, 137)}},
    // Each of the two covers one and a half pixels: a whole white one and half the black one.
    {"parts_of_pixels_in_part",
     QSize(3, 1),
     {kWhite, kBlack, kWhite},
     QSize(2, 1),
     {qRgb(213, 213, 213), qRgb(213, 213, 213)}},
    {"channels_apart",
     QSize(4, 1),
     {qRgb(255, 0, 0), kBlack, qRgb(0, 0, 255), kBlack},
     QSize(2, 1),
     {qRgb(188, 0, 0), qRgb(0, 0, 188)}},
    {"same_size_as_it_is",
     QSize(2, 1),
     {kWhite, qRgb(1, 2, 3)},
     QSize(2, 1),
     {kWhite, qRgb(1, 2, 3)}},
};

class AreaScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(AreaScale, addsLightUp) {
    const ScaleCase& c = GetParam();
    const QImage scaled = thumbnailer::scaledByArea(imageOf(c.size, c.pixels), c.target);
    EXPECT_EQ(scaled, imageOf(c.target, c.scaled));
}

INSTANTIATE_TEST_SUITE_P(Table, AreaScale, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

} // namespace
