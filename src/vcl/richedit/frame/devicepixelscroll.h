#pragma once

namespace vcl {

class HeldBackground;
class ViewportDamage;

// Moves what the viewport shows by whole device pixels, where Qt's own scroll moves whole
// logical pixels only: a line 27 device pixels high at density 2 is 13.5 logical ones, and
// otherwise each step would repaint everything. Qt moves the nearest whole logical distance it
// can, the window's pixels move the rest, and what comes into view is repainted. What was due
// to be drawn and not drawn yet is asked for again where the move has taken it, so steps may
// come faster than frames.
//
// The rows of the viewport's pixels a move may have written are forgotten in `held`.
//
// Gives false where it cannot (a move of device pixels on another window system or another Qt
// than the one built against, a viewport not shown or painting, a move of a whole view or
// more, a viewport all due anyway), and the caller repaints it whole.
bool scrollDevicePixels(ViewportDamage& damage, HeldBackground& held, int deviceDx, int deviceDy);

} // namespace vcl
