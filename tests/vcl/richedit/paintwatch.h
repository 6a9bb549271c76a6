#pragma once

// Watches a viewer's paints: what they change of the scroll bars while they run, and the
// repaints asked for of the window once one is over, which only a paint can have asked for
// while the test does nothing else.
#include "vcl/richedit/trichedit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

namespace richedittesting {

class PaintWatch : public QObject {
public:
    explicit PaintWatch(vcl::TRichEdit& edit) : edit_(edit) {
        edit.viewport()->installEventFilter(this);
        edit.window()->installEventFilter(this);
        for (QScrollBar* bar : {edit.verticalScrollBar(), edit.horizontalScrollBar()}) {
            connect(
                bar, &QAbstractSlider::rangeChanged, this,
                [this] { barsChangedInPaint += painting_; });
            connect(bar, &QAbstractSlider::valueChanged, this,
                    [this] { barsChangedInPaint += painting_; });
        }
    }

    int paints = 0;
    int barsChangedInPaint = 0;
    int updatesAfterPaint = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_.window() && event->type() == QEvent::UpdateRequest && paints > 0)
            ++updatesAfterPaint;
        if (watched != edit_.viewport() || event->type() != QEvent::Paint || painting_)
            return false;
        // The paint is handed on from here, so the watch knows when it is over.
        painting_ = true;
        QCoreApplication::sendEvent(watched, event);
        painting_ = false;
        ++paints;
        return true;
    }

private:
    vcl::TRichEdit& edit_;
    bool painting_ = false;
};

} // namespace richedittesting
