#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The middle of several runs' figures: one run slowed by the machine's other work moves it little.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace bench
