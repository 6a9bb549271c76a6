#include "areascale.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace thumbnailer {

namespace {

double toLinear(double code) {
    return code <= 0.04045 ? code / 12.92 : std::pow((code + 0.055) / 1.055, 2.4);
}

// The linear light of each sRGB code.
const std::array<float, 256>& decoding() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (std::size_t code = 0; code < values.size(); ++code)
            values[code] = static_cast<float>(toLinear(static_cast<double>(code) / 255));
        return values;
    }();
    return table;
}

// Steps of linear light a value is encoded from: finer than the codes even near black, where
// they lie closest (codes 0 and 1 are 5 steps apart).
constexpr int kLinearSteps = 1 << 14;

// The nearest sRGB code of each step of linear light, found from the light halfway between each
// code and the next.
const std::array<std::uint8_t, kLinearSteps + 1>& encoding() {
    static const std::array<std::uint8_t, kLinearSteps + 1> table = [] {
        std::array<std::uint8_t, kLinearSteps + 1> codes{};
        int code = 0;
        for (std::size_t step = 0; step < codes.size(); ++step) {
            const double linear = static_cast<double>(step) / kLinearSteps;
            while (code < 255 && toLinear((code + 0.5) / 255) <= linear)
                ++code;
            codes[step] = static_cast<std::uint8_t>(code);
        }
        return codes;
    }();
    return table;
}

// Where a source pixel goes along a line scaled down: into one target pixel, or where it
// straddles the border of two (a target pixel spans one source pixel or more), part into each.
// The parts are of the target pixel's span, so that each target pixel's parts add up to 1.
struct Spread {
    int target;
    float into;
    float next; // into target + 1
};

std::vector<Spread> spreadOf(int from, int to) {
    std::vector<Spread> spread(static_cast<std::size_t>(from));
    const double span = static_cast<double>(from) / to;
    for (int source = 0; source < from; ++source) {
        const int target = std::min(static_cast<int>(source / span), to - 1);
        const double border = (target + 1) * span;
        const double before = target + 1 < to ? std::min(1.0, border - source) : 1.0;
        spread[static_cast<std::size_t>(source)] = {target, static_cast<float>(before / span),
                                                    static_cast<float>((1 - before) / span)};
    }
    return spread;
}

// The picture's rows spread across and down into the target's, in linear light, `kChannels` a
// pixel: three, or one where the picture is all greys, as white art on black is.
template <std::size_t kChannels>
std::vector<float> spreadLight(const QImage& picture, QSize target) {
    const std::array<float, 256>& linear = decoding();
    const std::vector<Spread> across = spreadOf(picture.width(), target.width());
    const std::vector<Spread> down = spreadOf(picture.height(), target.height());
    const std::size_t rowSize = static_cast<std::size_t>(target.width()) * kChannels;
    // A pixel more than the row, which the last pixel's empty part beyond it goes into.
    std::vector<float> row(rowSize + kChannels);
    std::vector<float> rows(static_cast<std::size_t>(target.height()) * rowSize);
    for (int y = 0; y < picture.height(); ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (std::size_t x = 0; x < across.size(); ++x) {
            const Spread& spread = across[x];
            std::array<float, kChannels> light;
            if constexpr (kChannels == 1) {
                light = {linear[static_cast<std::size_t>(qRed(line[x]))]};
            } else {
                light = {linear[static_cast<std::size_t>(qRed(line[x]))],
                         linear[static_cast<std::size_t>(qGreen(line[x]))],
                         linear[static_cast<std::size_t>(qBlue(line[x]))]};
            }
            float* into = row.data() + static_cast<std::size_t>(spread.target) * kChannels;
            for (std::size_t c = 0; c < kChannels; ++c) {
                into[c] += spread.into * light[c];
                into[kChannels + c] += spread.next * light[c];
            }
        }
        const Spread& spread = down[static_cast<std::size_t>(y)];
        float* into = rows.data() + static_cast<std::size_t>(spread.target) * rowSize;
        float* next = spread.next > 0 ? into + rowSize : nullptr;
        for (std::size_t i = 0; i < rowSize; ++i) {
            into[i] += spread.into * row[i];
            if (next)
                next[i] += spread.next * row[i];
        }
    }
    return rows;
}

} // namespace

QImage scaledByArea(const QImage& picture, QSize target) {
    const std::array<std::uint8_t, kLinearSteps + 1>& codes = encoding();
    const auto encoded = [&codes](float light) {
        const auto step = static_cast<int>(light * kLinearSteps + 0.5f);
        return codes[static_cast<std::size_t>(std::min(step, kLinearSteps))];
    };
    QImage scaled(target, picture.format());
    const auto width = static_cast<std::size_t>(target.width());
    if (picture.allGray()) {
        const std::vector<float> rows = spreadLight<1>(picture, target);
        for (int y = 0; y < target.height(); ++y) {
            const float* light = rows.data() + static_cast<std::size_t>(y) * width;
            auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
            for (std::size_t x = 0; x < width; ++x) {
                const int grey = encoded(light[x]);
                line[x] = qRgb(grey, grey, grey);
            }
        }
    } else {
        const std::vector<float> rows = spreadLight<3>(picture, target);
        for (int y = 0; y < target.height(); ++y) {
            const float* light = rows.data() + static_cast<std::size_t>(y) * width * 3;
            auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
            for (std::size_t x = 0; x < width; ++x)
                line[x] = qRgb(encoded(light[3 * x]), encoded(light[3 * x + 1]),
                               encoded(light[3 * x + 2]));
        }
    }
    return scaled;
}

} // namespace thumbnailer
