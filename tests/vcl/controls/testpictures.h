#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>

namespace testsupport {

// Colours the tests paint with, chosen far apart so a pixel tells where it came from.
inline const QColor kBackground(10, 100, 200);
inline const QColor kHighlight(250, 250, 210);
inline const QColor kShadow(90, 90, 90);
inline const QColor kOlive(128, 128, 0);
inline const QColor kEnabledInk(0, 0, 255);
inline const QColor kDisabledInk(0, 160, 0);
inline const QColor kWhite(255, 255, 255);

// A palette with the test colours for the window background, highlight and shadow.
QPalette testPalette();

// A 32 x 16 button picture on olive: the left half a blue square from (2, 2) to (13, 13) with
// a white pixel at (4, 4), the right half the same in green.
QImage twoHalfGlyph();

// A picture whose every pixel tells its own place: red = x, green = y.
QImage positionPicture(int width, int height);

} // namespace testsupport
