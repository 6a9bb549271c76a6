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

template <class Control> QObject* MakeControl(QObject* parent) {
    auto* widget = qobject_cast<QWidget*>(parent);
    if (widget == nullptr) {
        throw ELayoutError(LayoutFailure::ReadError,
                           u"A control cannot be placed on %1"_s.arg(parent->objectName()));
    }
    return new Control(widget);
}

QObject* MakePopupMenu(QObject* owner) {
    return new TPopupMenu(owner);
}

QObject* MakeMenuItem(QObject* parent) {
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

constexpr ComponentClass kClasses[] = {
    {u"TButton", &MakeControl<TButton>},
    {u"TCoolBar", &MakeControl<TCoolBar>},
    {u"TImage", &MakeControl<TImage>},
    {u"TLabel", &MakeControl<TLabel>},
    {u"TMenuItem", &MakeMenuItem},
    {u"TPopupMenu", &MakePopupMenu},
    {u"TRichEdit", &MakeControl<TRichEdit>},
    {u"TSpeedButton", &MakeControl<TSpeedButton>},
    {u"TStatusBar", &MakeControl<TStatusBar>},
    {u"TToolBar", &MakeControl<TToolBar>},
};

} // namespace

ComponentCreator FindComponentClass(QStringView className) {
    for (const ComponentClass& entry : kClasses) {
        if (entry.name == className) {
            return entry.create;
        }
    }
    return nullptr;
}

} // namespace vcl
