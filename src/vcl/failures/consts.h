#pragma once

#include <QString>

// The failure texts that reach the user, kept in one place.
namespace vcl::consts {

// %1 is the document path as built, its final blank included.
inline QString fileOpenError() {
    return QStringLiteral("Cannot open file %1");
}
inline QString loadStreamError() {
    return QStringLiteral("Failed to Load Stream");
}

} // namespace vcl::consts
