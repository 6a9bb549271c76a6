/*
 * Turns a key press into the viewer's action, testing the copy and select-all shortcuts before the
 * modifier filter and the caret keys; an empty result means the key is not handled here.
 */
#include "vcl/richedit/input/keyactions.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace vcl {

std::optional<KeyAction> keyActionFor(const QKeyEvent& event) {
    using Kind = KeyAction::Kind;
    // Number-pad keys carry this flag, and the filter below would otherwise reject them.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool control = mods & Qt::ControlModifier;
    if (event.matches(QKeySequence::Copy) || (control && !shift && event.key() == Qt::Key_Insert))
        return KeyAction{Kind::copy};
    if (event.matches(QKeySequence::SelectAll))
        return KeyAction{Kind::selectAll};
    // Alt or Meta leaves the key unhandled: Alt+Left gives no move.
    if (mods & ~(Qt::ShiftModifier | Qt::ControlModifier))
        return std::nullopt;
    auto move = [shift](CaretMove how) {
        return KeyAction{Kind::move, how, shift};
    };
    switch (event.key()) {
    case Qt::Key_Left:
        return move(control ? CaretMove::wordLeft : CaretMove::left);
    case Qt::Key_Right:
        return move(control ? CaretMove::wordRight : CaretMove::right);
    case Qt::Key_Up:
        // With Control, Shift has no effect: Ctrl+Shift+Up scrolls just as Ctrl+Up does.
        return control ? KeyAction{Kind::scrollLineUp} : move(CaretMove::up);
    case Qt::Key_Down:
        return control ? KeyAction{Kind::scrollLineDown} : move(CaretMove::down);
    case Qt::Key_PageUp:
        // Control makes no difference to the page keys.
        return move(CaretMove::pageUp);
    case Qt::Key_PageDown:
        return move(CaretMove::pageDown);
    case Qt::Key_Home:
        return move(control ? CaretMove::documentStart : CaretMove::home);
    case Qt::Key_End:
        return move(control ? CaretMove::documentEnd : CaretMove::end);
    default:
        return std::nullopt;
    }
}

} // namespace vcl
