#pragma once

#include <QStringView>
#include <span>

class QObject;

namespace vcl {

// Makes a component of a layout class on its parent (the form, or the control or menu that
// holds it). Throws ELayoutError when the parent cannot hold a component of that class.
using ComponentCreator = QObject* (*)(QObject* parent);

// A class that layout data may name ("TSpeedButton").
struct ComponentClass {
    QStringView name;
    ComponentCreator create;
};

// The classes a layout reader knows. Forms read layouts of classes they do not include: the
// table is made above both the forms and the controls, and handed down.
using ComponentClasses = std::span<const ComponentClass>;

// The creator for a class as layout data names it; null for a class the table lacks.
ComponentCreator findComponentClass(ComponentClasses classes, QStringView className);

} // namespace vcl
