#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace testsupport {

// Renders the widget with its children and keeps the picture as NAME.png under OSTREVEL_GRAB_DIR
// when that is set, so that a person can look at what a test saw.
QImage grab(QWidget& widget, const QString& name);

// A widget's pixels as its window's backing store holds them now, in device pixels, as the last
// frames left them: what the window shows, which scrolls move, without painting anew.
QImage heldPixels(const QWidget& widget);
// The same once what is due has been drawn.
QImage windowPixels(const QWidget& widget);

} // namespace testsupport
