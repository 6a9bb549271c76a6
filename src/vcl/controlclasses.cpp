/*
 * Maps class names in layout data to functions that create the objects. A caller looks up a
 * creator with findComponentClass and then calls it with the parent; the creator checks the
 * parent's type where the class needs a particular one, and throws ELayoutError on a mismatch.
 */
#include "controlclasses.h"

#include "layouterror.h"
#include "richedit/trichedit.h"
#include "tbutton.h"
#include "tcoolbar.h"
#include "timage.h"
#include "tlabel.h"
#include "tmenuitem.h"
#include "tpopupmenu.h"
#include "tspeedbutton.h"
#include "tstatusbar.h"
#include "ttoolbar.h"

using namespace Qt::StringLiterals;

namespace vcl {

namespace {

// The parent must not be null, as the error text reads its name. A TLabel under a TPopupMenu, for
// example, throws unless that menu is a widget.
template <class Control> QObject* makeControl(QObject* parent) {
    auto* widget = qobject_cast<QWidget*>(parent);
    if (widget == nullptr) {
        throw ELayoutError(LayoutFailure::ReadError,
                           u"A control cannot be placed on %1"_s.arg(parent->objectName()));
    }
    return new Control(widget);
}

// Takes any QObject as owner, so unlike the other creators it has nothing to check.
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

struct ComponentClass {
    QStringView name;
    ComponentCreator create;
};

// A new class needs a row here; one that sits on a widget can use makeControl, given a constructor
// taking a QWidget pointer.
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

ComponentCreator findComponentClass(QStringView className) {
    for (const ComponentClass& entry : kClasses) {
        if (entry.name == className) {
            return entry.create;
        }
    }
    return nullptr;
}

} // namespace vcl
