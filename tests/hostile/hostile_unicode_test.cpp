// Unicode plain text built to break the viewer: sequences that are no characters in a text
// known to be UTF-8 (by its mark, or by its first piece), a mark and nothing else, a million
// marks on one character, a million wide characters on one line. Each opens, shows U+FFFD where
// the bytes are no character, and the caret and the view go on to its end.
#include "vcl/richedit/trichedit.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <string>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(OSTREVEL_FIXTURES "/hostile/") + name;
}

// The caret goes to the end and back, and the view is drawn there.
void walkToTheEnd(TRichEdit& edit) {
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    const qint64 last = edit.LineCount() - 1;
    QCOMPARE(edit.CaretPosition().line, last);
    QVERIFY(!edit.RenderImage(1.0).isNull());
    QVERIFY(!edit.RenderImage(2.0).isNull());
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(edit.CaretPosition(), TextPosition{});
}

} // namespace

class HostileUnicodeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesThatAreNoCharacterShowAsReplacements_data();
    void bytesThatAreNoCharacterShowAsReplacements();
    void illFormedBytesAfterTheFirstPieceShowAsReplacements();
    void aMillionMarksOnOneCharacter();
    void aMillionWideCharactersOnOneLine();
};

void HostileUnicodeTest::bytesThatAreNoCharacterShowAsReplacements_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    const QString r = QStringLiteral("\uFFFD");
    QTest::newRow("overlong forms")
        << QStringLiteral("utf8-overlong-forms.nfo")
        << QStringLiteral("─ slash ") + r + r + QStringLiteral(" and ") + r + r + r +
               QStringLiteral(" and ") + r + r + r + r;
    QTest::newRow("encoded surrogates")
        << QStringLiteral("utf8-encoded-surrogates.nfo")
        << QStringLiteral("─ ") + r + r + r + r + r + r + QStringLiteral(" pair");
    QTest::newRow("beyond U+10FFFF") << QStringLiteral("utf8-beyond-10ffff.nfo")
                                     << QStringLiteral("─ ") + r + r + r + r + QStringLiteral(" ") +
                                            r + r + r + r + QStringLiteral(" ") + r;
    QTest::newRow("cut at the end")
        << QStringLiteral("utf8-cut-at-the-end.nfo") << QStringLiteral("──") + r;
    QTest::newRow("UTF-16 of odd length")
        << QStringLiteral("utf16-odd-length.nfo") << QStringLiteral("─") + r;
    QTest::newRow("lone surrogates") << QStringLiteral("utf16-lone-surrogates.nfo")
                                     << QStringLiteral("a") + r + QStringLiteral("b") + r +
                                            QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("UTF-32 beyond U+10FFFF")
        << QStringLiteral("utf32-beyond-10ffff.nfo") << r + r + QStringLiteral("ok") + r;
    QTest::newRow("a UTF-8 mark only") << QStringLiteral("utf8-mark-only.nfo") << QString();
    QTest::newRow("a UTF-16 mark only") << QStringLiteral("utf16-mark-only.nfo") << QString();
}

void HostileUnicodeTest::bytesThatAreNoCharacterShowAsReplacements() {
    QFETCH(QString, file);
    QFETCH(QString, shown);
    TRichEdit edit;
    edit.resize(320, 200);
    edit.LoadFromFile(QFile::encodeName(fixture(file)) + ' ');
    QTRY_VERIFY(!edit.Reading());
    QCOMPARE(edit.LineText(0), shown);
    walkToTheEnd(edit);
}

void HostileUnicodeTest::illFormedBytesAfterTheFirstPieceShowAsReplacements() {
    // UTF-8 by its first piece; the bytes further on are not, but the choice is made.
    std::string text;
    while (text.size() < (std::size_t{1} << 20))
        text += "\xE2\x95\x90\xE2\x95\x90 well-formed\r\n";
    text += "caf\x82 \xC0\xAF";
    TRichEdit edit;
    edit.LoadFromBytes(text);
    QCOMPARE(edit.LineText(edit.LineCount() - 1), QStringLiteral("caf\uFFFD \uFFFD\uFFFD"));
}

void HostileUnicodeTest::aMillionMarksOnOneCharacter() {
    std::string text = "x e";
    for (int i = 0; i < 1000000; ++i)
        text += "\xCC\x81";
    text += " y";
    TRichEdit edit;
    edit.resize(320, 200);
    edit.LoadFromBytes(text);
    // One cell for e and its marks: "x", blank, the cell, blank, "y".
    QTest::keyClick(&edit, Qt::Key_End);
    const qint64 end = static_cast<qint64>(text.size());
    QCOMPARE(edit.CaretPosition(), (TextPosition{0, end}));
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Left);
    QCOMPARE(edit.CaretPosition(), (TextPosition{0, end - 2}));
    QTest::keyClick(&edit, Qt::Key_Left);
    QCOMPARE(edit.CaretPosition(), (TextPosition{0, 2}));
    QCOMPARE(qRound(edit.PointAt({0, end}).x() * edit.DevicePixelRatio() / edit.CellSize().width()),
             5);
    walkToTheEnd(edit);
    edit.SelectAll();
    QCOMPARE(edit.SelectedText().size(), 5 + 1000000);
}

void HostileUnicodeTest::aMillionWideCharactersOnOneLine() {
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "\xE6\x97\xA5";
    text += "\r\nend";
    TRichEdit edit;
    edit.resize(320, 200);
    edit.LoadFromBytes(text);
    QTest::keyClick(&edit, Qt::Key_End);
    QCOMPARE(edit.CaretPosition(), (TextPosition{0, 3000000}));
    QVERIFY(edit.horizontalScrollBar()->maximum() > 0);
    QCOMPARE(edit.horizontalScrollBar()->value(), edit.horizontalScrollBar()->maximum());
    QVERIFY(!edit.RenderImage(1.0).isNull());
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit.SelectedText(), QString::fromUtf8("\xE6\x97\xA5"));
    walkToTheEnd(edit);
}

QTEST_MAIN(HostileUnicodeTest)
#include "hostile_unicode_test.moc"
