#pragma once

#include <QMetaType>
#include <functional>

class QObject;

namespace vcl {

// The one event convention of the controls: an event is a Q_PROPERTY of this type with the
// VCL's name (OnClick), so the layout reader binds a handler by name with setProperty and code
// can do the same with the typed setter (SetOnClick). The control passes itself as Sender. An
// empty handler means the event is not bound. The handler given should already go through the
// application's dispatch: the controls call it straight from their Qt event handlers.
using TNotifyEvent = std::function<void(QObject* Sender)>;

} // namespace vcl

Q_DECLARE_METATYPE(vcl::TNotifyEvent)
