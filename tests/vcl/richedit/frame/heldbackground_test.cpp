#include "vcl/richedit/frame/heldbackground.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

using vcl::HeldBackground;

namespace {

// The view's black page, and any other colour the rows show.
constexpr QRgb kBackground = 0xff000000;
constexpr QRgb kInk = 0xffaaaaaa;
// Enough steps of each kind, in every order, to meet every case of the rule many times.
constexpr int kSteps = 20000;
// A seed of its own, so a fault shows the same way every run.
constexpr quint32 kSeed = 437;

void fill(QImage& frame, int y, int x0, int x1, QRgb colour) {
    for (int x = x0; x < x1; ++x)
        frame.setPixel(x, y, colour);
}

} // namespace

class HeldBackgroundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatItHoldsIsBackground_data();
    void whatItHoldsIsBackground();
    void anotherFrameOrColourIsForgotten();
};

void HeldBackgroundTest::whatItHoldsIsBackground_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 7;
    QTest::newRow("wide") << 300;
}

// Drawings of rows (ink, then the background only up to where the row holds it), things drawn
// over them and rows written by scrolls, in any order: every pixel from a row's held x on is the
// background, and each drawn row shows exactly what was drawn.
void HeldBackgroundTest::whatItHoldsIsBackground() {
    QFETCH(int, width);
    // Enough rows for a scroll to write some and leave others.
    constexpr int kRows = 5;
    QImage frame(width, kRows, QImage::Format_RGB32);
    frame.fill(kInk);
    HeldBackground held;
    held.paintInto(frame, kBackground);
    QRandomGenerator random(kSeed);
    auto below = [&](int bound) {
        return static_cast<int>(random.bounded(bound));
    };
    for (int step = 0; step < kSteps; ++step) {
        const int y = below(kRows);
        switch (below(4)) {
        case 0:
        case 1: {
            const int x0 = below(width);
            const int x1 = x0 + 1 + below(width - x0);
            const int ink = x0 + below(x1 - x0 + 1);
            fill(frame, y, x0, ink, kInk);
            fill(frame, y, ink, held.fillEnd(y, ink, x1), kBackground);
            held.drew(y, x1, ink);
            for (int x = ink; x < x1; ++x)
                QVERIFY2(frame.pixel(x, y) == kBackground, qPrintable(QString::number(step)));
            break;
        }
        case 2: {
            const QRect caret(below(width), y, 1 + below(2), 1 + below(2));
            for (int cy = caret.top(); cy <= std::min(caret.bottom(), kRows - 1); ++cy)
                fill(frame, cy, caret.left(), std::min(caret.right() + 1, width), kInk);
            held.inked(caret);
            break;
        }
        default: {
            const int bottom = y + below(kRows - y);
            for (int row = y; row <= bottom; ++row)
                fill(frame, row, 0, width, kInk);
            held.forgetRows(y, bottom);
            break;
        }
        }
        for (int row = 0; row < kRows; ++row)
            for (int x = held.from(row); x < width; ++x)
                QVERIFY2(
                    frame.pixel(x, row) == kBackground,
                    qPrintable(QStringLiteral("step %1 row %2 x %3").arg(step).arg(row).arg(x)));
    }
}

// What is known holds for the pixels it was learnt on only.
void HeldBackgroundTest::anotherFrameOrColourIsForgotten() {
    QImage frame(10, 2, QImage::Format_RGB32);
    QImage other(10, 2, QImage::Format_RGB32);
    HeldBackground held;
    held.paintInto(frame, kBackground);
    QCOMPARE(held.from(0), 10);
    held.drew(0, 10, 4);
    QCOMPARE(held.from(0), 4);
    held.paintInto(frame, kBackground);
    QCOMPARE(held.from(0), 4);
    held.paintInto(frame, kInk);
    QCOMPARE(held.from(0), 10);
    held.paintInto(frame, kBackground);
    held.drew(0, 10, 4);
    held.paintInto(other, kBackground);
    QCOMPARE(held.from(0), 10);
    held.paintInto(frame, kBackground);
    held.drew(0, 10, 4);
    held.forget();
    QCOMPARE(held.from(0), 10);
}

QTEST_GUILESS_MAIN(HeldBackgroundTest)
#include "heldbackground_test.moc"
