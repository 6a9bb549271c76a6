#include "vcl/controls/controlstyle.h"

#include "core/fontsize.h"
#include "core/units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPalette>
#include <QRawFont>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace vcl {

namespace {

// The families the system has by their names alone, each under its case-folded name: Qt names
// a family that more than one foundry makes with the foundry too ("Nimbus Sans Narrow [urw]").
// They do not change while the program runs.
const QHash<QString, QString>& installedFamilies() {
    static const QHash<QString, QString> families = [] {
        QHash<QString, QString> names;
        for (const QString& family : QFontDatabase::families()) {
            const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
            const QString name = foundry < 0 ? family : family.left(foundry);
            names.insert(name.toCaseFolded(), name);
        }
        return names;
    }();
    return families;
}

// The family that draws a face name: the name itself where the system has it, else the first
// of its substitutes (fontsubstitutes.h) that it has. Asked for by a name it lacks, Qt would
// first work out that face's fallbacks through fontconfig, for every font made of it, before it
// tried the substitutes.
QString installedFamily(const QString& name) {
    const QHash<QString, QString>& families = installedFamilies();
    if (families.contains(name.toCaseFolded()))
        return name;
    const QStringList substitutes = QFont::substitutes(name);
    for (const QString& substitute : substitutes)
        if (const auto found = families.constFind(substitute.toCaseFolded());
            found != families.constEnd())
            return *found;
    return name;
}

} // namespace

QFont toQFont(const TFont& font) {
    QFont result(installedFamily(font.Name));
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
        if (qRound(face.ascent() + face.descent()) <= textHeight)
            break;
    }
    for (; pixels > 1; --pixels) {
        result.setPixelSize(pixels);
        if (QFontMetrics(result).height() <= textHeight)
            break;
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
    if (parentColor)
        color_.reset();
    else if (!color_)
        color_ = Color();
    Apply();
}

TFont ControlStyle::Font() const {
    if (font_)
        return *font_;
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
    if (parentFont)
        font_.reset();
    else if (!font_)
        font_ = Font();
    Apply();
}

void ControlStyle::Apply() {
    // A palette built from nothing marks only the roles set here; the rest keep following the
    // parent.
    QPalette palette;
    if (color_)
        palette.setColor(QPalette::Window, *color_);
    if (font_)
        palette.setColor(QPalette::WindowText, font_->Color);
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
        if (installedFamily(own.Name) == installedFamily(font.Name) && own.Size == font.Size)
            return toQFontOfTextHeight(font, textHeight);
    }
    return toQFont(font);
}

} // namespace vcl
