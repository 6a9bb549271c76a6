#include "vcl/richedit/faces/fontsubstitution.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace vcl::fontsubstitution {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Far more names than a document holds: past them the kept answers start again, so a document of
// countless names costs no more memory than this.
constexpr qsizetype kAnswerCacheLimit = 65536;

// A name no configuration knows: what fontconfig adds to it is what it adds to any name.
constexpr char kUnknownFamily[] = "Ostrevel No Such Face";

Pattern patternFor(const QString& family) {
    Pattern pattern(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(name.constData()));
    return pattern;
}

// The pattern's families after the configuration's substitution, the asked one first.
QStringList substitutedFamilies(const QString& family) {
    const Pattern pattern = patternFor(family);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    QStringList families;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i)
        families.append(QString::fromUtf8(reinterpret_cast<const char*>(value)));
    return families;
}

const char* genericName(ostrevel::FontKind kind) {
    switch (kind) {
    case ostrevel::FontKind::roman:
        return "serif";
    case ostrevel::FontKind::modern:
        return "monospace";
    case ostrevel::FontKind::script:
        return "cursive";
    case ostrevel::FontKind::decor:
        return "fantasy";
    case ostrevel::FontKind::swiss:
    case ostrevel::FontKind::tech: // symbol faces have no generic family: a plain one reads
    case ostrevel::FontKind::bidi: // the script's own faces come from Qt's fallback per glyph
    case ostrevel::FontKind::nil:
        break;
    }
    return "sans-serif";
}

// fontconfig compares family names without case and blanks.
QString comparable(const QString& family) {
    QString name = family.toLower();
    name.remove(u' ');
    return name;
}

// The family names the configuration's files mention. Its rules pick families by name, so a name
// none of them mentions gets only the defaults every name gets, and needs no pass over them.
const QSet<QString>& namesInConfiguration() {
    static const QSet<QString> names = [] {
        QSet<QString> found;
        const QRegularExpression element(QStringLiteral("<(family|string)>([^<]*)</\\1>"));
        FcStrList* files = FcConfigGetConfigFiles(nullptr);
        for (FcChar8* file = FcStrListNext(files); file != nullptr; file = FcStrListNext(files)) {
            QFile in(QString::fromLocal8Bit(reinterpret_cast<const char*>(file)));
            if (!in.open(QIODevice::ReadOnly)) // the list names the folders it read too
                continue;
            const QString text = QString::fromUtf8(in.readAll());
            for (auto match = element.globalMatch(text); match.hasNext();)
                found.insert(comparable(match.next().captured(2).trimmed()));
        }
        FcStrListDone(files);
        return found;
    }();
    return names;
}

} // namespace

QStringList substitutesFor(const QString& family) {
    if (!namesInConfiguration().contains(comparable(family)))
        return {};
    // The configuration holds for the process's life: each name is asked once, by whichever
    // document names it first; a document of countless names only restarts the cache.
    static QHash<QString, QStringList> answers;
    if (const auto found = answers.constFind(family); found != answers.constEnd())
        return *found;
    if (answers.size() >= kAnswerCacheLimit)
        answers.clear();
    static const QStringList defaults = substitutedFamilies(QString::fromLatin1(kUnknownFamily));
    QStringList families = substitutedFamilies(family);
    // What follows the asked name and its own substitutes is the tail every name gets.
    qsizetype end = families.size();
    qsizetype tail = defaults.size();
    while (end > 1 && tail > 1 && families[end - 1] == defaults[tail - 1]) {
        --end;
        --tail;
    }
    families = families.mid(1, end - 1);
    answers.insert(family, families);
    return families;
}

QString genericFamily(ostrevel::FontKind kind) {
    const Pattern pattern = patternFor(QString::fromLatin1(genericName(kind)));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* value = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

} // namespace vcl::fontsubstitution
