#pragma once

#include <QObject>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace vcl {

// SIGTERM and SIGHUP, the ends of a session that come as signals, turned into a Qt signal on the
// GUI thread. The signal handler only writes a byte to a pipe (async-signal-safe); the event
// loop watches the other end. One per process; the previous handlers come back on destruction.
class EndSignals : public QObject {
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    Q_SIGNAL void Received();

private:
    void Drain();

    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previousTerm_ = {};
    struct sigaction previousHup_ = {};
};

} // namespace vcl
