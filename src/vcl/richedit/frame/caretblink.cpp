/*
 * A repeating timer flips the shown state and signals each flip, while a restart sets the caret
 * shown without that signal and begins a full half-period.
 */
#include "vcl/richedit/frame/caretblink.h"

#include <QApplication>

namespace vcl {

CaretBlink::CaretBlink(QObject* parent) : QObject(parent) {
    connect(
        &timer_, &QTimer::timeout, this,
        [this] {
            on_ = !on_;
            Q_EMIT toggled();
        });
}

void CaretBlink::restart(bool focused) {
    on_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && focused)
        timer_.start(flash / 2);
    else
        timer_.stop();
}

} // namespace vcl
