#include "vcl/forms/quitwatchdog.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace vcl {

namespace {

// What the watchdog's thread is told, a byte on its pipe.
constexpr char kArm = 'a';
constexpr char kDisarm = 'd';
constexpr char kStop = 's';
// The exit code of a quit request, however it ends the process.
constexpr int kQuitExitCode = 0;

} // namespace

QuitWatchdog::QuitWatchdog(std::chrono::milliseconds grace) {
    if (pipe2(fds_, O_CLOEXEC) != 0) {
        // Without a pipe no thread starts, and Send drops every command.
        fds_[0] = fds_[1] = -1;
        return;
    }
    // The end signals go to the other threads, whose handlers arm this one.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so the signals are blocked before it starts and
    // unblocked here afterwards.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    thread_ = std::thread([this, grace] { Watch(grace); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

QuitWatchdog::~QuitWatchdog() {
    if (thread_.joinable()) {
        Send(kStop);
        // Joined before the pipe closes, since the thread still polls it.
        thread_.join();
    }
    if (fds_[0] >= 0) {
        close(fds_[0]);
        close(fds_[1]);
    }
}

void QuitWatchdog::Arm() const noexcept {
    Send(kArm);
}

void QuitWatchdog::Disarm() const noexcept {
    Send(kDisarm);
}

void QuitWatchdog::Send(char command) const noexcept {
    if (fds_[1] < 0)
        return;
    const int savedErrno = errno;
    ssize_t written;
    do {
        written = write(fds_[1], &command, 1);
    } while (written < 0 && errno == EINTR);
    errno = savedErrno;
}

void QuitWatchdog::Watch(std::chrono::milliseconds grace) const {
    using Clock = std::chrono::steady_clock;
    bool armed = false;
    Clock::time_point end;
    for (;;) {
        int timeout = -1;
        if (armed) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        }
        pollfd commands = {fds_[0], POLLIN, 0};
        const int ready = poll(&commands, 1, timeout);
        if (ready == 0) {
            // Nothing else is to be done on the way out: the program writes no files.
            _exit(kQuitExitCode);
        }
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        char command = 0;
        if (read(fds_[0], &command, 1) != 1)
            return;
        switch (command) {
        case kArm:
            if (!armed) {
                armed = true;
                end = Clock::now() + grace;
            }
            break;
        case kDisarm:
            armed = false;
            break;
        case kStop:
            return;
        }
    }
}

} // namespace vcl
