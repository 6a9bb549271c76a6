/*
 * Maps the class names that layout data uses to functions that create the objects. Callers get the
 * table from its one accessor and call an entry's function with the parent; a function whose class
 * needs a certain kind of parent checks it first and throws ELayoutError on a mismatch.
 */
#include "vcl/registration/controlclasses.h"

#include "vcl/controls/tbutton.h"
#include "vcl/controls/tcoolbar.h"
#include "vcl/controls/timage.h"
#include "vcl/controls/tlabel.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tpopupmenu.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/controls/tstatusbar.h"
#include "vcl/controls/ttoolbar.h"
#include "vcl/forms/layouterror.h"
#include "vcl/richedit/trichedit.h"

using namespace Qt::StringLiterals;

namespace vcl {

namespace {

// The parent must not be null: the refusal message reads its name. A control under a TPopupMenu,
// say, is refused unless that menu is a QWidget.
template <class Control> QObject* makeControl(QObject* parent) {
    auto* widget = qobject_cast<QWidget*>(parent);
    if (widget == nullptr) {
        throw ELayoutError(LayoutFailure::ReadError,
                           u"A control cannot be placed on %1"_s.arg(parent->objectName()));
    }
    return new Control(widget);
}

// Takes any QObject as owner, so unlike the other two it has no cast that could fail.
QObject* makePopupMenu(QObject* owner) {
    return new TPopupMenu(owner);
}

QObject* makeMenuItem(QObject* parent) {
    auto* menu = qobject_cast<TPopupMenu*>(parent);
    if (menu == nullptr) {
        throw ELayoutError(LayoutFailure::ReadError,
                           u"A menu item belongs to a menu, not to %1"_s.arg(parent->objectName()));
    }
    return new TMenuItem(menu);
}

// A class listed through makeControl needs a constructor callable with a QWidget pointer.
constexpr ComponentClass kClasses[] = {
    {u"TButton", &makeControl<TButton>},
    {u"TCoolBar", &makeControl<TCoolBar>},
    {u"TImage", &makeControl<TImage>},
    {u"TLabel", &makeControl<TLabel>},
    {u"TMenuItem", &makeMenuItem},
    {u"TPopupMenu", &makePopupMenu},
    {u"TRichEdit", &makeControl<TRichEdit>},
    {u"TSpeedButton", &makeControl<TSpeedButton>},
    {u"TStatusBar", &makeControl<TStatusBar>},
    {u"TToolBar", &makeControl<TToolBar>},
};

} // namespace

ComponentClasses controlClasses() {
    return kClasses;
}

} // namespace vcl
