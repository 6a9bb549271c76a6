#pragma once

#include "core/richtext.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <unordered_map>

namespace vcl {

// The installed face a run is drawn in, with the style its face name asks for on top of the
// run's own.
struct ResolvedFace {
    QString family;
    std::optional<int> weight; // QFont's scale
    bool italic = false;

    bool operator==(const ResolvedFace&) const = default;
};

// Finds faces the way a word processor does: the font table's name, then what a PostScript name
// stands for, then the \falt name; where none is installed, the faces fontconfig substitutes
// for them, then the generic family of the table's family word, then a proportional sans. Each
// font table entry is resolved once, so many unknown names come to one face.
class FaceResolver {
public:
    // Empty where the document names no font for the run: it takes the viewer's font.
    std::optional<ResolvedFace> resolve(const ostrevel::CharFormat& format);

private:
    std::optional<ResolvedFace> find(const ostrevel::CharFormat& format);
    const QString& generic(ostrevel::FontKind kind);

    std::unordered_map<std::string, std::optional<ResolvedFace>> resolved_;
    QHash<int, QString> generics_;
};

} // namespace vcl
