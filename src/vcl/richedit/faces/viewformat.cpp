#include "vcl/richedit/faces/viewformat.h"

#include "core/fontsize.h"

#include <QFontDatabase>
#include <algorithm>

namespace vcl {

namespace {

// A monospaced family that has every glyph of code page 437.
const QString kFallbackFamily = QStringLiteral("DejaVu Sans Mono");

// The family that draws a font name: the name itself where the system has it, else a
// monospaced family that covers every code page 437 glyph, else the system's fixed font.
QString resolveFamily(const QString& name) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive))
        return name;
    if (families.contains(kFallbackFamily, Qt::CaseInsensitive))
        return kFallbackFamily;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

TFont defaultViewerFont() {
    TFont font;
    font.Name = QStringLiteral("Terminal");
    font.Size = 10;
    font.Color = Qt::white;
    return font;
}

ViewFormat makeViewFormat(const TFont& font, const QColor& background, const QPalette& palette,
                          double dpi) {
    ViewFormat format;
    format.dpi = dpi;
    QFont qfont(resolveFamily(font.Name));
    qfont.setStyleHint(QFont::TypeWriter);
    qfont.setPixelSize(std::max(1, ostrevel::pixelHeight(font.Size, dpi)));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    format.font = qfont;
    format.text = font.Color;
    format.background = background;
    format.highlight = palette.color(QPalette::Active, QPalette::Highlight);
    format.highlightedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    return format;
}

} // namespace vcl
