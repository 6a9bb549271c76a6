/*
 * Checks when the caret blinks and what it shows meanwhile. A restart shows the caret at once, and
 * turns follow only with the focus and a flash time above zero. The flash time belongs to the
 * whole application, so each test sets it before its first restart.
 */
#include "vcl/richedit/frame/caretblink.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using vcl::CaretBlink;

class CaretBlinkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blinksOnlyWhileFocusedWithAFlashTime_data();
    void blinksOnlyWhileFocusedWithAFlashTime();
    void turnsToggleAndARestartShowsTheCaret();
};

void CaretBlinkTest::blinksOnlyWhileFocusedWithAFlashTime_data() {
    QTest::addColumn<int>("flashTime");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("blinking");
    QTest::newRow("focused") << 1000 << true << true;
    QTest::newRow("unfocused") << 1000 << false << false;
    QTest::newRow("no flash time") << 0 << true << false;
}

void CaretBlinkTest::blinksOnlyWhileFocusedWithAFlashTime() {
    QFETCH(int, flashTime);
    QFETCH(bool, focused);
    QFETCH(bool, blinking);
    QApplication::setCursorFlashTime(flashTime);
    CaretBlink blink;
    blink.restart(focused);
    QCOMPARE(blink.blinking(), blinking);
    QVERIFY(blink.on());
}

void CaretBlinkTest::turnsToggleAndARestartShowsTheCaret() {
    QApplication::setCursorFlashTime(20);
    CaretBlink blink;
    QSignalSpy toggled(&blink, &CaretBlink::toggled);
    blink.restart(true);
    QVERIFY(toggled.wait());
    QVERIFY(!blink.on());
    blink.restart(true);
    QVERIFY(blink.on());
    QVERIFY(blink.blinking());
    // Losing the focus keeps the caret as it is, blinking no more.
    QVERIFY(toggled.wait());
    // The turn just waited for has hidden the caret. Finding it still hidden shows that stop()
    // ends the turns without showing it, as restart() would.
    blink.stop();
    QVERIFY(!blink.on());
    QVERIFY(!blink.blinking());
}

QTEST_MAIN(CaretBlinkTest)
#include "caretblink_test.moc"
