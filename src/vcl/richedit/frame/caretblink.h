#pragma once

#include <QObject>
#include <QTimer>

namespace vcl {

// The caret's blinking: on and off at half the system's flash time while the viewer has the
// focus, steady where the system sets no flash time. Each move shows the caret at once.
class CaretBlink : public QObject {
    Q_OBJECT

public:
    explicit CaretBlink(QObject* parent = nullptr);

    bool on() const { return on_; }
    bool blinking() const { return timer_.isActive(); }
    // Shows the caret and starts its blinking anew; it blinks only while the viewer is focused.
    void restart(bool focused);
    // Stops the blinking where the caret is, shown or not.
    void stop() { timer_.stop(); }

Q_SIGNALS:
    // The caret went on or off.
    void toggled();

private:
    QTimer timer_;
    bool on_ = true;
};

} // namespace vcl
