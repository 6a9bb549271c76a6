/*
 * Checks how ViewScrollBars drives the two scroll bars of a QAbstractScrollArea: their policies,
 * their ranges and the scrolling that brings a position into view. The range and reveal tests
 * share a document of known size and a view area of 20 columns by 10 lines, built from the view's
 * own cell size so that the expected numbers hold for whatever font is in use. There fit comes
 * first, since it sets the ranges that later values must lie in.
 */
#include "core/plaintext.h"
#include "vcl/richedit/frame/viewscrollbars.h"
#include "vcl/richedit/plain/plainview.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

using vcl::TextPosition;
using vcl::TScrollStyle;
using vcl::ViewScrollBars;

Q_DECLARE_METATYPE(vcl::TextPosition)

namespace {

// 100 lines of 50 characters each.
std::unique_ptr<vcl::PlainView> wideDocument() {
    std::string bytes;
    for (int line = 0; line < 100; ++line)
        bytes += std::string(50, 'x') + "\r\n";
    auto view = std::make_unique<vcl::PlainView>(std::make_shared<ostrevel::PlainText>(bytes));
    // The format comes before the callers read cellSize, from which they work out the size of the
    // view area.
    view->setFormat(vcl::ViewFormat{});
    return view;
}

} // namespace

class ViewScrollBarsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void styleSetsThePolicies_data();
    void styleSetsThePolicies();
    void rangesCountLinesAndColumns();
    void revealScrollsTheLeast_data();
    void revealScrollsTheLeast();
};

void ViewScrollBarsTest::styleSetsThePolicies_data() {
    // The style picks which bars may show at all; hide then chooses between as needed and always
    // on for those, and leaves the others always off.
    QTest::addColumn<TScrollStyle>("style");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<Qt::ScrollBarPolicy>("horizontal");
    QTest::addColumn<Qt::ScrollBarPolicy>("vertical");
    QTest::newRow("both while needed")
        << TScrollStyle::ssBoth << true << Qt::ScrollBarAsNeeded << Qt::ScrollBarAsNeeded;
    QTest::newRow("both always") << TScrollStyle::ssBoth << false << Qt::ScrollBarAlwaysOn
                                 << Qt::ScrollBarAlwaysOn;
    QTest::newRow("vertical") << TScrollStyle::ssVertical << true << Qt::ScrollBarAlwaysOff
                              << Qt::ScrollBarAsNeeded;
    QTest::newRow("horizontal always")
        << TScrollStyle::ssHorizontal << false << Qt::ScrollBarAlwaysOn << Qt::ScrollBarAlwaysOff;
    QTest::newRow("none") << TScrollStyle::ssNone << false << Qt::ScrollBarAlwaysOff
                          << Qt::ScrollBarAlwaysOff;
}

void ViewScrollBarsTest::styleSetsThePolicies() {
    QFETCH(TScrollStyle, style);
    QFETCH(bool, hide);
    QFETCH(Qt::ScrollBarPolicy, horizontal);
    QFETCH(Qt::ScrollBarPolicy, vertical);
    QAbstractScrollArea area;
    ViewScrollBars bars(area);
    bars.setStyle(style);
    bars.setHideWhenUnneeded(hide);
    QCOMPARE(area.horizontalScrollBarPolicy(), horizontal);
    QCOMPARE(area.verticalScrollBarPolicy(), vertical);
}

void ViewScrollBarsTest::rangesCountLinesAndColumns() {
    QAbstractScrollArea area;
    ViewScrollBars bars(area);
    const auto view = wideDocument();
    const QSize cell = view->cellSize();
    bars.fit(*view, QSize(20 * cell.width(), 10 * cell.height()));
    // Ten lines in view leave 91 tops; the widest line, 50 columns, leaves 31 columns, and one
    // more for the caret after its last character.
    QCOMPARE(area.verticalScrollBar()->maximum(), 91);
    QCOMPARE(area.verticalScrollBar()->pageStep(), 10);
    QCOMPARE(area.horizontalScrollBar()->maximum(), 31);
    QCOMPARE(area.horizontalScrollBar()->pageStep(), 20);
    // Nothing has changed in the document since fit, so its width must not count as changed.
    QVERIFY(!bars.widthChanged(*view));
    area.horizontalScrollBar()->setValue(3);
    area.verticalScrollBar()->setValue(7);
    QCOMPARE(bars.topLine(), 7);
    // The horizontal bar counts columns while left is in pixels, so a value of 3 comes back as
    // three cell widths.
    QCOMPARE(bars.left(*view), 3 * cell.width());
}

void ViewScrollBarsTest::revealScrollsTheLeast_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("column");
    QTest::addColumn<TextPosition>("position");
    QTest::addColumn<int>("expectedTop");
    QTest::addColumn<int>("expectedColumn");
    QTest::newRow("in view") << 5 << 2 << TextPosition{8, 10} << 5 << 2;
    QTest::newRow("above") << 20 << 0 << TextPosition{4, 0} << 4 << 0;
    QTest::newRow("below: the line comes to the bottom")
        << 0 << 0 << TextPosition{30, 0} << 21 << 0;
    QTest::newRow("left of the view") << 0 << 10 << TextPosition{0, 3} << 0 << 3;
    // The whole cell of column 25 must show, not just its left edge: 25 - 20 + 1 = 6.
    QTest::newRow("right: the cell comes to the right edge")
        << 0 << 0 << TextPosition{0, 25} << 0 << 6;
}

void ViewScrollBarsTest::revealScrollsTheLeast() {
    QFETCH(int, top);
    QFETCH(int, column);
    QFETCH(TextPosition, position);
    QFETCH(int, expectedTop);
    QFETCH(int, expectedColumn);
    QAbstractScrollArea area;
    ViewScrollBars bars(area);
    const auto view = wideDocument();
    const QSize cell = view->cellSize();
    const QSize size(20 * cell.width(), 10 * cell.height());
    bars.fit(*view, size);
    // A scroll bar clamps its value to its range, so the starting place can be set only after fit.
    area.verticalScrollBar()->setValue(top);
    area.horizontalScrollBar()->setValue(column);
    bars.reveal(*view, position, size);
    QCOMPARE(area.verticalScrollBar()->value(), expectedTop);
    QCOMPARE(area.horizontalScrollBar()->value(), expectedColumn);
}

QTEST_MAIN(ViewScrollBarsTest)
#include "viewscrollbars_test.moc"
