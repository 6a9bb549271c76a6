#pragma once

#include <QImage>
#include <string>

namespace thumbnailer {

// The folder a path names its file in: "." for a bare name.
std::string folderOf(const std::string& path);

// Writes the picture as a PNG to `path`: first under a temporary name in the same folder, then
// renamed over the path, so that the file manager never reads part of a picture and a failure
// leaves nothing behind. The file is the user's alone (mode 0600), as a thumbnail shows what a
// file holds. On failure, false and what went wrong in `error`.
bool writePng(const QImage& picture, const std::string& path, std::string& error);

} // namespace thumbnailer
