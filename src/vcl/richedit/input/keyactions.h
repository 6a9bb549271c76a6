#pragma once

#include "vcl/richedit/input/caretmoves.h"

#include <optional>

class QKeyEvent;

namespace vcl {

// What a key does in the viewer. The viewer is read-only: every other key goes on to the window.
struct KeyAction {
    enum class Kind { copy, selectAll, move, scrollLineUp, scrollLineDown };
    Kind kind = Kind::move;
    CaretMove move = CaretMove::left;
    bool extend = false; // Shift extends the selection
};

std::optional<KeyAction> keyActionFor(const QKeyEvent& event);

} // namespace vcl
