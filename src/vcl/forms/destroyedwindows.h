#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <qwindowdefs.h>

namespace vcl {

// Another X11 client may destroy one of the program's windows (xdotool windowclose, a task
// manager's "destroy"). Qt reports nothing for it and the window is gone for good, so the X
// server's notice is handed to the callback with the window's id. Installed on the application;
// elsewhere (Wayland) no such notice comes.
class DestroyedWindows : public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindows(std::function<void(WId)> destroyed);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(WId)> destroyed_;
};

} // namespace vcl
