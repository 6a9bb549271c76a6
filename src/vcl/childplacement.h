#pragma once

#include <QEvent>

namespace vcl {

// Whether an event on a child changes where or whether it shows, so that a container that lays
// its children out (the cool bar, the tool bar) must arrange them again.
inline bool changesChildPlacement(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        return true;
    default:
        return false;
    }
}

} // namespace vcl
