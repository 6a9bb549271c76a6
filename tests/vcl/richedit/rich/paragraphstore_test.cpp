// The packed store of rich paragraphs: a last paragraph that keeps growing, past the room of its
// string and its array, keeps what it had and leaves the paragraphs before it as they were.
#include "vcl/richedit/rich/paragraphstore.h"

#include <QTest>
#include <vector>

using vcl::ParagraphStore;
using vcl::RichRun;

class ParagraphStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastParagraphGrowsPastItsRoom_othersStayAsTheyWere();
};

void ParagraphStoreTest::lastParagraphGrowsPastItsRoom_othersStayAsTheyWere() {
    ParagraphStore store;
    const std::vector<RichRun> firstRuns{{0, 5, 1, 0x102030}};
    store.append(u"first", firstRuns, {});
    const std::vector<RichRun> lastRuns{{0, 1, 0, vcl::kNoColor}};
    store.append(u"x", lastRuns, {});
    ostrevel::ParagraphFormat centred;
    centred.alignment = ostrevel::Alignment::center;
    centred.firstLineIndentTwips = 30;
    // Each step adds a run in a new font and a character that goes on in the run before: far
    // more characters and runs than one string or array of the store holds at first.
    constexpr int kSteps = 200'000;
    const QString piece = QStringLiteral("abcdefghij");
    for (int step = 1; step <= kSteps; ++step) {
        const int before = 1 + (step - 1) * static_cast<int>(piece.size());
        const std::vector<RichRun> runs{{before, 1, step - 1, vcl::kNoColor},
                                        {before + 1, 9, step, vcl::kNoColor}};
        store.extendLast(piece, runs, true, centred);
    }
    QCOMPARE(store.size(), std::size_t{2});
    const vcl::RichParagraph first = store[0];
    QCOMPARE(first.text.toString(), QStringLiteral("first"));
    QCOMPARE(first.runs.size(), std::size_t{1});
    QCOMPARE(first.runs[0].color, 0x102030u);
    const vcl::RichParagraph last = store[1];
    QCOMPARE(last.text.size(), qsizetype{1} + qsizetype{kSteps} * piece.size());
    QCOMPARE(last.text.left(11), QStringLiteral("xabcdefghij"));
    QCOMPARE(last.runs.size(), std::size_t{kSteps} + 1);
    // The first character of each step joined the run before it.
    QCOMPARE(last.runs[0].length, 2);
    QCOMPARE(last.runs[1].start, 2);
    QCOMPARE(last.runs[1].length, 10);
    QCOMPARE(last.runs[kSteps].font, kSteps);
    QCOMPARE(last.runs[kSteps].length, 9);
    QCOMPARE(last.alignment, ostrevel::Alignment::center);
    QCOMPARE(last.firstLineIndentTwips, 30);
}

QTEST_MAIN(ParagraphStoreTest)
#include "paragraphstore_test.moc"
