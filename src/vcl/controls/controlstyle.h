#pragma once

#include "vcl/controls/tfont.h"

#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

namespace vcl {

// The Qt font for a layout font: its size in points becomes a pixel height at the layout's
// 96 pixels per inch (8 points give 11 pixels), so Qt's device-independent pixels scale it.
QFont toQFont(const TFont& font);
// The Qt font for a layout font sized by its text height instead: the largest pixel size whose
// ascent plus descent is at most textHeight pixels.
QFont toQFontOfTextHeight(const TFont& font, int textHeight);

// A control's Color/ParentColor and Font/ParentFont pairs. They live in the widget's palette
// (Window for the colour, WindowText for the font's colour) and font, where only what the
// control sets itself is marked as set: Qt's inheritance from parent to child then does what
// the Parent flags mean, also for controls placed on this one. A font of the face and size of
// the window's own font is sized, like the window's, by the window's TextHeight.
class ControlStyle {
public:
    explicit ControlStyle(QWidget& widget) : widget_(widget) {}

    // The colour the control paints with: its own or, with ParentColor, its parent's.
    QColor Color() const;
    // Setting a colour clears ParentColor.
    void SetColor(const QColor& color);
    bool ParentColor() const { return !color_.has_value(); }
    void SetParentColor(bool parentColor);

    // The font the control draws with: its own or, with ParentFont, its parent's.
    TFont Font() const;
    // Setting a font clears ParentFont.
    void SetFont(const TFont& font);
    bool ParentFont() const { return !font_.has_value(); }
    void SetParentFont(bool parentFont);

    // Applies the colour and font again, after the window's text height changed.
    void Apply();

private:
    QFont QtFont(const TFont& font) const;

    QWidget& widget_;
    std::optional<QColor> color_;
    std::optional<TFont> font_;
};

} // namespace vcl
