#include "firstink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How often the X server is asked for the window and its pixels: far finer than the figures.
constexpr auto kPoll = std::chrono::microseconds(500);
// A run that shows nothing for this long has failed.
constexpr auto kGiveUp = std::chrono::seconds(30);
// The viewer's area in the program's window, as its layout places it at ratio 1: below the cool
// bar (39 pixels), above the status bar (19 pixels), 659 x 353 in all.
constexpr int kWindowWidth = 659;
constexpr int kWindowHeight = 353;
constexpr int kViewerTop = 39;
constexpr int kViewerHeight = kWindowHeight - kViewerTop - 19;
// Ink is looked for right of the first five cells, past the layout's placeholder line "Memo",
// so a frame painted before the document is in does not count: the documents' lines and the
// floor's line reach further.
constexpr int kInkLeft = 40;
// Text ink: white.
constexpr std::uint32_t kInk = 0xFFFFFF;

// Whether the process still holds the file open.
bool holds(pid_t pid, const fs::path& file) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(entry.path(), error) == file)
            return true;
    return false;
}

} // namespace

void fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::exit(1);
}

XServer::XServer() {
    int fds[2];
    if (::pipe(fds) != 0)
        fail("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // A black root (-br), so a window not yet drawn shows no ink through it.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-br",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    char number[16] = {};
    const ssize_t n = ::read(fds[0], number, sizeof number - 1);
    ::close(fds[0]);
    if (n <= 0)
        fail("Xvfb did not start");
    // Made in a buffer: GCC 12 at -O3 takes a string joined from these pieces for an overlap.
    char display[sizeof number + 1];
    std::snprintf(display, sizeof display, ":%.*s", static_cast<int>(std::strcspn(number, "\n")),
                  number);
    display_ = display;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_))
        fail("cannot connect to " + display_);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // The property a window names its process by.
    const char kPidAtomName[] = "_NET_WM_PID";
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof kPidAtomName - 1, kPidAtomName),
        nullptr);
    pidAtom_ = reply->atom;
    std::free(reply);
}

XServer::~XServer() {
    xcb_disconnect(connection_);
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::optional<xcb_window_t> XServer::windowOf(pid_t pid) const {
    auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (!tree)
        return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        auto* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            continue;
        auto* property = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, children[i], pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        if (property && xcb_get_property_value_length(property) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(property)) ==
                static_cast<std::uint32_t>(pid))
            found = children[i];
        std::free(property);
    }
    std::free(tree);
    return found;
}

bool XServer::inkIn(xcb_window_t window, int x, int y, int width, int height) const {
    auto* image = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    const bool ink =
        std::any_of(pixels, pixels + count, [](std::uint32_t p) { return (p & kInk) == kInk; });
    std::free(image);
    return ink;
}

InkRun firstInk(const XServer& server, const std::string& program, const std::string& file,
                InkArea area) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("DISPLAY", server.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_SCALE_FACTOR");
        if (file.empty())
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    const bool viewer = area == InkArea::Viewer;
    const int top = viewer ? kViewerTop : 0;
    const int height = viewer ? kViewerHeight : kWindowHeight;
    std::optional<xcb_window_t> window;
    std::optional<double> ink;
    std::optional<Clock::time_point> opened;
    const fs::path document = file.empty() ? fs::path() : fs::canonical(file);
    while (!ink) {
        if (!file.empty() && !opened && holds(child, document))
            opened = Clock::now();
        if (Clock::now() - start > kGiveUp) {
            ::kill(child, SIGKILL);
            fail(program + " showed no ink for " + (file.empty() ? "its line" : file));
        }
        if (!window)
            window = server.windowOf(child);
        if (window && server.inkIn(*window, kInkLeft, top, kWindowWidth - kInkLeft, height))
            ink = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        else
            std::this_thread::sleep_for(kPoll);
    }
    while (!file.empty() && holds(child, document)) {
        if (!opened)
            opened = Clock::now();
        std::this_thread::sleep_for(kPoll);
    }
    const auto closed = Clock::now();
    ::kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double read =
        opened ? std::chrono::duration<double, std::milli>(closed - *opened).count() : 0;
    return {*ink, static_cast<double>(usage.ru_maxrss) / 1024.0, read};
}

} // namespace bench
