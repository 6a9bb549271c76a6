#pragma once

// The NFO files the whole-program benchmarks read.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// Release-note lines of blocks or letters, of 0 to `width` - 1 cells; in code page 437, or the
// same in UTF-8, where a block is three bytes. Files of any size begin alike.
inline std::string makeFile(const std::filesystem::path& dir, const std::string& name,
                            std::size_t size, bool utf8 = false, unsigned width = 80) {
    const std::filesystem::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    std::string line;
    std::size_t written = 0;
    for (unsigned n = 0; written < size; ++n) {
        line.clear();
        for (unsigned i = 0; i < n % width; ++i)
            if (n % 5 != 0)
                line += static_cast<char>('a' + n % 26);
            else
                line += utf8 ? "\xE2\x96\x88" : "\xDB";
        line += "\r\n";
        const std::size_t take = std::min(line.size(), size - written);
        out.write(line.data(), static_cast<std::streamsize>(take));
        written += take;
    }
    return path.string();
}

} // namespace bench
