#pragma once

// First ink watched from outside, as a user sees it: a private X server (Xvfb, no window manager)
// that the harness polls for a process's mapped window and reads back its pixels until text
// shows, white on the viewer's black. Nothing in the program watched takes part in the measure.
#include <optional>
#include <string>
#include <sys/types.h>
#include <xcb/xcb.h>

namespace bench {

// Ends the benchmark with a message; a run that cannot be measured has no figure to give.
[[noreturn]] void fail(const std::string& message);

// A private X server for the runs.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

    // The mapped top-level window of that process, if there is one yet.
    std::optional<xcb_window_t> windowOf(pid_t pid) const;
    // Whether the window's area of that size at (x, y) holds ink.
    bool inkIn(xcb_window_t window, int x, int y, int width, int height) const;

private:
    pid_t pid_ = -1;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

// Where ink counts: the program's viewer, past its placeholder line, or anywhere in the floor's
// window.
enum class InkArea { Viewer, Window };

struct InkRun {
    // From the fork to the first ink.
    double milliseconds;
    // Once the file is read to its end.
    double peakMegabytes;
    // From the file's opening to its closing: the program reading it to its end.
    double readMilliseconds;
};

// One run of a program with a file (none when `file` is empty) in a fresh process: start to
// first ink in `area`, then, once the file is read and closed, the peak memory. A large file is
// still being read when its first frame shows, so the peak counts the whole file.
InkRun firstInk(const XServer& server, const std::string& program, const std::string& file,
                InkArea area);

} // namespace bench
