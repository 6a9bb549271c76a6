/*
 * Turns Qt events into calls of the container's arrange function, through one event filter that
 * sits on the container and on each child widget added after construction. The filter returns
 * false on every path, so it only listens and the events still reach their receivers.
 */
#include "vcl/controls/childplacement.h"

#include <QChildEvent>
#include <QWidget>

namespace vcl {

namespace {

// The events on a child that change where or whether it shows.
bool changesPlacement(const QEvent& event) {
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

} // namespace

ChildPlacement::ChildPlacement(QWidget& container, std::function<void()> arrange, Names names)
    : container_(container), arrange_(std::move(arrange)), names_(names) {
    container_.installEventFilter(this);
}

bool ChildPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &container_) {
        if (changesPlacement(*event))
            arrange_();
        return false;
    }
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // A removed child may already be partly destroyed, so this flag, which QObject itself
        // keeps, is all that is asked of it.
        if (!child->isWidgetType())
            return false;
        if (event->type() == QEvent::ChildRemoved) {
            arrange_();
            return false;
        }
        child->installEventFilter(this);
        if (names_ == Names::Watched)
            connect(child, &QObject::objectNameChanged, this, [this] { arrange_(); });
    }
    return false;
}

} // namespace vcl
