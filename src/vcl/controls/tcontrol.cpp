/*
 * Writes each colour or font setting through to the shared ControlStyle, then calls the matching
 * notification, so an override finds the new setting there.
 */
#include "vcl/controls/tcontrol.h"

namespace vcl {

void TControl::SetColor(const QColor& color) {
    style_.SetColor(color);
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    style_.SetParentColor(parentColor);
    ColorChanged();
}

void TControl::SetFont(const TFont& font) {
    style_.SetFont(font);
    FontChanged();
}

void TControl::SetParentFont(bool parentFont) {
    style_.SetParentFont(parentFont);
    FontChanged();
}

} // namespace vcl
