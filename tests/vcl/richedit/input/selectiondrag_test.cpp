/*
 * Checks how SelectionDrag turns pointer positions into requests to its host, with a recording
 * host in place of a viewer. A drag starts with begin or beginByWords; moveTo selects up to the
 * pointer and decides whether scrolling is wanted, and scrollStep scrolls once and selects again.
 * The tests call scrollStep themselves, so no time passes and each request can be compared
 * exactly.
 */
#include "vcl/richedit/input/selectiondrag.h"

#include <QTest>
#include <vector>

using vcl::SelectionDrag;
using vcl::TextPosition;
using vcl::WordSpan;

namespace {

// A view 100 by 50 that records what the drag asks of it.
class RecordingHost : public SelectionDrag::Host {
public:
    QRect dragArea() const override { return QRect(0, 0, 100, 50); }
    void dragScroll(int dx, int dy) override { scrolls.emplace_back(dx, dy); }
    void dragSelectTo(QPoint inside, const std::optional<WordSpan>& word) override {
        points.push_back(inside);
        // Holds the latest request alone, so a drag by characters after one by words sets it back
        // to false.
        byWords = word.has_value();
    }

    std::vector<QPoint> scrolls;
    std::vector<QPoint> points;
    bool byWords = false;
};

} // namespace

class SelectionDragTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pastAnEdgeScrollsThatWay_data();
    void pastAnEdgeScrollsThatWay();
    void backInsideOrEndedScrollsNoMore();
    void aDoubleClickDragsByWords();
};

void SelectionDragTest::pastAnEdgeScrollsThatWay_data() {
    QTest::addColumn<QPoint>("pointer");
    // The step is a direction, -1, 0 or 1 on each axis, however far out the pointer is: 80 and 60
    // both give 1 downwards.
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QPoint>("selectedTo");
    QTest::newRow("inside") << QPoint(40, 20) << QPoint(0, 0) << QPoint(40, 20);
    QTest::newRow("above") << QPoint(40, -5) << QPoint(0, -1) << QPoint(40, 0);
    QTest::newRow("below") << QPoint(40, 80) << QPoint(0, 1) << QPoint(40, 49);
    QTest::newRow("left") << QPoint(-3, 20) << QPoint(-1, 0) << QPoint(0, 20);
    // An area 100 wide has its last pixel at 99, so 100 is already outside and the selection is
    // held to 99.
    QTest::newRow("right") << QPoint(100, 20) << QPoint(1, 0) << QPoint(99, 20);
    QTest::newRow("below right") << QPoint(150, 60) << QPoint(1, 1) << QPoint(99, 49);
}

void SelectionDragTest::pastAnEdgeScrollsThatWay() {
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, step);
    QFETCH(QPoint, selectedTo);
    RecordingHost host;
    SelectionDrag drag(host);
    drag.begin(QPoint(10, 10));
    drag.moveTo(pointer);
    QCOMPARE(drag.scrolling(), step != QPoint(0, 0));
    // One point after two calls: begin by itself asks for no selection.
    QCOMPARE(host.points, std::vector<QPoint>{selectedTo});
    drag.scrollStep();
    // With the pointer inside, the step still reaches the host, as a scroll by (0, 0).
    QCOMPARE(host.scrolls, std::vector<QPoint>{step});
    // Each step selects anew under the pointer, as the scrolled text comes under it.
    QCOMPARE(host.points, (std::vector<QPoint>{selectedTo, selectedTo}));
    QVERIFY(!host.byWords);
}

void SelectionDragTest::backInsideOrEndedScrollsNoMore() {
    RecordingHost host;
    SelectionDrag drag(host);
    drag.begin(QPoint(10, 10));
    drag.moveTo(QPoint(10, 70));
    QVERIFY(drag.scrolling());
    drag.moveTo(QPoint(10, 30));
    QVERIFY(!drag.scrolling());

    drag.moveTo(QPoint(10, 70));
    drag.end();
    QVERIFY(!drag.active());
    QVERIFY(!drag.scrolling());
    // The moves above have recorded points; they are cleared so that any found below would come
    // from a step after the end.
    host.points.clear();
    drag.scrollStep();
    QVERIFY(host.scrolls.empty());
    QVERIFY(host.points.empty());
}

void SelectionDragTest::aDoubleClickDragsByWords() {
    RecordingHost host;
    SelectionDrag drag(host);
    drag.beginByWords({TextPosition{0, 4}, TextPosition{0, 7}});
    QVERIFY(drag.active());
    drag.moveTo(QPoint(60, 20));
    QVERIFY(host.byWords);
    // A press after it drags by characters again.
    drag.end();
    drag.begin(QPoint(5, 5));
    drag.moveTo(QPoint(60, 20));
    QVERIFY(!host.byWords);
}

QTEST_MAIN(SelectionDragTest)
#include "selectiondrag_test.moc"
