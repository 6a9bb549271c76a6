/*
 * Drives a flat speed button with mouse events and checks its look, draw state, clicks, hints,
 * caption, focus and accessibility. The fixture puts the button at the top left corner of a shown
 * host, so a point means the same in the button, the host and the grabbed image. The table tests
 * play lists of actions on the button directly, then read pixels or the draw state. Two others
 * send the pointer through the host's window, where Qt itself works out entering and leaving;
 * these must wait until the host is exposed.
 */
#include "grab.h"
#include "paintcounter.h"
#include "testpictures.h"
#include "vcl/controls/controlaccessible.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/failures/exception.h"

#include <QAccessible>
#include <QtTest>

using vcl::TSpeedButton;
using namespace testsupport;

namespace {

// The layout's button: 35 x 35 with its 16 x 16 picture 10 pixels in.
constexpr int kButtonSize = 35;
// Follows from the sizes: 35 less 16 leaves 19 spare pixels, and the odd one goes to the left and
// top, giving 10.
constexpr int kPictureOffset = 10;

// What the tests do with the mouse, in the button's own coordinates.
enum class Step { Enter, Leave, Press, Move, Release, RightPress, RightRelease };

// One entry in a test's list of mouse steps; the position is not used for Leave.
struct Action {
    Step step;
    QPoint pos;
};

// The middle of the 35-pixel button, counted from 0.
const QPoint kInside(17, 17);

// Where a 16-pixel picture starts in the button's height.
int centred16() {
    // Adding 1 rounds an odd remainder up: (35 - 16 + 1) / 2 is 10, the same as kPictureOffset.
    return (kButtonSize - 16 + 1) / 2;
}
// Past the button's right edge at 35 but still within the 100-pixel host, so the pointer leaves
// the button and not the window.
const QPoint kOutside(60, 17);

} // namespace

// Lets a list of actions be stored in a QVariant, and so be a column of the test tables.
Q_DECLARE_METATYPE(QList<Action>)

class SpeedButtonTest : public QObject {
    Q_OBJECT

private:
    // A shown host in the test colours holding one flat button.
    struct Fixture {
        // Built before the button, which takes it as parent, and deletes the button when the
        // fixture ends.
        QWidget host;
        TSpeedButton* button;
        int clicks = 0;
        // Who raised the last click; null until there was one.
        QObject* sender = nullptr;

        Fixture() : button(new TSpeedButton(&host)) {
            host.setPalette(testPalette());
            host.setAutoFillBackground(true);
            host.resize(100, 50);
            button->setGeometry(0, 0, kButtonSize, kButtonSize);
            button->SetFlat(true);
            button->SetGlyphImage(twoHalfGlyph());
            // The glyph image holds two pictures side by side: the left half is drawn while the
            // button is enabled, the right half while it is disabled.
            button->SetNumGlyphs(2);
            // The handler writes to this fixture through its pointer, so the fixture must not move
            // while the button lives.
            button->SetOnClick([this](QObject* from) {
                ++clicks;
                sender = from;
            });
            // Does not wait for the window system; tests that use the window handle wait for
            // exposure themselves.
            host.show();
        }

        // Plays one step on the button itself. Events are delivered before the call returns, so
        // the draw state can be read right after it.
        void Do(const Action& action) {
            switch (action.step) {
            case Step::Enter: {
                // Takes the point in the button, the window and the screen. The first two are
                // equal because the button sits at the host's origin.
                QEnterEvent event(QPointF(action.pos), QPointF(action.pos),
                                  QPointF(button->mapToGlobal(action.pos)));
                QCoreApplication::sendEvent(button, &event);
                break;
            }
            case Step::Leave: {
                QEvent event(QEvent::Leave);
                QCoreApplication::sendEvent(button, &event);
                break;
            }
            case Step::Press:
                QTest::mousePress(button, Qt::LeftButton, {}, action.pos);
                break;
            case Step::Move:
                QTest::mouseMove(button, action.pos);
                break;
            case Step::Release:
                QTest::mouseRelease(button, Qt::LeftButton, {}, action.pos);
                break;
            case Step::RightPress:
                QTest::mousePress(button, Qt::RightButton, {}, action.pos);
                break;
            case Step::RightRelease:
                QTest::mouseRelease(button, Qt::RightButton, {}, action.pos);
                break;
            }
        }
    };

private Q_SLOTS:
    void drawing_data();
    void drawing();
    void clickRule_data();
    void clickRule();
    void pointer_comingAndGoing_hoverAndRest();
    void clickRule_throughTheWindowSystem();
    void enabledRedrawsAtOnce_showHintPaintsNothing();
    void showHint_followsParentUntilSet();
    void caption_centredBesideThePicture_data();
    void caption_centredBesideThePicture();
    void neverTakesFocus();
    void accessible_nameIsHint_stateFollowsEnabled();
    void glyph_unreadablePathThrows();
};

