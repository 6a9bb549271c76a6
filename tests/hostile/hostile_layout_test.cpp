// Rich text that changes its format at every character of one paragraph: each document loads,
// zooms and is read again while the event loop keeps turning between the pieces of work.
#include "formatheavy.h"
#include "vcl/richedit/trichedit.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// The documents of a million changes are tested at a tenth of that; those of ten thousand whole.
constexpr std::size_t kTestedCountLimit = 100'000;
constexpr int kSmallSize = 10;
constexpr int kLargeSize = 15;

void zoom(TRichEdit& edit, int size) {
    vcl::TFont font = edit.Font();
    font.Size = size;
    edit.SetFont(font);
}

} // namespace

class HostileLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workYieldsToTheEventLoop_data();
    void workYieldsToTheEventLoop();
};

void HostileLayoutTest::workYieldsToTheEventLoop_data() {
    QTest::addColumn<std::size_t>("index");
    const auto& documents = hostile::formatHeavyDocuments();
    for (std::size_t i = 0; i < documents.size(); ++i)
        QTest::newRow(documents[i].name) << i;
}

void HostileLayoutTest::workYieldsToTheEventLoop() {
    QFETCH(std::size_t, index);
    const hostile::FormatHeavyDocument& document = hostile::formatHeavyDocuments()[index];
    const std::size_t count = std::min(document.fullCount, kTestedCountLimit);
    const std::string rtf = document.make(count);

    TRichEdit edit;
    edit.resize(640, 400);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();

    // Each step paints what it shows before the next is posted; the ticks in between show that
    // the event loop got its turn after each.
    const std::vector<std::function<void()>> steps{
        [&] { edit.LoadFromBytes(rtf); },
        [&] { zoom(edit, kLargeSize); },
        [&] { zoom(edit, kSmallSize); },
        [&] { edit.LoadFromBytes(rtf); },
        [&] { QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier); },
        [&] { QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier); },
        [&] { zoom(edit, kLargeSize); },
    };
    std::vector<int> ticksAtStep;
    std::size_t next = 0;
    std::function<void()> runNext = [&] {
        ticksAtStep.push_back(ticks);
        steps[next++]();
        edit.viewport()->repaint();
        if (next < steps.size())
            QTimer::singleShot(0, &edit, runNext);
    };
    QTimer::singleShot(0, &edit, runNext);
    // Only a guard against a hang; how long the work takes is the benchmark's measure.
    QTRY_VERIFY_WITH_TIMEOUT(ticksAtStep.size() == steps.size() && ticks > ticksAtStep.back(),
                             600'000);
    for (std::size_t i = 1; i < ticksAtStep.size(); ++i)
        QVERIFY2(ticksAtStep[i] > ticksAtStep[i - 1], qPrintable(QString::number(i)));

    if (document.paragraphEach) {
        QCOMPARE(edit.LineCount(), static_cast<qint64>(count));
    } else {
        QCOMPARE(edit.LineCount(), 1);
        const QString line = edit.LineText(0);
        QVERIFY(line.startsWith(QStringLiteral("x")));
        QVERIFY(line.size() >= static_cast<qsizetype>(count));
    }
    QCOMPARE(edit.CaretPosition(), TextPosition{});
    QVERIFY(!edit.RenderImage(2.0).isNull());
}

QTEST_MAIN(HostileLayoutTest)
#include "hostile_layout_test.moc"
