#pragma once

#include <optional>
#include <string>
#include <vector>

namespace thumbnailer {

// What the file manager asks for: a picture of INPUT whose longer side is at most SIZE pixels,
// written as a PNG to OUTPUT.
struct ThumbnailRequest {
    int size = 0;
    std::string input;
    std::string output;

    bool operator==(const ThumbnailRequest&) const = default;
};

// Reads exactly `-s SIZE INPUT OUTPUT`, as a thumbnailer entry's Exec line gives it. INPUT and
// OUTPUT are taken as they are, whatever they begin with, so a file named like an option is
// still a file. Nothing when the arguments are anything else.
std::optional<ThumbnailRequest> parseCommandLine(const std::vector<std::string>& arguments);

} // namespace thumbnailer
