#include "vcl/controls/controlstyle.h"

#include "core/fontsize.h"
#include "core/units.h"

#include <QFontMetrics>
#include <QPalette>
#include <QRawFont>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace vcl {

QFont toQFont(const TFont& font) {
    QFont result(font.Name);
    result.setPixelSize(ostrevel::pixelHeight(font.Size, ostrevel::kLayoutPixelsPerInch));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    return result;
}

QFont toQFontOfTextHeight(const TFont& font, int textHeight) {
    QFont result = toQFont(font);
    // The largest size whose line, ascent and descent together, fits the text height: a
    // substitute face keeps its descenders inside a line as high as the original face's. Sizes
    // are tried on the face the font resolves to, so only the chosen size opens a font of its
    // own; that one is then measured as the window will draw it.
    QRawFont face = QRawFont::fromFont(result);
    int pixels = textHeight;
    for (; pixels > 1 && face.isValid(); --pixels) {
        face.setPixelSize(pixels);
        if (qRound(face.ascent() + face.descent()) <= textHeight) {
            break;
        }
    }
    for (; pixels > 1; --pixels) {
        result.setPixelSize(pixels);
        if (QFontMetrics(result).height() <= textHeight) {
            break;
        }
    }
    result.setPixelSize(pixels);
    return result;
}

QColor ControlStyle::Color() const {
    return widget_.palette().color(QPalette::Window);
}

void ControlStyle::SetColor(const QColor& color) {
    color_ = color;
    Apply();
}

void ControlStyle::SetParentColor(bool parentColor) {
    if (parentColor) {
        color_.reset();
    } else if (!color_) {
        color_ = Color();
    }
    Apply();
}

TFont ControlStyle::Font() const {
    if (font_) {
        return *font_;
    }
    const QFont inherited = widget_.font();
    TFont result;
    result.Name = inherited.family();
    const double pixels =
        inherited.pixelSize() > 0
            ? inherited.pixelSize()
            : inherited.pointSizeF() * ostrevel::kLayoutPixelsPerInch / ostrevel::kPointsPerInch;
    result.Size = static_cast<int>(
        std::lround(pixels * ostrevel::kPointsPerInch / ostrevel::kLayoutPixelsPerInch));
    result.Color = widget_.palette().color(QPalette::WindowText);
    result.Bold = inherited.bold();
    result.Italic = inherited.italic();
    result.Underline = inherited.underline();
    return result;
}

void ControlStyle::SetFont(const TFont& font) {
    font_ = font;
    Apply();
}

void ControlStyle::SetParentFont(bool parentFont) {
    if (parentFont) {
        font_.reset();
    } else if (!font_) {
        font_ = Font();
    }
    Apply();
}

void ControlStyle::Apply() {
    // A palette built from nothing marks only the roles set here; the rest keep following the
    // parent.
    QPalette palette;
    if (color_) {
        palette.setColor(QPalette::Window, *color_);
    }
    if (font_) {
        palette.setColor(QPalette::WindowText, font_->Color);
    }
    widget_.setPalette(palette);
    widget_.setFont(font_ ? QtFont(*font_) : QFont());
}

QFont ControlStyle::QtFont(const TFont& font) const {
    // A font of the window font's face and size is the window font, sized by the window's text
    // height; any other keeps its character height.
    const QWidget* window = widget_.window();
    const int textHeight = window->property("TextHeight").toInt();
    const QVariant windowFont = window->property("Font");
    if (textHeight > 0 && windowFont.canConvert<TFont>()) {
        const TFont own = windowFont.value<TFont>();
        if (own.Name == font.Name && own.Size == font.Size) {
            return toQFontOfTextHeight(font, textHeight);
        }
    }
    return toQFont(font);
}

} // namespace vcl
