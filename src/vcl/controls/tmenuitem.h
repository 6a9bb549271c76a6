#pragma once

#include "vcl/controls/notifyevent.h"

#include <QObject>
#include <QString>

namespace vcl {

// An item of a context menu. Items are made as children of their TPopupMenu and shown in the
// order they were made. The caption's "&" marks the access key ("&Copy": C).
//
// Layout settings: Caption; the event OnClick (see notifyevent.h).
class TMenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    explicit TMenuItem(QObject* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    // Raises OnClick, as choosing the item does.
    void Click();

private:
    QString caption_;
    TNotifyEvent onClick_;
};

} // namespace vcl
