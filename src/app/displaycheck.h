#pragma once

#include <optional>
#include <string>

// Whether the program can reach a display before Qt tries: Qt ends a program that reaches none
// with an abort (and a core file where cores are kept). The check looks only at what Qt would
// connect to without being told otherwise: the X server that DISPLAY names when it is on this
// machine, and the Wayland compositor that WAYLAND_DISPLAY (or its default) names. A platform
// named in QT_QPA_PLATFORM other than those two, or a display on another host, is left to Qt.
//
// Returns the one line that says which display could not be opened, or nothing when one can
// be (or the check does not apply).
std::optional<std::string> UnreachableDisplay();
