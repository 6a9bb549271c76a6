/*
 * Filters the events of a widget and of the native window it currently lies in, and turns those
 * that can bring a new device pixel ratio into one signal.
 */
#include "vcl/richedit/frame/ratiowatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace vcl {

RatioWatch::RatioWatch(QWidget* widget) : QObject(widget), widget_(widget) {
    widget_->installEventFilter(this);
}

bool RatioWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
        if (watched == widget_)
            watchWindow();
        Q_EMIT mayHaveChanged();
        break;
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
    case QEvent::Expose:
        Q_EMIT mayHaveChanged();
        break;
    default:
        break;
    }
    return false;
}

void RatioWatch::watchWindow() {
    QWindow* window = widget_->window()->windowHandle();
    if (window == window_)
        return;
    // A destroyed window has already cleared the QPointer, so only a living one has its filter
    // taken off; left on, it would keep the old window's events raising the signal.
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

} // namespace vcl