void SpeedButtonTest::drawing_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QColor>("topLeftEdges");
    QTest::addColumn<QColor>("bottomRightEdges");
    QTest::addColumn<QPoint>("pictureAt");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("white");

    const QList<Action> none;
    const QList<Action> hover{{Step::Enter, kInside}};
    const QList<Action> pressed{{Step::Enter, kInside}, {Step::Press, kInside}};
    const QPoint atRest(kPictureOffset, kPictureOffset);
    // A pressed button shifts its picture one pixel right and down, from 10, 10 to 11, 11.
    const QPoint pushed(kPictureOffset + 1, kPictureOffset + 1);

    // An edge in the background colour means that no frame is drawn there.
    QTest::newRow("rest: no frame, left half")
        << true << none << kBackground << kBackground << atRest << kEnabledInk << kWhite;
    QTest::newRow("hover: raised frame")
        << true << hover << kHighlight << kShadow << atRest << kEnabledInk << kWhite;
    // The two edge colours of the raised frame change places, which makes the frame look sunken.
    QTest::newRow("pressed: sunken frame, picture pushed")
        << true << pressed << kShadow << kHighlight << pushed << kEnabledInk << kWhite;
    // White of the disabled picture is drawn in the highlight colour.
    QTest::newRow("disabled under the pointer: no frame, right half")
        << false << hover << kBackground << kBackground << atRest << kDisabledInk << kHighlight;
    QTest::newRow("disabled, pressed: still no frame")
        << false << pressed << kBackground << kBackground << atRest << kDisabledInk << kHighlight;
}

void SpeedButtonTest::drawing() {
    QFETCH(bool, enabled);
    QFETCH(QList<Action>, actions);
    QFETCH(QColor, topLeftEdges);
    QFETCH(QColor, bottomRightEdges);
    QFETCH(QPoint, pictureAt);
    QFETCH(QColor, ink);
    QFETCH(QColor, white);

    Fixture fixture;
    // Set before the actions, so the disabled rows get their mouse events while already disabled.
    fixture.button->SetEnabled(enabled);
    for (const Action& action : actions)
        fixture.Do(action);
    // The picture's name takes the row's tag up to the colon, with spaces made underscores:
    // "hover: raised frame" gives speedbutton_hover.
    const QImage image = grab(
        fixture.host,
        QStringLiteral("speedbutton_") +
            QString::fromLatin1(QTest::currentDataTag()).section(u':', 0, 0).replace(u' ', u'_'));

    // Edges are sampled at their middle, 17, clear of the corners where the two frame colours
    // meet.
    const int middle = kButtonSize / 2;
    const int last = kButtonSize - 1;
    QCOMPARE(image.pixelColor(middle, 0), topLeftEdges);
    QCOMPARE(image.pixelColor(0, middle), topLeftEdges);
    QCOMPARE(image.pixelColor(middle, last), bottomRightEdges);
    QCOMPARE(image.pixelColor(last, middle), bottomRightEdges);
    // No fill: inside the frame the host shows.
    QCOMPARE(image.pixelColor(1, 1), kBackground);
    QCOMPARE(image.pixelColor(last - 1, last - 1), kBackground);

    // The picture's square starts 2 pixels into it; its corner pixel is olive, so transparent.
    QCOMPARE(image.pixelColor(pictureAt + QPoint(2, 2)), ink);
    // The ink square runs from 2 to 13 in both directions, so this is its last pixel, and 1 and 14
    // just below are the first ones outside it.
    QCOMPARE(image.pixelColor(pictureAt + QPoint(13, 13)), ink);
    QCOMPARE(image.pixelColor(pictureAt + QPoint(1, 1)), kBackground);
    QCOMPARE(image.pixelColor(pictureAt + QPoint(14, 14)), kBackground);
    QCOMPARE(image.pixelColor(pictureAt + QPoint(4, 4)), white);
}

