#include "vcl/controls/tpopupmenu.h"

#include "vcl/controls/tmenuitem.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QMouseEvent>

namespace vcl {

TPopupMenu::TPopupMenu(QObject* parent) : QObject(parent) {}

QList<TMenuItem*> TPopupMenu::Items() const {
    return findChildren<TMenuItem*>(Qt::FindDirectChildrenOnly);
}

void TPopupMenu::AttachTo(QWidget* control) {
    // A scroll area's mouse events arrive at its viewport; watching only that keeps a release
    // that the viewport passes on to the scroll area from opening the menu twice.
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(control);
    (scrollArea ? scrollArea->viewport() : control)->installEventFilter(this);
}

bool TPopupMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || !autoPopup_)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint position = mouse->position().toPoint();
    // A disabled window takes no mouse input; its controls open no menu.
    if (mouse->button() == Qt::RightButton && widget->isEnabled() &&
        widget->rect().contains(position))
        Popup(widget, widget->mapToGlobal(position));
    return false;
}

void TPopupMenu::Popup(QWidget* control, const QPoint& globalPos) {
    // Made afresh each time as the control's child, so it stacks over the control's window.
    auto* menu = new QMenu(control);
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (TMenuItem* item : Items()) {
        QAction* action = menu->addAction(item->Caption());
        // The menu is closed by the time the action triggers; the handler runs from the
        // event loop after that, as a command posted by the menu would.
        connect(action, &QAction::triggered, item, [item] {
            QMetaObject::invokeMethod(item, &TMenuItem::Click, Qt::QueuedConnection);
        });
    }
    menu->popup(globalPos);
}

} // namespace vcl
