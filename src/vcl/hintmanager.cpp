/*
 * Shows a control's Hint as a tooltip once the mouse has stayed in it for a delay. While active, a
 * filter on qApp turns an Enter event into a pending control and a running single-shot timer, and
 * the timer's end shows the tooltip if the control still qualifies. Leaving the control, a key or
 * mouse press, or deactivation of the application stops the timer and hides the tooltip.
 */
#include "hintmanager.h"

#include <QApplication>
#include <QCursor>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace vcl {

namespace {

// Asks the meta-object, so only properties declared by the class count, not ones added to an
// object by setProperty().
bool hasHint(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    return meta->indexOfProperty("Hint") >= 0 && meta->indexOfProperty("ShowHint") >= 0;
}

// The tooltip may show now: the control asks for it, and its window is active and enabled.
bool mayShow(const QWidget* control) {
    if (!control->property("ShowHint").toBool() || control->property("Hint").toString().isEmpty() ||
        !control->isVisible()) {
        return false;
    }
    const QWidget* window = control->window();
    // A window without an Enabled property gives an invalid QVariant and counts as enabled.
    const QVariant windowEnabled = window->property("Enabled");
    return window->isActiveWindow() && (!windowEnabled.isValid() || windowEnabled.toBool());
}

} // namespace

HintManager::HintManager(QObject* parent) : QObject(parent) {
    showTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &HintManager::ShowPending);
}

void HintManager::SetActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    if (active_) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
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
    // The tooltip can run out by itself after kDisplayTime while shown_ is still set, so its
    // visibility is asked too.
    return QToolTip::isVisible() ? shown_.data() : nullptr;
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        if (watched->isWidgetType() && hasHint(watched)) {
            Entered(static_cast<QWidget*>(watched));
        }
        break;
    case QEvent::Leave:
        if (watched == control_) {
            Left(control_);
        }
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
    // Moving on from a control whose tooltip was showing, within kStraightMoveTime, earns the
    // short delay; the clock is then invalidated so that it serves one entry only.
    const bool straightOn =
        sinceShownLeft_.isValid() && sinceShownLeft_.elapsed() <= kStraightMoveTime;
    sinceShownLeft_.invalidate();
    control_ = control;
    showTimer_.start(straightOn ? kShortDelay : kDelay);
}

void HintManager::Left(QWidget* control) {
    // Must come before HideShown, which clears shown_ and with it the answer.
    if (ShownControl() == control) {
        sinceShownLeft_.start();
    }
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
    if (!control_ || !mayShow(control_)) {
        return;
    }
    shown_ = control_;
    // Qt puts the tooltip just below the point it is given.
    QToolTip::showText(QCursor::pos(), control_->property("Hint").toString(), control_, {},
                       kDisplayTime);
}

void HintManager::HideShown() {
    if (shown_) {
        QToolTip::hideText();
        shown_.clear();
    }
}

} // namespace vcl
