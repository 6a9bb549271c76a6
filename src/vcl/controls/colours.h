#pragma once

#include <QColor>
#include <QStringView>
#include <optional>

namespace vcl {

// The colour that layout data names: clBlack, clWhite, clBlue, and the system colours clBtnFace,
// clWindowText and clInfoBk, which take the application palette's value when they are read.
// Any other name gives nothing.
std::optional<QColor> colorFromName(QStringView name);

} // namespace vcl