void SpeedButtonTest::clickRule_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<TSpeedButton::DrawState>("during");
    QTest::addColumn<TSpeedButton::DrawState>("after");

    using S = TSpeedButton::DrawState;
    const Action enter{Step::Enter, kInside};
    const Action press{Step::Press, kInside};
    const Action release{Step::Release, kInside};
    const Action moveOut{Step::Move, kOutside};
    const Action moveIn{Step::Move, kInside};
    const Action releaseOut{Step::Release, kOutside};

    // `during` is the look before the last action, `after` the look after it.
    QTest::newRow("press and release inside")
        << true << QList<Action>{enter, press, release} << 1 << S::Pressed << S::Hover;
    QTest::newRow("release outside raises nothing, at rest")
        << true << QList<Action>{enter, press, moveOut, releaseOut} << 0 << S::Hover << S::Rest;
    // The button stays armed while held: coming back shows it pressed again without a new press.
    QTest::newRow("moved out shows hover, back shows pressed")
        << true << QList<Action>{enter, press, moveOut, moveIn} << 0 << S::Hover << S::Pressed;
    QTest::newRow("out and back, released inside: one click")
        << true << QList<Action>{enter, press, moveOut, moveIn, release} << 1 << S::Pressed
        << S::Hover;
    QTest::newRow("right button works nothing")
        << true << QList<Action>{enter, {Step::RightPress, kInside}, {Step::RightRelease, kInside}}
        << 0 << S::Hover << S::Hover;
    // The state is Disabled even with the pointer on the button, so being disabled outranks hover
    // and pressed.
    QTest::newRow("disabled ignores the mouse")
        << false << QList<Action>{enter, press, release} << 0 << S::Disabled << S::Disabled;
    QTest::newRow("released, then the pointer left")
        << true << QList<Action>{enter, press, release, {Step::Leave, {}}} << 1 << S::Hover
        << S::Rest;
}

void SpeedButtonTest::clickRule() {
    QFETCH(bool, enabled);
    QFETCH(QList<Action>, actions);
    QFETCH(int, clicks);
    QFETCH(TSpeedButton::DrawState, during);
    QFETCH(TSpeedButton::DrawState, after);

    Fixture fixture;
    fixture.button->SetEnabled(enabled);
    // Stops before the last action. For enter, press, release, the state is read after the press
    // and again after the release. A row needs at least one action, as last() requires a list that
    // is not empty.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i)
        fixture.Do(actions[i]);
    QCOMPARE(fixture.button->State(), during);
    fixture.Do(actions.last());
    QCOMPARE(fixture.button->State(), after);
    QCOMPARE(fixture.clicks, clicks);
    // Without a click the sender is still null, so there is nothing to compare.
    if (clicks > 0)
        QCOMPARE(fixture.sender, fixture.button);
}

void SpeedButtonTest::pointer_comingAndGoing_hoverAndRest() {
    // Through the window system, as the pointer moves: Qt tells the button it came and went.
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.host));
    QWindow* window = fixture.host.windowHandle();
    // A point on the host but off the button, so that the next move really enters the button.
    QTest::mouseMove(window, QPoint(80, 40));
    QCOMPARE(fixture.button->State(), TSpeedButton::DrawState::Rest);
    QTest::mouseMove(window, kInside);
    // Entering is reported through the window system and may take a few turns of the event loop,
    // so the state is polled.
    QTRY_COMPARE(fixture.button->State(), TSpeedButton::DrawState::Hover);
    QTest::mouseMove(window, QPoint(80, 40));
    QTRY_COMPARE(fixture.button->State(), TSpeedButton::DrawState::Rest);
    // Disabled, it still learns of the pointer (tooltips need that) but shows no frame.
    fixture.button->SetEnabled(false);
    QTest::mouseMove(window, kInside);
    QTRY_VERIFY(fixture.button->underMouse());
    QCOMPARE(fixture.button->State(), TSpeedButton::DrawState::Disabled);
    fixture.button->SetEnabled(true);
    // No mouse event comes between enabling and this check: the button kept track of the pointer
    // while disabled and shows the hover at once.
    QCOMPARE(fixture.button->State(), TSpeedButton::DrawState::Hover);
}

void SpeedButtonTest::clickRule_throughTheWindowSystem() {
    // The window system holds the pointer for the button while its button is down, and tells
    // of coming and going only after the release.
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.host));
    QWindow* window = fixture.host.windowHandle();
    const QPoint away(80, 40);
    QTest::mouseMove(window, kInside);
    QTest::mousePress(window, Qt::LeftButton, {}, kInside);
    QCOMPARE(fixture.button->State(), TSpeedButton::DrawState::Pressed);
    QTest::mouseMove(window, away);
    // The pointer is off the button but the mouse button is still down, so the look is Hover and
    // not yet Rest.
    QTRY_COMPARE(fixture.button->State(), TSpeedButton::DrawState::Hover);
    QTest::mouseRelease(window, Qt::LeftButton, {}, away);
    QTRY_COMPARE(fixture.button->State(), TSpeedButton::DrawState::Rest);
    // The release happened outside the button, so it does not count as a click.
    QCOMPARE(fixture.clicks, 0);

    // A second round shows that the abandoned press left nothing behind that would block or double
    // the next click.
    QTest::mouseMove(window, kInside);
    QTest::mouseClick(window, Qt::LeftButton, {}, kInside);
    QCOMPARE(fixture.clicks, 1);
    QTRY_COMPARE(fixture.button->State(), TSpeedButton::DrawState::Hover);
}

