#pragma once

#include "core/richtext.h"

#include <QString>
#include <QStringList>

namespace vcl {

// fontconfig's view of faces that are not installed.
namespace fontsubstitution {

// The faces fontconfig's configuration names for this family in its place (metric-compatible
// ones first), leaving out the defaults it gives any unknown name. A first answer costs a pass
// over the configuration's rules; answers are kept.
QStringList substitutesFor(const QString& family);

// The installed family fontconfig matches to the generic family a font table's family word
// names (serif, sans-serif, monospace, cursive, fantasy).
QString genericFamily(ostrevel::FontKind kind);

} // namespace fontsubstitution

} // namespace vcl
