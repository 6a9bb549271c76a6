#pragma once

#include <QObject>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace vcl {

class QuitWatchdog;

// SIGTERM and SIGHUP, the ends of a session that come as signals, turned into a Qt signal on the
// GUI thread. The signal handler only writes a byte to a pipe (async-signal-safe); the event
// loop watches the other end. The handler also arms the watchdog, which ends the process when
// the GUI thread is too busy to get there. One per process; the previous handlers come back on
// destruction.
class EndSignals : public QObject {
    Q_OBJECT

public:
    // The watchdog outlives this object.
    explicit EndSignals(const QuitWatchdog& watchdog, QObject* parent = nullptr);
    ~EndSignals() override;

    Q_SIGNAL void Received();

private:
    void Drain();

    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previousTerm_ = {};
    struct sigaction previousHup_ = {};
};

} // namespace vcl
