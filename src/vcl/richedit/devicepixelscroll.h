#pragma once

class QWidget;

namespace vcl {

// Moving what a widget shows up or down by whole device pixels, where Qt's own scroll moves
// whole logical pixels only: a line 27 device pixels high at density 2 is 13.5 logical ones, and
// otherwise each step would repaint everything. Qt moves the nearest whole logical distance it
// can, the window's pixels move the rest, and the rows that come into view are repainted.
//
// Qt carries a repaint still to come along with its own part of the move only, so the move is
// made only when nothing waits to be drawn: a scroll first draws what is due, before the scroll
// changes what the widget shows.
class DevicePixelScroll {
public:
    // Draws and shows what is due in the widget's window where the window's pixels can be moved
    // so; the next scrollBy may then move them.
    void prepare(QWidget& widget);
    // Moves by `deviceDy`, once after each prepare; gives false where it cannot (another window
    // system, another Qt than the one built against, nothing prepared), and the caller repaints.
    bool scrollBy(QWidget& widget, int deviceDy);
    // A prepare that no scroll used lapses.
    void forget() { prepared_ = false; }

private:
    bool prepared_ = false;
};

} // namespace vcl
