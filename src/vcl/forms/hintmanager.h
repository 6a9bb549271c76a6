#pragma once

#include "vcl/forms/hintwindow.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace vcl {

// How long tooltips wait and stay, in milliseconds. The defaults are the application's; tests
// give shorter ones.
struct HintTiming {
    // The pointer rests this long on a control before its tooltip shows.
    int delay = 500;
    // Used instead of the delay while the pointer moves straight from a control whose tooltip
    // is shown to another one.
    int shortDelay = 50;
    // A shown tooltip is hidden after this time.
    int displayTime = 2500;
    // Entering a control this soon after leaving one whose tooltip was shown counts as moving
    // straight on; neighbouring tool buttons give 0 ms.
    int straightMoveTime = 100;
};

// The application's tooltips. A control takes part when it has the settings Hint and ShowHint;
// its tooltip is its Hint, shown just below the pointer once the pointer has rested on it for
// the delay, if its ShowHint is true at that moment (disabled picture buttons too: their
// ShowHint decides), its window is the active window and that window is not disabled. A shown
// tooltip goes at once when the pointer leaves the control, when a key or a mouse button is
// pressed, and after the display time; a control whose tooltip a press took away shows it again
// only after the pointer has left it and come back.
class HintManager : public QObject {
    Q_OBJECT

public:
    explicit HintManager(QObject* parent = nullptr);

    // Tooltips on or off for the whole application; off hides a shown one.
    bool Active() const { return active_; }
    void SetActive(bool active);

    HintTiming Timing() const { return timing_; }
    void SetTiming(const HintTiming& timing) { timing_ = timing; }

    // The control whose tooltip waits to show, and the delay it waits (-1 when none waits).
    QWidget* PendingControl() const;
    int PendingDelay() const;
    // The control whose tooltip is shown, if one is, and the text shown.
    QWidget* ShownControl() const;
    QString ShownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Entered(QWidget* control);
    void Left(QWidget* control);
    void Pressed();
    void ShowPending();
    void HideShown();

    bool active_ = false;
    HintTiming timing_;
    HintWindow window_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QPointer<QWidget> control_;
    QPointer<QWidget> shown_;
    QElapsedTimer sinceShownLeft_;
};

} // namespace vcl
