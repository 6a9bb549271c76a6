#include "displaycheck.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether a Unix socket at the address answers a connection; an abstract one when `abstract`.
bool Answers(std::string_view path, bool abstract) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return connected;
}

enum class Reach { yes, no, unknown };

// An X server on this machine (":N", ":N.S", "unix:N") listens on its socket in the X11 socket
// folder, and on Linux on the abstract socket of the same name; a display elsewhere is not
// looked at.
Reach XServer(std::string_view display) {
    if (display.empty())
        return Reach::no;
    if (display.starts_with("unix:"))
        display.remove_prefix(4);
    else if (!display.starts_with(':'))
        return Reach::unknown;
    display.remove_prefix(1);
    const std::string number(display.substr(0, display.find('.')));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return Reach::unknown;
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return Answers(socket, true) || Answers(socket, false) ? Reach::yes : Reach::no;
}

// A Wayland compositor listens on WAYLAND_DISPLAY, a name in the runtime folder or a path.
Reach Compositor(std::string_view name) {
    if (name.empty())
        name = "wayland-0";
    std::string path(name);
    if (!name.starts_with('/')) {
        const std::string_view runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return Reach::no;
        path = std::string(runtime) + "/" + path;
    }
    return Answers(path, false) ? Reach::yes : Reach::no;
}

} // namespace

std::optional<std::string> UnreachableDisplay() {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    const bool xcb = platform.empty() || platform.find("xcb") != std::string_view::npos;
    const bool wayland = platform.empty() || platform.find("wayland") != std::string_view::npos;
    if (!xcb && !wayland)
        return std::nullopt; // offscreen, a framebuffer, a remote protocol: Qt's to judge
    const std::string_view display = Variable("DISPLAY");
    const std::string_view waylandDisplay = Variable("WAYLAND_DISPLAY");
    const Reach x = xcb ? XServer(display) : Reach::no;
    // Without WAYLAND_DISPLAY, Qt looks for a compositor only where it is told to.
    const Reach w = wayland && (!waylandDisplay.empty() || !platform.empty())
                        ? Compositor(waylandDisplay)
                        : Reach::no;
    if (x != Reach::no || w != Reach::no)
        return std::nullopt;
    std::string line = "cannot open a display: ";
    if (display.empty() && waylandDisplay.empty())
        return line + "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!display.empty())
        line += "no X server answers on " + std::string(display) + " (DISPLAY)";
    if (!display.empty() && !waylandDisplay.empty())
        line += ", and ";
    if (!waylandDisplay.empty())
        line += "no Wayland compositor answers on " + std::string(waylandDisplay) +
                " (WAYLAND_DISPLAY)";
    return line;
}
