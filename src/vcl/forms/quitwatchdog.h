#pragma once

#include <chrono>
#include <thread>

namespace vcl {

// Ends the process with exit code 0 when a quit request, once made, has not ended it within the
// grace period: the GUI thread may be inside a piece of work that does not return to the event
// loop soon, and a quit must be acted on at any moment. A thread of its own waits out the grace
// period, so nothing on the GUI thread can hold it up. One per process.
class QuitWatchdog {
public:
    explicit QuitWatchdog(std::chrono::milliseconds grace);
    ~QuitWatchdog();
    QuitWatchdog(const QuitWatchdog&) = delete;
    QuitWatchdog& operator=(const QuitWatchdog&) = delete;

    // Starts the grace period; a second request keeps the first one's end. Async-signal-safe
    // (one write to a pipe), so a signal handler may make it.
    void Arm() const noexcept;
    // The program has ended its windows by its own path: the rest of the way out is short.
    void Disarm() const noexcept;

private:
    void Send(char command) const noexcept;
    void Watch(std::chrono::milliseconds grace) const;

    // The commands' pipe: written by any thread or signal handler, read by the watching thread.
    int fds_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace vcl
