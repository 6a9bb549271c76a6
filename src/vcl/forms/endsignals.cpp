#include "vcl/forms/endsignals.h"

#include "vcl/forms/quitwatchdog.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vcl {

namespace {

// The pipe's ends; -1 while no EndSignals exists.
int pipeFds[2] = {-1, -1};
// The watchdog of the EndSignals that exists; lock-free, so the handler may read it.
std::atomic<const QuitWatchdog*> armedWatchdog = nullptr;

void onSignal(int) {
    const int savedErrno = errno;
    // Any byte wakes the event loop's reader of the pipe.
    const char kWakeUp = 1;
    // A full pipe already holds a wake-up; losing this byte loses nothing.
    const ssize_t written = write(pipeFds[1], &kWakeUp, 1);
    static_cast<void>(written);
    errno = savedErrno;
    if (const QuitWatchdog* watchdog = armedWatchdog.load())
        watchdog->Arm();
}

} // namespace

EndSignals::EndSignals(const QuitWatchdog& watchdog, QObject* parent) : QObject(parent) {
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::Drain);
    armedWatchdog = &watchdog;

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGHUP, &action, &previousHup_);
}

EndSignals::~EndSignals() {
    if (!notifier_)
        return;
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGHUP, &previousHup_, nullptr);
    armedWatchdog = nullptr;
    notifier_.reset();
    close(pipeFds[0]);
    close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void EndSignals::Drain() {
    char bytes[64];
    while (read(pipeFds[0], bytes, sizeof bytes) > 0) {
    }
    Q_EMIT Received();
}

} // namespace vcl