void SpeedButtonTest::enabledRedrawsAtOnce_showHintPaintsNothing() {
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.host));
    // Paints still waiting from the first showing are finished here, before counting starts;
    // otherwise they would add to the count.
    QCoreApplication::processEvents();
    PaintCounter paints(fixture.button);

    fixture.button->SetEnabled(false);
    // Checked without processing events, so the repaint has to happen inside SetEnabled and not be
    // queued.
    QCOMPARE(paints.count, 1);

    // Setting false and then true guarantees a real change whatever the value was before. Events
    // are then processed so that a queued repaint would be counted too.
    fixture.button->SetShowHint(false);
    fixture.button->SetShowHint(true);
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 1);
}

void SpeedButtonTest::showHint_followsParentUntilSet() {
    // Declared before the button, so the button is destroyed first and takes itself off its
    // parent, which then does not delete it again.
    QWidget parent;
    // A plain QWidget has no such property, so this makes a dynamic one, and the button must look
    // it up by name.
    parent.setProperty("ShowHint", false);
    TSpeedButton button(&parent);
    QVERIFY(button.ParentShowHint());
    QVERIFY(!button.ShowHint());
    parent.setProperty("ShowHint", true);
    QVERIFY(button.ShowHint());

    // The parent says true at this point, so a false result can come only from the button's own
    // value. Setting it also ends the following of the parent.
    button.SetShowHint(false);
    QVERIFY(!button.ParentShowHint());
    QVERIFY(!button.ShowHint());
}

void SpeedButtonTest::caption_centredBesideThePicture_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("caption alone") << false;
    QTest::newRow("picture, then caption") << true;
}

void SpeedButtonTest::caption_centredBesideThePicture() {
    QFETCH(bool, withPicture);
    Fixture fixture;
    // The host grows along with the button, which would otherwise stick out past its 100 pixels
    // and be cut off in the grabbed image.
    fixture.host.resize(150, 50);
    fixture.button->resize(120, kButtonSize);
    if (!withPicture)
        fixture.button->SetGlyphImage({});
    fixture.button->SetCaption(QStringLiteral("Zoom"));
    const QImage image = grab(fixture.host, QStringLiteral("speedbutton_caption"));
    // First and last columns with something drawn in them. The button is flat and at rest, so it
    // has no frame, and a pixel unlike the background belongs to the picture or the caption.
    int first = -1;
    int last = -1;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < kButtonSize; ++y) {
            if (image.pixelColor(x, y) != kBackground) {
                first = first < 0 ? x : first;
                last = x;
                // One differing pixel settles the column, so the rest of it is skipped.
                break;
            }
        }
    }
    // Fails both when nothing was drawn, which leaves -1, and when the drawing touches the left
    // edge. Below, 119 - last is the free space on the right: columns 40 to 79 would leave 40 on
    // both sides, and a difference of up to 3 is accepted.
    QVERIFY(first > 0);
    // The picture and the text together sit in the middle of the button.
    QVERIFY2(std::abs(first - (119 - last)) <= 3,
             qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
    // The transparent border is not counted in first, which is already the ink square's left
    // column. Row 10 + 2 is the square's top row, so the point two columns along it is still ink.
    if (withPicture)
        QCOMPARE(image.pixelColor(first + 2, centred16() + 2), kEnabledInk);
}

void SpeedButtonTest::neverTakesFocus() {
    Fixture fixture;
    QCOMPARE(fixture.button->focusPolicy(), Qt::NoFocus);
    // The policy covers what Qt does by itself; a full click shows that the button does not ask
    // for focus in its own mouse handling either.
    fixture.Do({Step::Press, kInside});
    fixture.Do({Step::Release, kInside});
    QVERIFY(!fixture.button->hasFocus());
}

void SpeedButtonTest::accessible_nameIsHint_stateFollowsEnabled() {
    // The application object installs this in the program; here a bare QApplication runs.
    vcl::installControlAccessibility();
    Fixture fixture;
    fixture.button->SetHint(QStringLiteral("Zoom In"));
    // Qt keeps and owns the interface, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(fixture.button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Zoom In"));
    QVERIFY(!accessible->state().disabled);
    fixture.button->SetEnabled(false);
    // Asked of the same interface as before, so the state has to be read from the button at each
    // call and not stored when the interface was made.
    QVERIFY(accessible->state().disabled);
}

void SpeedButtonTest::glyph_unreadablePathThrows() {
    TSpeedButton button;
    // Set by property name, so the exception has to pass from the setter out through Qt's property
    // call.
    QVERIFY_THROWS_EXCEPTION(vcl::Exception,
                             button.setProperty("Glyph", QStringLiteral(":/no/such/picture.xpm")));
    // The failed path is not kept: the property still holds the empty value it had before.
    QVERIFY(button.Glyph().isEmpty());
}

QTEST_MAIN(SpeedButtonTest)
#include "speedbutton_test.moc"
