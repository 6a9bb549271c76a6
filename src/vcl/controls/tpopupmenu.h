#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

class QWidget;

namespace vcl {

class TMenuItem;

// A context menu: a component without a window of its own, owned by its form. Its items are
// the TMenuItem children it has, in the order they were made.
//
// With AutoPopup, a control it is attached to opens it when the right mouse button is released
// over that control, with the menu's top left corner at the pointer. Nothing else opens it: not
// the right press, not the keyboard's menu key, not Shift+F10. In the open menu an item is
// chosen with either mouse button, the arrow keys and Enter, or its access key; choosing closes
// the menu, and the item's OnClick runs after that, from the event loop. Closing the menu any
// other way runs nothing.
//
// Layout settings: AutoPopup. A control's PopupMenu setting is applied with AttachTo.
class TPopupMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AutoPopup READ AutoPopup WRITE SetAutoPopup)

public:
    explicit TPopupMenu(QObject* parent = nullptr);

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }

    // Makes this the context menu of the control (for a scroll area: of its viewport, where the
    // mouse events arrive).
    void AttachTo(QWidget* control);
    // Opens the menu at a point of the screen, on behalf of the control it belongs to.
    void Popup(QWidget* control, const QPoint& globalPos);

    QList<TMenuItem*> Items() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool autoPopup_ = true;
};

} // namespace vcl
