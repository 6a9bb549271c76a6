#include "vcl/controls/tbutton.h"

#include <QKeyEvent>
#include <QShortcut>

namespace vcl {

TButton::TButton(QWidget* parent)
    : QPushButton(parent), cancelKey_(WindowKey(Qt::Key_Escape)),
      defaultKey_(WindowKey(Qt::Key_Return)), keypadDefaultKey_(WindowKey(Qt::Key_Enter)) {
    // Drawn as the default while focused, and Enter presses it then.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick_)
            onClick_(this);
    });
}

QShortcut* TButton::WindowKey(Qt::Key key) {
    auto* shortcut =
        new QShortcut(QKeySequence(key), this, this, &QAbstractButton::click, Qt::WindowShortcut);
    shortcut->setEnabled(false);
    return shortcut;
}

bool TButton::Cancel() const {
    return cancelKey_->isEnabled();
}

void TButton::SetCancel(bool cancel) {
    cancelKey_->setEnabled(cancel);
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    setDefault(isDefault);
    defaultKey_->setEnabled(isDefault);
    keypadDefaultKey_->setEnabled(isDefault);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier; only Shift, Ctrl and Alt stop it.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && held != Qt::NoModifier) {
        event->ignore();
        return;
    }
    // Alt+Space belongs to the window (its window menu), not to the button.
    if (event->key() == Qt::Key_Space && held.testFlag(Qt::AltModifier)) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vcl
