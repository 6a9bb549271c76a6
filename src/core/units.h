#pragma once

// The units the program's figures are given in.
namespace ostrevel {

// A point, the unit of text sizes, is 1/72 of an inch.
inline constexpr double kPointsPerInch = 72.0;

// Lengths in rich text are twips, as RTF gives them: twentieths of a point.
inline constexpr int kTwipsPerInch = 1440;

// Layout figures, text sizes included, are for a screen of 96 pixels per inch: the density the
// layout data was made for, and what Qt's device-independent pixels are.
inline constexpr int kLayoutPixelsPerInch = 96;

} // namespace ostrevel
