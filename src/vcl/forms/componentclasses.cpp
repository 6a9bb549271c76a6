/*
 * Searches the caller's table from the front; the first entry whose name matches exactly, case
 * included, wins.
 */
#include "vcl/forms/componentclasses.h"

namespace vcl {

ComponentCreator findComponentClass(ComponentClasses classes, QStringView className) {
    for (const ComponentClass& entry : classes)
        if (entry.name == className)
            return entry.create;
    return nullptr;
}

} // namespace vcl
