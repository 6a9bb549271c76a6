// The rich view on its own: long paragraphs laid out in pieces join up as one line would.
#include "monospacedformat.h"
#include "vcl/richedit/rich/richview.h"

#include <QFontInfo>
#include <QTest>

using vcl::RichView;
using vcl::TextPosition;

namespace {

constexpr int kPixelSize = 13;
constexpr int kTabCells = 8;

// A paragraph of `runs` runs of the same text, bold and plain by turns.
std::vector<ostrevel::Paragraph> paragraphOfRuns(int runs, const std::string& text) {
    ostrevel::Paragraph paragraph;
    for (int i = 0; i < runs; ++i) {
        ostrevel::TextRun run;
        run.text = text;
        run.format.bold = i % 2 == 1;
        paragraph.runs.push_back(std::move(run));
    }
    std::vector<ostrevel::Paragraph> paragraphs;
    paragraphs.push_back(std::move(paragraph));
    return paragraphs;
}

vcl::ViewFormat monospaced() {
    return richedittesting::monospacedFormat(kPixelSize);
}

} // namespace

class RichViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void longParagraph_caretAndXRunAsOneLine_data();
    void longParagraph_caretAndXRunAsOneLine();
    void tabsInLaterPieces_stopAtMultiplesOfEightCells();
    void farJump_placesWhatItLandsOnAndSettlesOnceShown();
    void objectReplacementCharacter_measuredForward();
};

void RichViewTest::longParagraph_caretAndXRunAsOneLine_data() {
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("length");
    QTest::newRow("many short runs") << 3000 << 2;
    QTest::newRow("one run longer than a piece") << 1 << 5000;
    QTest::newRow("runs of a piece's length") << 5 << 1024;
}

void RichViewTest::longParagraph_caretAndXRunAsOneLine() {
    QFETCH(int, runs);
    QFETCH(int, length);
    RichView view;
    view.append(paragraphOfRuns(runs, std::string(static_cast<std::size_t>(length), 'a')));
    view.setFormat(monospaced());
    view.setAlignWidth(640);
    const qint64 characters = view.lineLength(0);
    QCOMPARE(characters, static_cast<qint64>(runs) * length);
    QCOMPARE(view.rowCount(0), 1);
    const qreal advance = QFontMetricsF(monospaced().font).horizontalAdvance(u'a');
    qint64 index = 0;
    qint64 steps = 0;
    // Every character is one caret step and one advance on, wherever the pieces meet.
    while (index < characters) {
        const qint64 next = view.nextIndex(0, index);
        QCOMPARE(next, index + 1);
        index = next;
        ++steps;
        if (index % 97 == 0 || index == characters) {
            const qint64 x = view.xOf({0, index});
            QVERIFY2(std::abs(x - index * advance) <= 1, qPrintable(QString::number(index)));
            QCOMPARE(view.positionAt(0, 0, x), (TextPosition{0, index}));
            QCOMPARE(view.previousIndex(0, index), index - 1);
        }
    }
    QCOMPARE(steps, characters);
    QCOMPARE(view.nextIndex(0, characters), characters);
    QVERIFY(view.contentWidth() >= static_cast<qint64>(characters * advance));
}

void RichViewTest::tabsInLaterPieces_stopAtMultiplesOfEightCells() {
    // Each run ends a cell past a tab stop, so pieces start between stops.
    constexpr int kRuns = 2000;
    RichView view;
    view.append(paragraphOfRuns(kRuns, "ab\tc"));
    view.setFormat(monospaced());
    view.setAlignWidth(640);
    const qint64 tab = kTabCells * view.cellSize().width();
    for (qint64 run = 0; run < kRuns; run += 37) {
        // The c after the run's tab stands on the run's stop.
        QCOMPARE(view.xOf({0, run * 4 + 3}), (run + 1) * tab);
    }
    QCOMPARE(view.xOf({0, view.lineLength(0)}), kRuns * tab + view.cellSize().width());
}

void RichViewTest::farJump_placesWhatItLandsOnAndSettlesOnceShown() {
    // Tabs make each run wider than its characters, so the estimates of the pieces jumped over
    // are off: the end is placed after them, and where it really is once they are shown.
    constexpr int kRuns = 5'000;
    RichView view;
    view.append(paragraphOfRuns(kRuns, "ab\tc"));
    view.setFormat(monospaced());
    view.setAlignWidth(640);
    const qint64 end = view.lineLength(0);
    const qint64 jumped = view.xOf({0, end});
    QCOMPARE(view.positionAt(0, 0, jumped), (TextPosition{0, end}));
    QVERIFY(view.xOf({0, end - 1}) < jumped);
    QCOMPARE(view.previousIndex(0, end), end - 1);
    const qint64 cell = view.cellSize().width();
    const qint64 tab = kTabCells * cell;
    QImage frame(640, 100, QImage::Format_RGB32);
    vcl::PaintRequest request;
    request.clip = frame.rect();
    for (qint64 left = 0; left < kRuns * tab; left += frame.width()) {
        request.left = left;
        view.layOutLines(0, left, frame.size());
        view.paint(frame, request);
    }
    QCOMPARE(view.xOf({0, end}), kRuns * tab + cell);
    QCOMPARE(view.positionAt(0, 0, kRuns * tab + cell), (TextPosition{0, end}));
}

void RichViewTest::objectReplacementCharacter_measuredForward() {
    // Qt sizes U+FFFC as an inline object, a pixel less than nothing without a text document.
    RichView view;
    view.append(paragraphOfRuns(3, "a\uFFFC\uFFFCb"));
    view.setFormat(monospaced());
    view.setAlignWidth(640);
    qint64 x = 0;
    for (qint64 index = 1; index <= view.lineLength(0); ++index) {
        const qint64 next = view.xOf({0, index});
        QVERIFY2(next > x, qPrintable(QString::number(index)));
        x = next;
    }
}

QTEST_MAIN(RichViewTest)
#include "richview_test.moc"
