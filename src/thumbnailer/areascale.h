#pragma once

#include <QImage>
#include <QSize>

namespace thumbnailer {

// The picture scaled down to `target` by area: each pixel the mean of the pixels it covers, in
// part where it covers part of one, as light adds up. The sRGB codes are decoded to linear light
// before they are averaged and encoded after, so that a thin white line or letter on black keeps
// its brightness instead of fading to a dim grey. `target` is no larger than the picture either
// way; the picture is RGB32 (GlyphAtlas::kFormat), and so is the result.
QImage scaledByArea(const QImage& picture, QSize target);

} // namespace thumbnailer
