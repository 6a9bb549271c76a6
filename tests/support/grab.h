#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace testsupport {

// Renders the widget with its children and keeps the picture as NAME.png under OSTREVEL_GRAB_DIR
// when that is set, so that a person can look at what a test saw.
QImage grab(QWidget& widget, const QString& name);

} // namespace testsupport
