#include "vcl/richedit/frame/scrollbargrooves.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

using vcl::ScrollBarGrooves;

class ScrollBarGroovesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drawsAsTheApplicationStyle_data();
    void drawsAsTheApplicationStyle();
};

void ScrollBarGroovesTest::initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void ScrollBarGroovesTest::drawsAsTheApplicationStyle_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("vertical") << Qt::Vertical << true;
    QTest::newRow("horizontal") << Qt::Horizontal << true;
    QTest::newRow("disabled") << Qt::Vertical << false;
}

// The kept groove, with the slider drawn on it wherever it stands, looks as the style draws the
// whole bar; and it follows a new size.
void ScrollBarGroovesTest::drawsAsTheApplicationStyle() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, enabled);
    ScrollBarGrooves grooves;
    QScrollBar kept(orientation);
    QScrollBar drawn(orientation);
    kept.setStyle(&grooves);
    for (QScrollBar* bar : {&kept, &drawn}) {
        bar->setRange(0, 1000);
        bar->setPageStep(50);
        bar->setEnabled(enabled);
    }
    const QSize sizes[] = {orientation == Qt::Vertical ? QSize(16, 400) : QSize(400, 16),
                           orientation == Qt::Vertical ? QSize(16, 250) : QSize(250, 16)};
    for (const QSize size : sizes) {
        kept.resize(size);
        drawn.resize(size);
        for (const int value : {0, 1, 500, 999, 1000}) {
            kept.setValue(value);
            drawn.setValue(value);
            QCOMPARE(kept.grab().toImage(), drawn.grab().toImage());
        }
    }
}

QTEST_MAIN(ScrollBarGroovesTest)
#include "scrollbargrooves_test.moc"
