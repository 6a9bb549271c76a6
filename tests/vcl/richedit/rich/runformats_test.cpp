// The font parts of a document's runs, each kept once whatever colour its runs are in.
#include "vcl/richedit/rich/runformats.h"

#include <QTest>

namespace {

// A font part by letters: b bold, i italic, u underline, a digit its size in points, and a
// colour r or g, which is not part of it.
ostrevel::CharFormat part(QStringView letters) {
    ostrevel::CharFormat format;
    for (const QChar c : letters)
        if (c == u'b')
            format.bold = true;
        else if (c == u'i')
            format.italic = true;
        else if (c == u'u')
            format.underline = ostrevel::UnderlineStyle::single;
        else if (c == u'r')
            format.color = 0xFF0000;
        else if (c == u'g')
            format.color = 0x00FF00;
        else if (c.isDigit())
            format.sizeHalfPoints = c.digitValue() * 2;
    return format;
}

} // namespace

class RunFormatsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void intern_givesEachFontPartOneIndex_data();
    void intern_givesEachFontPartOneIndex();
};

void RunFormatsTest::intern_givesEachFontPartOneIndex_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QList<int>>("indexes");
    // Index 0 is the part that sets nothing.
    QTest::newRow("nothing set") << QStringList{QString(), QStringLiteral("r")} << QList<int>{0, 0};
    QTest::newRow("colour is no part of it")
        << QStringList{QStringLiteral("br"), QStringLiteral("bg"), QStringLiteral("b")}
        << QList<int>{1, 1, 1};
    QTest::newRow("each style and size its own")
        << QStringList{QStringLiteral("b"),  QStringLiteral("i"), QStringLiteral("u"),
                       QStringLiteral("bi"), QStringLiteral("8"), QStringLiteral("9")}
        << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("the two runs before")
        << QStringList{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("b"),
                       QStringLiteral("i"), QStringLiteral("ir")}
        << QList<int>{1, 2, 1, 2, 2};
    QTest::newRow("parts from further back")
        << QStringList{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"),
                       QStringLiteral("b"), QString(),           QStringLiteral("i")}
        << QList<int>{1, 2, 3, 1, 0, 2};
}

void RunFormatsTest::intern_givesEachFontPartOneIndex() {
    QFETCH(QStringList, parts);
    QFETCH(QList<int>, indexes);
    vcl::RunFormats formats;
    QList<int> interned;
    for (const QString& letters : parts)
        interned.append(formats.intern(part(letters)));
    QCOMPARE(interned, indexes);
}

QTEST_MAIN(RunFormatsTest)
#include "runformats_test.moc"
