#pragma once

#include "vcl/controls/notifyevent.h"

#include <QPushButton>
#include <QString>

class QShortcut;

namespace vcl {

// A push button. With the focus, Space presses it and so does Enter without Shift, Ctrl or
// Alt. A Cancel button is pressed by Esc without modifiers anywhere in its window. A Default
// button is drawn as the default and pressed by Enter anywhere in its window; any other button
// is drawn as the default only while it has the focus.
//
// Layout settings: Caption, Cancel, Default; the event OnClick (see notifyevent.h).
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    explicit TButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Cancel() const;
    void SetCancel(bool cancel);
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QShortcut* WindowKey(Qt::Key key);

    TNotifyEvent onClick_;
    bool default_ = false;
    // Window-wide keys, switched on by Cancel and Default.
    QShortcut* cancelKey_;
    QShortcut* defaultKey_;
    QShortcut* keypadDefaultKey_;
};

} // namespace vcl
