// The packed store of rich paragraphs: a last paragraph that keeps growing, past the room of its
// string and its array, keeps what it had and leaves the paragraphs before it as they were; the
// cells and pictures of a table of many rows stay where they were stored as rows are added.
#include "vcl/richedit/rich/paragraphstore.h"

#include <QTest>
#include <vector>

using vcl::ParagraphStore;
using vcl::RichCell;
using vcl::RichPicture;
using vcl::RichRun;

class ParagraphStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastParagraphGrowsPastItsRoom_othersStayAsTheyWere();
    void manyTableRows_earlierRowsCellsAndPicturesStayInPlace();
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

void ParagraphStoreTest::manyTableRows_earlierRowsCellsAndPicturesStayInPlace() {
    ParagraphStore store;
    const std::vector<RichRun> runs{{0, 10, 0, vcl::kNoColor}};
    const vcl::RichRow row{12, 34};
    // Far more cells and pictures than the first array of each holds: a store that moved what
    // it holds as it grows, copying a large table over again, would move the first row's.
    constexpr int kRows = 300'000;
    constexpr int kRowsAPicture = 10;
    const auto cellsOf = [](int r) {
        return std::vector<RichCell>{{0, 4, 0, 2000, r}, {5, 10, 2000, 4000, r + 1}};
    };
    const auto picturesOf = [](int r) {
        return r % kRowsAPicture == 0 ? std::vector<RichPicture>{{4, r, 100, 200}}
                                      : std::vector<RichPicture>{};
    };
    for (int r = 0; r < kRows; ++r)
        store.append(u"name\tvalue", runs, {}, cellsOf(r), row, picturesOf(r));
    const RichCell* firstCells = store[0].cells.data();
    const RichPicture* firstPictures = store[0].pictures.data();
    for (int r = kRows; r < 2 * kRows; ++r)
        store.append(u"name\tvalue", runs, {}, cellsOf(r), row, picturesOf(r));
    QCOMPARE(store[0].cells.data(), firstCells);
    QCOMPARE(store[0].pictures.data(), firstPictures);
    for (const int r : {0, kRows - 1, kRows, 2 * kRows - 1}) {
        const vcl::RichParagraph p = store[static_cast<std::size_t>(r)];
        QCOMPARE(p.cells.size(), std::size_t{2});
        QCOMPARE(p.cells[0].look, r);
        QCOMPARE(p.cells[1].look, r + 1);
        QCOMPARE(p.cells[1].rightTwips, std::int16_t{4000});
        QCOMPARE(p.pictures.empty(), r % kRowsAPicture != 0);
        QCOMPARE(p.row.heightTwips, std::int16_t{34});
    }
    // A last row that goes on past its array's room keeps its cells in one piece.
    constexpr int kMoreCells = 100'000;
    for (int c = 0; c < kMoreCells; ++c)
        store.extendLast(u"x", {}, false, {}, std::vector<RichCell>{{c, c, 0, 0, c}}, row,
                         std::vector<RichPicture>{{c, c, 1, 1}});
    const vcl::RichParagraph last = store[2 * kRows - 1];
    QCOMPARE(last.cells.size(), std::size_t{2} + kMoreCells);
    QCOMPARE(last.cells[1].look, 2 * kRows);
    QCOMPARE(last.cells[2 + kMoreCells - 1].look, kMoreCells - 1);
    QCOMPARE(last.pictures.size(), std::size_t{kMoreCells});
    QCOMPARE(last.pictures[kMoreCells - 1].picture, kMoreCells - 1);
    QCOMPARE(store[0].cells.data(), firstCells);
}

QTEST_MAIN(ParagraphStoreTest)
#include "paragraphstore_test.moc"
