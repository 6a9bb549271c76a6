/*
 * Checks that a scroll bar drawn through ScrollBarGrooves has the same pixels as one drawn by the
 * application's style. Each data row gives an orientation, an enabled state and a pixel ratio; the
 * test takes two bars through the same sizes and values and compares their images after each
 * change. One grooves object serves a whole row, so a groove left over from an earlier size would
 * show as a difference.
 */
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
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        const QByteArray at = " at " + QByteArray::number(ratio);
        QTest::newRow(QByteArray("vertical" + at).constData()) << Qt::Vertical << true << ratio;
        QTest::newRow(QByteArray("horizontal" + at).constData()) << Qt::Horizontal << true << ratio;
        QTest::newRow(QByteArray("disabled" + at).constData()) << Qt::Vertical << false << ratio;
    }
}

namespace {

QImage rendered(QWidget& widget, qreal ratio) {
    // The image is measured in device pixels and rounded: 16 by 250 at 1.25 gives 20 by 312.5,
    // hence 20 by 313.
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, which would make the comparison random wherever the
    // bar paints nothing.
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

} // namespace

// The kept groove, with the slider drawn on it wherever it stands, looks as the style draws the
// whole bar, at any density; and it follows a new size.
void ScrollBarGroovesTest::drawsAsTheApplicationStyle() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, enabled);
    QFETCH(qreal, ratio);
    ScrollBarGrooves grooves;
    QScrollBar kept(orientation);
    QScrollBar drawn(orientation);
    // A widget takes no ownership of its style, so grooves is declared before the bars and
    // outlives them.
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
            QCOMPARE(rendered(kept, ratio), rendered(drawn, ratio));
        }
    }
}

QTEST_MAIN(ScrollBarGroovesTest)
#include "scrollbargrooves_test.moc"
