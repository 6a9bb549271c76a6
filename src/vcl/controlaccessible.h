#pragma once

namespace vcl {

// Makes the controls that draw themselves known to screen readers: a picture button by its
// Hint and its own Enabled flag, the status bar by its text, a label by its caption, a tooltip
// by its text. Safe to call any number of times; the controls call it when they are made.
void InstallControlAccessibility();

} // namespace vcl
