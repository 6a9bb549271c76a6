#include "vcl/richedit/faces/faceresolver.h"

#include "vcl/richedit/faces/fontsubstitution.h"
#include "vcl/richedit/faces/postscriptname.h"

#include <QFontDatabase>
#include <algorithm>

namespace vcl {

namespace {

// The installed families by their names in lower case (font table names ignore case), as read
// when first asked: a face installed while the program runs is found after a restart.
const QHash<QString, QString>& installedFamilies() {
    static const QHash<QString, QString> families = [] {
        QHash<QString, QString> byName;
        for (QString family : QFontDatabase::families()) {
            // A family that several foundries make is listed once for each, as "Name [foundry]".
            if (const qsizetype bracket = family.indexOf(QStringLiteral(" [")); bracket > 0)
                family.truncate(bracket);
            byName.insert(family.toLower(), family);
        }
        return byName;
    }();
    return families;
}

std::optional<QString> installed(const QString& family) {
    const auto found = installedFamilies().constFind(family.toLower());
    if (found == installedFamilies().constEnd())
        return std::nullopt;
    return *found;
}

struct Candidate {
    QString family;
    std::optional<int> weight;
    bool italic = false;
};

// A name, then what it says as a PostScript name.
void addCandidates(const std::string& utf8, QList<Candidate>& candidates) {
    if (utf8.empty())
        return;
    const QString name = QString::fromStdString(utf8);
    candidates.append({name, std::nullopt, false});
    if (const auto face = parsePostScriptName(name))
        for (const QString& family : face->families)
            candidates.append({family, face->weight, face->italic});
}

} // namespace

std::optional<ResolvedFace> FaceResolver::resolve(const ostrevel::CharFormat& format) {
    std::string key = format.fontFamily.value_or(std::string());
    key += '\0';
    key += format.fontAlternative;
    key += static_cast<char>(format.fontKind);
    key += format.fontFamily ? '\1' : '\0';
    if (const auto found = resolved_.find(key); found != resolved_.end())
        return found->second;
    return resolved_.emplace(std::move(key), find(format)).first->second;
}

std::optional<ResolvedFace> FaceResolver::find(const ostrevel::CharFormat& format) {
    if (!format.fontFamily && format.fontAlternative.empty() &&
        format.fontKind == ostrevel::FontKind::nil)
        return std::nullopt;
    QList<Candidate> candidates;
    addCandidates(format.fontFamily.value_or(std::string()), candidates);
    addCandidates(format.fontAlternative, candidates);
    for (const Candidate& candidate : candidates)
        if (const auto family = installed(candidate.family))
            return ResolvedFace{*family, candidate.weight, candidate.italic};
    for (const Candidate& candidate : candidates)
        for (const QString& substitute : fontsubstitution::substitutesFor(candidate.family))
            if (const auto family = installed(substitute))
                return ResolvedFace{*family, candidate.weight, candidate.italic};
    // A PostScript name's style holds in the generic face too.
    const auto styled = std::find_if(candidates.begin(), candidates.end(), [](const Candidate& c) {
        return c.weight.has_value() || c.italic;
    });
    const Candidate style = styled != candidates.end() ? *styled : Candidate{};
    return ResolvedFace{generic(format.fontKind), style.weight, style.italic};
}

const QString& FaceResolver::generic(ostrevel::FontKind kind) {
    const int key = static_cast<int>(kind);
    auto found = generics_.find(key);
    if (found == generics_.end())
        found = generics_.insert(key, fontsubstitution::genericFamily(kind));
    return *found;
}

} // namespace vcl
