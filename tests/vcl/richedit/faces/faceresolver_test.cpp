// Faces as a word processor finds them, with the substitutes this machine has installed.
#include "vcl/richedit/faces/faceresolver.h"
#include "vcl/richedit/faces/fontsubstitution.h"
#include "vcl/richedit/faces/postscriptname.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <algorithm>

using ostrevel::FontKind;
using vcl::FaceResolver;

namespace {

// An empty name leaves fontFamily unset, which is how a document that names no font is put to the
// resolver. The name is read at once, so it must not be null.
ostrevel::CharFormat named(const char* name, FontKind kind = FontKind::nil,
                           const char* alternative = "") {
    ostrevel::CharFormat format;
    if (*name != '\0')
        format.fontFamily = name;
    format.fontAlternative = alternative;
    format.fontKind = kind;
    return format;
}

// A size in pixels keeps the measurements independent of the screen's resolution.
QFont fontOf(const vcl::ResolvedFace& face) {
    QFont font(face.family);
    font.setPixelSize(20);
    return font;
}

// In a fixed-pitch face four narrow letters are as wide as four broad ones, so the strict
// comparison is false there and true where "l" is narrower than "M".
bool proportional(const vcl::ResolvedFace& face) {
    const QFontMetricsF metrics(fontOf(face));
    return metrics.horizontalAdvance(QStringLiteral("llll")) <
           metrics.horizontalAdvance(QStringLiteral("MMMM"));
}

// Qt adds the foundry in brackets to a family's name when several foundries offer it, so "Nimbus
// Sans [foundry]" counts as well. The space and bracket are part of the match, which keeps "Nimbus
// Sans Narrow" from passing for "Nimbus Sans".
bool installed(const char* family) {
    const QString name = QString::fromLatin1(family);
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&name](const QString& f) {
        return f == name || f.startsWith(name + QStringLiteral(" ["));
    });
}

} // namespace

// Each test that resolves a face makes a resolver of its own, so nothing one test resolves can
// carry over to the next through that object.
class FaceResolverTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void postScriptNames_data();
    void postScriptNames();
    void metricCompatibleSubstitutes_data();
    void metricCompatibleSubstitutes();
    void unknownNames_takeTheFamilyWordsGenericFace_data();
    void unknownNames_takeTheFamilyWordsGenericFace();
    void alternativeName_isTriedBeforeSubstitutes();
    void noFontInTheDocument_keepsTheViewerFont();
    void manyUnknownNames_comeToOneFace();
};

// The rows cover a style after a hyphen, a vendor's mark at the end of either part, and words run
// together that have to be parted, as in "TimesNewRoman". Oblique counts as italic, and the W3 of
// the Japanese name is weight 300, the same as Light.
void FaceResolverTest::postScriptNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight"); // 0: none asked for
    QTest::addColumn<bool>("italic");
    QTest::newRow("bold") << "Helvetica-Bold"
                          << "Helvetica" << 700 << false;
    QTest::newRow("bold oblique") << "Helvetica-BoldOblique"
                                  << "Helvetica" << 700 << true;
    QTest::newRow("vendor mark") << "TimesNewRomanPSMT"
                                 << "Times New Roman" << 0 << false;
    QTest::newRow("marks on both parts") << "TimesNewRomanPS-BoldItalicMT"
                                         << "Times New Roman" << 700 << true;
    QTest::newRow("Arial's") << "Arial-BoldMT"
                             << "Arial" << 700 << false;
    QTest::newRow("Japanese weight") << "HiraKakuPro-W3"
                                     << "Hiragino Kaku Gothic Pro" << 300 << false;
    QTest::newRow("light") << "Avenir-Light"
                           << "Avenir" << 300 << false;
}

// The names at the end must give no result at all. "Gill-Sans" and "MS-Mincho" are among them
// because a hyphen alone doesn't make a PostScript name: what follows it has to be a style.
void FaceResolverTest::postScriptNames() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    const auto face = vcl::parsePostScriptName(name);
    QVERIFY(face.has_value());
    // value(0) gives an empty string for an empty list, so a name parsed without families fails
    // the comparison and doesn't index past the end.
    QCOMPARE(face->families.value(0), family);
    QCOMPARE(face->weight.value_or(0), weight);
    QCOMPARE(face->italic, italic);
    // Names that are family names as they stand.
    for (const char* plain : {"Helvetica", "Times New Roman", "Gill-Sans", "MS-Mincho", ""})
        QVERIFY2(!vcl::parsePostScriptName(QString::fromLatin1(plain)), plain);
}

