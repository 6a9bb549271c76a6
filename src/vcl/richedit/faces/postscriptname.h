#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vcl {

// What a PostScript-style face name (Helvetica-BoldOblique, TimesNewRomanPSMT, HiraKakuPro-W3)
// says: the families it may stand for, most likely first, and the style it asks for.
struct PostScriptFace {
    QStringList families;
    std::optional<int> weight; // QFont's scale, 100 to 900
    bool italic = false;
};

// Empty when the name is not of that shape (a name with blanks is a family name as it is).
std::optional<PostScriptFace> parsePostScriptName(const QString& name);

} // namespace vcl
