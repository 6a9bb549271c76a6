#pragma once

class QWidget;

namespace vcl {

// Moves what a widget shows by whole device pixels, where Qt's own scroll moves whole logical
// pixels only: a line 27 device pixels high at density 2 is 13.5 logical ones, and otherwise
// each step would repaint everything. Qt moves the nearest whole logical distance it can, the
// window's pixels move the rest, and what comes into view is repainted.
//
// Qt carries a repaint still to come along with its own part of the move only, so what is due
// is drawn first, where the widget still shows it: the widget must paint the place its pixels
// show until the move is made, not the one it moves to.
//
// Gives false where it cannot (another window system, another Qt than the one built against, a
// widget not shown or painting, a move of a whole view or more), and the caller repaints.
bool scrollDevicePixels(QWidget& widget, int deviceDx, int deviceDy);

} // namespace vcl
