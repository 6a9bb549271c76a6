#pragma once

namespace vcl {

// Makes the controls that draw themselves known to screen readers: a picture button by its
// Hint and its own Enabled flag, the status bar by its text, a label by its caption, a tooltip
// by its text, a form as a frame or a dialog. Safe to call any number of times; the application
// object calls it as it starts, before any control is made, so the controls themselves need not
// know of it.
void installControlAccessibility();

} // namespace vcl