void FaceResolverTest::metricCompatibleSubstitutes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("faces"); // any of them, the metric-compatible one first
    QTest::addColumn<bool>("fixedPitch");
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS")};
    QTest::newRow("Times New Roman") << "Times New Roman" << serif << false;
    QTest::newRow("TimesNewRomanPSMT") << "TimesNewRomanPSMT" << serif << false;
    QTest::newRow("Arial") << "Arial" << sans << false;
    QTest::newRow("Courier New") << "Courier New" << mono << true;
    // With a single face in the list, front() and back() are the same, so the expected face is the
    // Nimbus one whether or not the Liberation faces are installed. Times is thus held apart from
    // Times New Roman, which prefers Liberation Serif.
    QTest::newRow("Times") << "Times" << QStringList{QStringLiteral("Nimbus Roman")} << false;
    QTest::newRow("Helvetica-Bold")
        << "Helvetica-Bold" << QStringList{QStringLiteral("Nimbus Sans")} << false;
    QTest::newRow("Courier") << "Courier" << QStringList{QStringLiteral("Nimbus Mono PS")} << true;
}

void FaceResolverTest::metricCompatibleSubstitutes() {
    QFETCH(QString, name);
    QFETCH(QStringList, faces);
    QFETCH(bool, fixedPitch);
    // One URW face stands for the whole set, since they come in one package. Without it the
    // fallback expected below could not be found, so the row is skipped and not failed.
    if (!installed("Nimbus Roman"))
        QSKIP("needs the URW faces (fonts-urw-base35)");
    FaceResolver resolver;
    // The bytes are kept in a variable because constData() points into them, and they have to last
    // until named() has read them.
    const QByteArray utf8 = name.toUtf8();
    const auto face = resolver.resolve(named(utf8.constData()));
    QVERIFY(face.has_value());
    // Where the Liberation faces are installed, they come first.
    const QString expected =
        installed(faces.front().toLatin1().constData()) ? faces.front() : faces.back();
    QCOMPARE(face->family, expected);
    // The pitch is measured on the font that Qt draws, so a right name that ends up drawn in a
    // face of the wrong pitch fails here.
    QCOMPARE(!proportional(*face), fixedPitch);
}

void FaceResolverTest::unknownNames_takeTheFamilyWordsGenericFace_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("froman") << static_cast<int>(FontKind::roman) << false;
    QTest::newRow("fswiss") << static_cast<int>(FontKind::swiss) << false;
    QTest::newRow("fmodern") << static_cast<int>(FontKind::modern) << true;
    QTest::newRow("fnil") << static_cast<int>(FontKind::nil) << false;
}

// The made-up name matches no family, which leaves the family word alone to decide. The last check
// leaves out nil, because no name and no family word together resolve to nothing, and there would
// be no face to read.
void FaceResolverTest::unknownNames_takeTheFamilyWordsGenericFace() {
    QFETCH(int, kind);
    QFETCH(bool, fixedPitch);
    FaceResolver resolver;
    const auto fontKind = static_cast<FontKind>(kind);
    const auto face = resolver.resolve(named("Ostrevel Test Face", fontKind));
    QVERIFY(face.has_value());
    // The expected name comes from genericFamily(), so the generic faces can be changed there
    // without touching this test. The pitch check below still holds modern to a fixed-pitch face
    // and the others to proportional ones.
    QCOMPARE(face->family, vcl::fontsubstitution::genericFamily(fontKind));
    QCOMPARE(!proportional(*face), fixedPitch);
    // A family word alone, with no name, says as much.
    if (fontKind != FontKind::nil)
        QCOMPARE(resolver.resolve(named("", fontKind))->family, face->family);
}

// The family word is roman, whose generic face is proportional, and the alternative is a
// fixed-pitch face. The result therefore shows which of the two was used.
void FaceResolverTest::alternativeName_isTriedBeforeSubstitutes() {
    FaceResolver resolver;
    const auto face =
        resolver.resolve(named("Ostrevel Test Face", FontKind::roman, "DejaVu Sans Mono"));
    QVERIFY(face.has_value());
    QCOMPARE(face->family, QStringLiteral("DejaVu Sans Mono"));
}

void FaceResolverTest::noFontInTheDocument_keepsTheViewerFont() {
    FaceResolver resolver;
    // An empty optional is the answer that lets the caller keep its own font, so the resolver must
    // not put a generic face here.
    QVERIFY(!resolver.resolve(named("")).has_value());
}

// One resolver serves all 300 names, F0 to F299, so an answer that changed as the names pile up
// would show. The whole result is compared with the first, not the family alone.
void FaceResolverTest::manyUnknownNames_comeToOneFace() {
    FaceResolver resolver;
    const auto first = resolver.resolve(named("F0", FontKind::swiss));
    for (int i = 1; i < 300; ++i) {
        // Appended, not added: GCC 12 takes "F" + string for overlapping copies.
        std::string name("F");
        name.append(std::to_string(i));
        QCOMPARE(resolver.resolve(named(name.c_str(), FontKind::swiss)), first);
    }
}

QTEST_MAIN(FaceResolverTest)
#include "faceresolver_test.moc"
