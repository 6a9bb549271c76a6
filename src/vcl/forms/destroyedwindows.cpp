#include "vcl/forms/destroyedwindows.h"

#include <QByteArray>
#include <utility>
#include <xcb/xcb.h>

namespace vcl {

DestroyedWindows::DestroyedWindows(std::function<void(WId)> destroyed)
    : destroyed_(std::move(destroyed)) {}

bool DestroyedWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Only the server's own notice: one sent by a client (the type's top bit set) destroys nothing.
    if (event->response_type == XCB_DESTROY_NOTIFY)
        destroyed_(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
    // Qt sees the notice too.
    return false;
}

} // namespace vcl
