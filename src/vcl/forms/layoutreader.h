#pragma once

#include "vcl/forms/componentclasses.h"
#include "vcl/forms/layouterror.h"

#include <QByteArray>

namespace vcl {

class TForm;

// Builds a form from its layout data, a JSON object:
//
//   {"Class": "TForm1", "Name": "Form1", <the form's settings>,
//    "Components": [{"Class": "TStatusBar", "Name": "StatusBar1", "Parent": "Form1",
//                    <the component's settings>}, ...]}
//
// The form's settings are applied first, then the components are made in order from the class
// table given, each on its Parent (a component made before it; without one, the
// form owns it), named, bound to the form's field of that name, and given its settings.
// Settings are applied in the order of their names. A setting is a property that our classes
// declare (Q_PROPERTY, by its VCL name), written from JSON by the property's type: booleans,
// numbers and strings as they are; enumerations by name ("alClient"), sets as names joined by
// "|"; colours by name ("clBtnFace"); fonts as {"Name", "Size", "Color", "Style": ["fsBold",
// ...], "Charset": "DEFAULT_CHARSET"}; string lists and lists of settings objects as arrays;
// events as the name of a handler in the form's table. Pictures are resource paths, read by the
// control. On any control the reader itself also takes Left, Top, Width, Height, Align (on
// controls of the form), TabOrder, TabStop, Visible and PopupMenu (the name of a TPopupMenu of
// the form, which may be made later).
//
// Throws ELayoutError for data that is not such an object, an unknown class, setting, handler
// or component name, a value of the wrong kind, a failure of a control's setter, and a field of
// the form that no component was bound to.
void readLayout(TForm& form, const QByteArray& data, ComponentClasses classes);

} // namespace vcl
