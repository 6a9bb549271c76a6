#pragma once

#include "vcl/controls/tfont.h"
#include "vcl/richedit/documentview.h"

#include <QPalette>

namespace vcl {

// The viewer's font before the form sets one: the OEM font's name, 10 points, white.
TFont defaultViewerFont();

// The default text format of a font on a background, its glyphs sized in device pixels for
// `dpi` (logical dots per inch times the device pixel ratio), so they stay crisp at any density.
ViewFormat makeViewFormat(const TFont& font, const QColor& background, const QPalette& palette,
                          double dpi);

} // namespace vcl
