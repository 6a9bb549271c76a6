/*
 * Checks a status bar control from the outside: it paints the bar into an image and reads pixels,
 * counts its paints, and asks its child size grip and its accessible interface. Each test builds
 * its own window with one bar along the bottom edge, sets a text or a property, and compares the
 * result with the rectangles the bar itself reports. The window's palette gives the panel's edges
 * colours that differ from the bar's face, so edge, text and empty ground can be told apart.
 */
#include "grab.h"
#include "paintcounter.h"
#include "testpictures.h"
#include "vcl/controls/controlaccessible.h"
#include "vcl/controls/tstatusbar.h"

#include <QAccessible>
#include <QSizeGrip>
#include <QtTest>

using vcl::TStatusBar;
using namespace testsupport;

namespace {

// The layout's bar: 19 pixels high across a 659-pixel window.
constexpr int kWidth = 659;
constexpr int kHeight = 19;

// Given to the bar as its Color. It must differ from kShadow and kHighlight, or the edge checks
// would pass on a bar without edges.
const QColor kFace(212, 208, 200);

// The leftmost and rightmost columns of the rectangle holding something else than `ground`.
std::pair<int, int> inkColumns(const QImage& image, const QRect& area, const QColor& ground) {
    // Both stay -1 when the whole area is `ground`, which the callers use as "nothing there".
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixelColor(x, y) != ground) {
                // Columns run left to right, so the first hit is kept and `last` moves on with
                // each later one: ink in columns 5 to 9 gives {5, 9}.
                if (first < 0)
                    first = x;
                last = x;
                // One differing pixel settles the column; the rest of its rows need no look.
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

private:
    // `window` is declared before `bar` because the bar is constructed with it as parent; the
    // window then deletes the bar as its child.
    struct Fixture {
        QWidget window;
        TStatusBar* bar;

        Fixture() : bar(new TStatusBar(&window)) {
            window.setPalette(testPalette());
            window.resize(kWidth, 100);
            // 100 - 19 = 81, so the bar fills rows 81 to 99, the window's last.
            bar->setGeometry(0, 100 - kHeight, kWidth, kHeight);
            // setProperty returns true only for a property the class declares, so this also
            // catches a renamed one.
            QVERIFY(bar->setProperty("SimplePanel", true));
            QVERIFY(bar->setProperty("Color", kFace));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
    };

private Q_SLOTS:
    void text_leftAlignedInOneSunkenPanel();
    void text_cutAtThePanelsEnd();
    void text_newShowsAtOnce_sameChangesNothing();
    void sizeGrip_atRightEnd_hiddenWhileMaximised();
    void sizeGrip_off_panelSpansTheBar();
    void font_isTheParents();
    void accessible_textIsTheStatus();
};

void StatusBarTest::text_leftAlignedInOneSunkenPanel() {
    Fixture fixture;
    fixture.bar->SetSimpleText(QStringLiteral("/home/user/art.nfo "));
    const QImage image = grab(*fixture.bar, QStringLiteral("statusbar_text"));
    const QRect panel = fixture.bar->PanelRect();
    // Sunken means dark at the top and left, light at the bottom and right. The edges are sampled
    // at their middles, away from the corners where two colours meet.
    QCOMPARE(image.pixelColor(panel.center().x(), panel.top()), kShadow);
    QCOMPARE(image.pixelColor(panel.left(), panel.center().y()), kShadow);
    QCOMPARE(image.pixelColor(panel.center().x(), panel.bottom()), kHighlight);
    QCOMPARE(image.pixelColor(panel.right(), panel.center().y()), kHighlight);

    const auto [first, last] = inkColumns(image, fixture.bar->TextRect(), kFace);
    // Needed before the next check, which -1 would also pass.
    QVERIFY(first >= 0);
    QVERIFY2(first <= fixture.bar->TextRect().left() + 2, "text starts at the left");
    // A short text ending in the left half rules out centring and right alignment.
    QVERIFY(last < panel.width() / 2);
}

void StatusBarTest::text_cutAtThePanelsEnd() {
    Fixture fixture;
    // Far wider than the 659-pixel bar, so the text has to be cut.
    fixture.bar->SetSimpleText(QString(400, u'W'));
    const QImage image = grab(*fixture.bar, QStringLiteral("statusbar_long"));
    const QRect text = fixture.bar->TextRect();
    const auto [first, last] = inkColumns(image, text, kFace);
    // The ink must come near the end of the text area; 8 pixels are allowed for a gap there.
    QVERIFY(last >= text.right() - 8);
    // Nothing of the text beyond the panel: its edge and the grip stay as they are.
    const QRect panel = fixture.bar->PanelRect();
    QCOMPARE(image.pixelColor(panel.right(), panel.center().y()), kHighlight);
    // A strip one pixel wide just right of the panel; -1 says it holds nothing but the face
    // colour.
    QCOMPARE(inkColumns(image, QRect(panel.right() + 1, panel.top() + 1, 1, 4), kFace).first, -1);
}

void StatusBarTest::text_newShowsAtOnce_sameChangesNothing() {
    Fixture fixture;
    // Lets paints still pending from the first showing run out before the counter starts.
    QCoreApplication::processEvents();
    PaintCounter paints(fixture.bar);
    fixture.bar->SetSimpleText(QStringLiteral("first"));
    // No events are processed since the call, so the paint must have happened inside
    // SetSimpleText.
    QCOMPARE(paints.count, 1);
    fixture.bar->SetSimpleText(QStringLiteral("first"));
    // A repaint merely posted for the unchanged text would run here and be counted.
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 1);
    // The property must behave as the setter does, painting before it returns.
    fixture.bar->setProperty("SimpleText", QStringLiteral("second"));
    QCOMPARE(paints.count, 2);
    QCOMPARE(fixture.bar->SimpleText(), QStringLiteral("second"));
}

void StatusBarTest::sizeGrip_atRightEnd_hiddenWhileMaximised() {
    Fixture fixture;
    const auto* grip = fixture.bar->findChild<QSizeGrip*>();
    QVERIFY(grip);
    QVERIFY(grip->isVisible());
    // QRect::right() is left + width - 1, so the last column of a 659-pixel bar is 658.
    QCOMPARE(grip->geometry().right(), kWidth - 1);
    QCOMPARE(grip->geometry().bottom(), kHeight - 1);
    QVERIFY(fixture.bar->PanelRect().right() < grip->geometry().left());

    fixture.window.showMaximized();
    // The window state may change some time after the call, hence the retrying check.
    QTRY_VERIFY(!grip->isVisible());
    // The grip keeps its place at the bar's end while hidden, measured against the bar's present
    // width.
    QCOMPARE(grip->geometry().right(), fixture.bar->width() - 1);
    fixture.window.showNormal();
    QTRY_VERIFY(grip->isVisible());
}

void StatusBarTest::sizeGrip_off_panelSpansTheBar() {
    Fixture fixture;
    QVERIFY(fixture.bar->setProperty("SizeGrip", false));
    QVERIFY(!fixture.bar->findChild<QSizeGrip*>()->isVisible());
    QCOMPARE(fixture.bar->PanelRect().right(), kWidth - 1);
    // Going back to normal brings a grip back in the test above; one switched off must stay hidden
    // through the same round.
    fixture.window.showMaximized();
    fixture.window.showNormal();
    QCoreApplication::processEvents();
    QVERIFY(!fixture.bar->findChild<QSizeGrip*>()->isVisible());
}

void StatusBarTest::font_isTheParents() {
    Fixture fixture;
    QFont windowFont(QStringLiteral("DejaVu Sans"));
    windowFont.setPixelSize(11);
    fixture.window.setFont(windowFont);
    // True without having been set here, so following the parent is the default.
    QVERIFY(fixture.bar->ParentFont());
    QCOMPARE(fixture.bar->font().pixelSize(), 11);
    // The bar's own Font() counts in another unit than Qt's pixels: the same font is 11 there and
    // 8 here.
    QCOMPARE(fixture.bar->Font().Size, 8);
}

void StatusBarTest::accessible_textIsTheStatus() {
    // The application object installs this in the program; here a bare QApplication runs.
    vcl::installControlAccessibility();
    Fixture fixture;
    fixture.bar->SetSimpleText(QStringLiteral("/home/user/art.nfo "));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(fixture.bar);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StatusBar);
    // The trailing blank belongs to the status and must not be trimmed from the name.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("/home/user/art.nfo "));
}

QTEST_MAIN(StatusBarTest)
#include "statusbar_test.moc"
