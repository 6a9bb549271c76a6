#pragma once

#include <QStringView>

class QObject;

namespace vcl {

// Makes a component of a layout class on its parent (the form, or the control or menu that
// holds it). Throws ELayoutError when the parent cannot hold a component of that class.
using ComponentCreator = QObject* (*)(QObject* parent);

// The creator for a class as layout data names it ("TSpeedButton"); null for an unknown class.
ComponentCreator findComponentClass(QStringView className);

} // namespace vcl
