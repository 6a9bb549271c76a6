// The reader that fills a view while the program waits for input.
#include "vcl/richedit/reading/idlereader.h"
#include "vcl/richedit/rich/richview.h"

#include <QTest>
#include <memory>
#include <string>

using vcl::IdleReader;

class IdleReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnThatBringsTheFirstTextEndsThere();
};

void IdleReaderTest::turnThatBringsTheFirstTextEndsThere() {
    // A colour table a little past what the first read takes, then megabytes of text: the first
    // turn reads the rest of the table and the text's first step, and ends so that the text is
    // shown before more is read.
    std::string rtf = "{\\rtf1{\\colortbl;";
    while (rtf.size() < (300u << 10))
        rtf += "\\red12\\green34\\blue56;";
    rtf += '}';
    const std::string paragraph(70, 'x');
    while (rtf.size() < (8u << 20))
        rtf += paragraph + "\\par\n";
    rtf += '}';

    IdleReader reader;
    const auto view = std::dynamic_pointer_cast<vcl::RichView>(
        reader.start(std::make_unique<ostrevel::MemorySource>(rtf), {}));
    QVERIFY(view);
    QVERIFY(!view->hasText());
    reader.readTurn();
    QVERIFY(view->hasText());
    // One step of 64 KB at most; a turn that read on would hold all that its 8 ms read.
    const qint64 shown = view->characterCount();
    QVERIFY2(shown < (64 << 10), qPrintable(QString::number(shown)));
    QVERIFY(reader.reading());
    // Later turns read on as before.
    reader.readTurn();
    QVERIFY(view->characterCount() > shown);
}

QTEST_MAIN(IdleReaderTest)
#include "idlereader_test.moc"
