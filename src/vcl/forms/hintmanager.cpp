/*
 * Watches events through a filter on the application object and turns them into tooltip changes.
 * Entering a control with hint settings starts the show timer; when it fires, the conditions are
 * checked afresh, the window is shown and the hide timer starts. Leaving, a press or deactivation
 * stops both. control_ is the candidate under the pointer and shown_ the one displayed, so running
 * out of display time clears only shown_.
 */
#include "vcl/forms/hintmanager.h"

#include <QApplication>
#include <QCursor>
#include <QVariant>
#include <QWidget>

namespace vcl {

namespace {

bool hasHint(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    return meta->indexOfProperty("Hint") >= 0 && meta->indexOfProperty("ShowHint") >= 0;
}

// The tooltip may show now: the control asks for it, and its window is active and enabled.
bool mayShow(const QWidget* control) {
    if (!control->property("ShowHint").toBool() || control->property("Hint").toString().isEmpty() ||
        !control->isVisible())
        return false;
    const QWidget* window = control->window();
    // A window without an Enabled property gives an invalid variant and counts as enabled.
    const QVariant windowEnabled = window->property("Enabled");
    return window->isActiveWindow() && (!windowEnabled.isValid() || windowEnabled.toBool());
}

} // namespace

HintManager::HintManager(QObject* parent) : QObject(parent) {
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &HintManager::ShowPending);
    connect(&hideTimer_, &QTimer::timeout, this, &HintManager::HideShown);
}

void HintManager::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (active_) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        // Without the filter no Leave would cancel a waiting tooltip, so the timer is stopped
        // here.
        showTimer_.stop();
        control_.clear();
        HideShown();
    }
}

QWidget* HintManager::PendingControl() const {
    return showTimer_.isActive() ? control_.data() : nullptr;
}

int HintManager::PendingDelay() const {
    return showTimer_.isActive() ? showTimer_.interval() : -1;
}

QWidget* HintManager::ShownControl() const {
    return window_.isVisible() ? shown_.data() : nullptr;
}

QString HintManager::ShownText() const {
    return window_.isVisible() ? window_.text() : QString();
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        if (watched->isWidgetType() && hasHint(watched))
            Entered(static_cast<QWidget*>(watched));
        break;
    case QEvent::Leave:
        if (watched == control_)
            Left(control_);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Pressed();
        break;
    case QEvent::ApplicationDeactivate:
        showTimer_.stop();
        HideShown();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HintManager::Entered(QWidget* control) {
    const bool straightOn =
        sinceShownLeft_.isValid() && sinceShownLeft_.elapsed() <= timing_.straightMoveTime;
    // The stopwatch serves one entry: after A's tooltip, B waits 50 ms, but leaving B before its
    // tooltip shows gives C the full 500.
    sinceShownLeft_.invalidate();
    control_ = control;
    showTimer_.start(straightOn ? timing_.shortDelay : timing_.delay);
}

void HintManager::Left(QWidget* control) {
    // Asked before HideShown clears shown_; a tooltip that has already timed out does not start
    // the stopwatch.
    if (ShownControl() == control)
        sinceShownLeft_.start();
    showTimer_.stop();
    control_.clear();
    HideShown();
}

void HintManager::Pressed() {
    showTimer_.stop();
    control_.clear();
    HideShown();
}

void HintManager::ShowPending() {
    // control_ becomes null by itself if the control is destroyed during the wait.
    if (!control_ || !mayShow(control_))
        return;
    shown_ = control_;
    window_.ShowAt(QCursor::pos(), control_->property("Hint").toString());
    hideTimer_.start(timing_.displayTime);
}

void HintManager::HideShown() {
    hideTimer_.stop();
    window_.hide();
    shown_.clear();
}

} // namespace vcl
