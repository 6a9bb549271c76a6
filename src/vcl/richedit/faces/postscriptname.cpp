#include "vcl/richedit/faces/postscriptname.h"

#include <array>
#include <utility>

namespace vcl {

namespace {

struct StyleWord {
    QStringView word;
    int weight; // 0: leaves the weight
    bool italic;
};

// Longest first where one word begins another (ExtraBold before Bold), since the style part is
// read as a run of these words.
constexpr std::array kStyleWords{
    StyleWord{u"ExtraLight", 200, false},
    StyleWord{u"UltraLight", 200, false},
    StyleWord{u"ExtraBold", 800, false},
    StyleWord{u"UltraBold", 800, false},
    StyleWord{u"SemiBold", 600, false},
    StyleWord{u"Semibold", 600, false},
    StyleWord{u"DemiBold", 600, false},
    StyleWord{u"Demi", 600, false},
    StyleWord{u"Thin", 100, false},
    StyleWord{u"Light", 300, false},
    StyleWord{u"Regular", 400, false},
    StyleWord{u"Roman", 400, false},
    StyleWord{u"Book", 400, false},
    StyleWord{u"Plain", 400, false},
    StyleWord{u"Medium", 500, false},
    StyleWord{u"Bold", 700, false},
    StyleWord{u"Black", 900, false},
    StyleWord{u"Heavy", 900, false},
    StyleWord{u"Italic", 0, true},
    StyleWord{u"Oblique", 0, true},
    StyleWord{u"It", 0, true},
};

// Adobe's and Monotype's marks at the end of a name; they are not part of the family.
constexpr std::array kVendorMarks{QStringView(u"PSMT"), QStringView(u"PS"), QStringView(u"MT")};

// Abbreviated families whose full names differ from the spaced-out name.
constexpr std::array<std::pair<QStringView, QStringView>, 4> kAbbreviations{{
    {u"HiraKaku", u"Hiragino Kaku Gothic"},
    {u"HiraMin", u"Hiragino Mincho"},
    {u"HiraMaru", u"Hiragino Maru Gothic"},
    {u"HiraSans", u"Hiragino Sans"},
}};

QStringView withoutVendorMark(QStringView name) {
    for (const QStringView mark : kVendorMarks)
        if (name.size() > mark.size() && name.endsWith(mark) &&
            name[name.size() - mark.size() - 1].isLower())
            return name.chopped(mark.size());
    return name;
}

// Reads a style part such as BoldOblique or W3; false if any of it is not a style word.
bool readStyle(QStringView style, PostScriptFace& face) {
    style = withoutVendorMark(style);
    if (style.size() == 2 && style[0] == u'W' && style[1] >= u'1' && style[1] <= u'9') {
        face.weight = (style[1].unicode() - u'0') * 100; // Japanese weights W1 to W9
        return true;
    }
    while (!style.isEmpty()) {
        bool found = false;
        for (const StyleWord& word : kStyleWords) {
            if (style.startsWith(word.word)) {
                if (word.weight != 0)
                    face.weight = word.weight;
                face.italic = face.italic || word.italic;
                style = style.sliced(word.word.size());
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// TimesNewRoman -> Times New Roman: a blank before each capital that follows a small letter.
QString spacedOut(QStringView name) {
    QString spaced;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i].isUpper() && name[i - 1].isLower())
            spaced += u' ';
        spaced += name[i];
    }
    return spaced;
}

} // namespace

std::optional<PostScriptFace> parsePostScriptName(const QString& name) {
    if (name.isEmpty() || name.contains(u' '))
        return std::nullopt;
    PostScriptFace face;
    QStringView base = name;
    if (const qsizetype dash = name.lastIndexOf(u'-'); dash > 0) {
        if (!readStyle(QStringView(name).sliced(dash + 1), face))
            return std::nullopt;
        base = QStringView(name).first(dash);
    }
    base = withoutVendorMark(base);
    for (const auto& [abbreviation, full] : kAbbreviations) {
        if (base.startsWith(abbreviation)) {
            // The rest is an edition (Pro, ProN, Std) written as the full name writes it.
            const QStringView edition = base.sliced(abbreviation.size());
            face.families.append(edition.isEmpty() ? full.toString()
                                                   : full.toString() + u' ' + edition.toString());
            break;
        }
    }
    const QString spaced = spacedOut(base);
    face.families.append(spaced);
    if (spaced != base)
        face.families.append(base.toString());
    if (face.families.size() == 1 && face.families.front() == name)
        return std::nullopt; // nothing to read in it
    return face;
}

} // namespace vcl
