// The reader that fills a view while the program waits for input.
#include "vcl/richedit/reading/idlereader.h"
#include "vcl/richedit/rich/richview.h"

#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

using vcl::IdleReader;

class IdleReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnThatBringsTheFirstTextEndsThere();
    void firstTurnWaitsForTheViewsFrame();
    void readsOnWhenNoFrameComes();
};

namespace {

// Megabytes of rich text, far more than the first piece.
std::unique_ptr<ostrevel::MemorySource> longDocument() {
    std::string rtf = "{\\rtf1 ";
    const std::string paragraph(70, 'x');
    while (rtf.size() < (4u << 20))
        rtf += paragraph + "\\par\n";
    rtf += '}';
    return std::make_unique<ostrevel::MemorySource>(std::move(rtf));
}

} // namespace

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

void IdleReaderTest::firstTurnWaitsForTheViewsFrame() {
    QWidget frame;
    IdleReader reader;
    const std::shared_ptr<vcl::DocumentView> view = reader.start(longDocument(), {});
    const qint64 first = view->lineCount();
    reader.awaitFrame(&frame);
    QCoreApplication::processEvents();
    QCOMPARE(view->lineCount(), first);
    QPaintEvent paint(QRect(0, 0, 10, 10));
    QCoreApplication::sendEvent(&frame, &paint);
    QCoreApplication::processEvents();
    QVERIFY(view->lineCount() > first);
}

void IdleReaderTest::readsOnWhenNoFrameComes() {
    // A window on no screen is never drawn; its document is read all the same.
    QWidget hidden;
    IdleReader reader;
    const std::shared_ptr<vcl::DocumentView> view = reader.start(longDocument(), {});
    reader.awaitFrame(&hidden);
    QTRY_VERIFY(!reader.reading());
    QVERIFY(view->complete());
}

QTEST_MAIN(IdleReaderTest)
#include "idlereader_test.moc"
