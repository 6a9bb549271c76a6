/*
 * Calls the item's handler, if set, with the item itself.
 */
#include "vcl/controls/tmenuitem.h"

namespace vcl {

TMenuItem::TMenuItem(QObject* parent) : QObject(parent) {}

void TMenuItem::Click() {
    if (onClick_)
        onClick_(this);
}

} // namespace vcl
