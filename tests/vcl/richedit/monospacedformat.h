#pragma once

// The viewer's format with the fixed-pitch face the viewer tests measure against.
#include "vcl/richedit/documentview.h"

#include <QFont>

namespace richedittesting {

inline vcl::ViewFormat monospacedFormat(int pixelSize) {
    vcl::ViewFormat format;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    format.font = font;
    return format;
}

} // namespace richedittesting
