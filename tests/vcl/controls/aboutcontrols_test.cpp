/*
 * Puts labels, a picture and a button on a small window and checks what they paint, the size they
 * take and which keys click the button. The painting tests show the window, wait until it is
 * exposed and read single pixels of a grabbed image, so the colours in play must all differ from
 * one another. The key and focus tests wait for an active window instead, since no widget has the
 * focus before that. Settings mostly go in by name through setProperty(), whose result is checked
 * because it returns false for a name or value it can't take.
 */
#include "grab.h"
#include "testpictures.h"
#include "vcl/controls/controlaccessible.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/timage.h"
#include "vcl/controls/tlabel.h"
#include "vcl/failures/exception.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

using vcl::TButton;
using vcl::TImage;
using vcl::TLabel;
using namespace testsupport;

namespace {

// The About window: 305 x 147, its labels 13 pixels high.
constexpr int kWindowWidth = 305;
constexpr int kWindowHeight = 147;
// These two colours differ from the window's background and from each other, so that a single
// pixel tells which layer is on top.
const QColor kUnderneath(220, 30, 30);
const QColor kPictureInk(250, 200, 0);

// Whether any pixel of the columns differs from `ground`.
bool hasInk(const QImage& image, int fromX, int toX, int top, int bottom, const QColor& ground) {
    // Both ends of the ranges count, to match QRect's right() and bottom(), which name the last
    // pixel inside. An empty range has no ink.
    for (int x = fromX; x <= toX; ++x) {
        for (int y = top; y <= bottom; ++y)
            if (image.pixelColor(x, y) != ground)
                return true;
    }
    return false;
}

// A 32 x 32 picture: an opaque square in its middle, transparent around it.
QImage notePicture() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The square covers 8 to 23 both ways: a point at (12, 12) is opaque, while (2, 2) and (2, 28)
    // are transparent.
    painter.fillRect(QRect(8, 8, 16, 16), kPictureInk);
    return image;
}

class Window : public QWidget {
public:
    Window() {
        setPalette(testPalette());
        setAutoFillBackground(true);
        resize(kWindowWidth, kWindowHeight);
    }

    TLabel* AddLabel(const QRect& place, const QString& caption, vcl::TAlignment alignment) {
        // The window is the parent and deletes the label; callers only borrow the pointer.
        auto* label = new TLabel(this);
        label->setGeometry(place);
        // QVERIFY leaves its function with a plain return, which doesn't compile in one that
        // returns a pointer, so the checks sit in a lambda. After a failure the test is marked as
        // failed, but the label is still returned.
        [&] {
            QVERIFY(label->setProperty("Caption", caption));
            QVERIFY(label->setProperty("Alignment", QVariant::fromValue(alignment)));
        }();
        return label;
    }
};

} // namespace

class AboutControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void label_cutAtItsEdges_data();
    void label_cutAtItsEdges();
    void label_paintsItsWholeRectangle_pictureOverIt();
    void label_ownFontColour();
    void label_keepsItsSize_accessibleCaption();
    void image_takesThePicturesSize();
    void button_keys_data();
    void button_keys();
    void button_drawnAsDefaultOnlyWhileFocused();
};

void AboutControlsTest::label_cutAtItsEdges_data() {
    QTest::addColumn<vcl::TAlignment>("alignment");
    QTest::newRow("left-aligned") << vcl::TAlignment::taLeftJustify;
    QTest::newRow("centred") << vcl::TAlignment::taCenter;
}

void AboutControlsTest::label_cutAtItsEdges() {
    QFETCH(vcl::TAlignment, alignment);
    Window window;
    // Covers columns 100 to 201 and rows 80 to 92. The caption below is far wider than these 102
    // pixels, so it must be cut.
    const QRect place(100, 80, 102, 13);
    window.AddLabel(place, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
                    alignment);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image =
        grab(window, QStringLiteral("label_cut_") + QString::fromLatin1(QTest::currentDataTag()));
    const int top = place.top();
    const int bottom = place.bottom();
    // Ink in the last four columns shows that the text runs right up to the edge and isn't
    // shortened or wrapped before it. The next line asks the same of the left edge, where a
    // centred caption is cut too.
    QVERIFY(hasInk(image, place.right() - 3, place.right(), top, bottom, kBackground));
    QVERIFY(hasInk(image, place.left(), place.left() + 3, top, bottom, kBackground));
    // Nothing beyond the label's rectangle.
    QVERIFY(!hasInk(image, place.right() + 1, kWindowWidth - 1, 0, kWindowHeight - 1, kBackground));
    QVERIFY(!hasInk(image, 0, place.left() - 1, 0, kWindowHeight - 1, kBackground));
    QVERIFY(!hasInk(image, 0, kWindowWidth - 1, bottom + 1, kWindowHeight - 1, kBackground));
}

void AboutControlsTest::label_paintsItsWholeRectangle_pictureOverIt() {
    Window window;
    // Something painted under the label, made before it: the label covers it whole.
    auto* underneath = new QWidget(&window);
    // The strip fills rows 0 to 39. The label lies over rows 8 to 23 of it, and the picture over
    // rows 8 to 39 at columns 16 to 47.
    underneath->setGeometry(0, 0, kWindowWidth, 40);
    // A plain child widget doesn't fill its background unless told to, and the red would not show.
    underneath->setAutoFillBackground(true);
    QPalette red;
    red.setColor(QPalette::Window, kUnderneath);
    underneath->setPalette(red);
    const QRect place(0, 8, kWindowWidth, 16);
    window.AddLabel(place, QStringLiteral("Ostrevel"), vcl::TAlignment::taCenter);
    // The picture, made after the label, lies over its left end.
    auto* image = new TImage(&window);
    image->setGeometry(16, 8, 32, 32);
    image->SetPictureImage(notePicture());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = grab(window, QStringLiteral("label_and_picture"));

    // Two opposite corners of the label, away from the centred text and the picture: the label
    // must fill its whole rectangle, not just the area behind its letters.
    QCOMPARE(shown.pixelColor(2, place.top()), kBackground);
    QCOMPARE(shown.pixelColor(kWindowWidth - 2, place.bottom()), kBackground);
    // Rows 7 and 24 lie just outside the label, so the strip must show there.
    QCOMPARE(shown.pixelColor(2, place.top() - 1), kUnderneath);
    QCOMPARE(shown.pixelColor(2, place.bottom() + 1), kUnderneath);
    // Opaque picture over the label; its transparent parts show the label's background there
    // and what lies under the label below it.
    QCOMPARE(shown.pixelColor(16 + 12, 8 + 12), kPictureInk);
    QCOMPARE(shown.pixelColor(16 + 2, 8 + 2), kBackground);
    // Row 36 is inside the picture but 13 rows below the label's last, so the strip shows through.
    QCOMPARE(shown.pixelColor(16 + 2, 8 + 28), kUnderneath);
}

void AboutControlsTest::label_ownFontColour() {
    Window window;
    TLabel* label = window.AddLabel(QRect(10, 10, 150, 13), QStringLiteral("someone@example.org"),
                                    vcl::TAlignment::taLeftJustify);
    // This is a copy, so the colour set on it has no effect until the font goes back through the
    // property.
    vcl::TFont font = label->Font();
    font.Color = QColor(Qt::blue);
    QVERIFY(label->setProperty("Font", QVariant::fromValue(font)));
    // Giving the label a font of its own must also end its following of the window's font.
    QVERIFY(!label->ParentFont());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = grab(*label, QStringLiteral("label_blue"));
    bool blue = false;
    // One pixel of pure blue is enough, because the smoothed edges of letters may be blended with
    // the background. The loops stop at the first one found.
    for (int x = 0; x < image.width() && !blue; ++x)
        for (int y = 0; y < image.height() && !blue; ++y)
            blue = image.pixelColor(x, y) == QColor(Qt::blue);
    QVERIFY(blue);
    // Following the parent again must drop the blue as well, so that the text takes the window's
    // colour.
    QVERIFY(label->setProperty("ParentFont", true));
    QCOMPARE(label->palette().color(QPalette::WindowText),
             window.palette().color(QPalette::WindowText));
}

void AboutControlsTest::label_keepsItsSize_accessibleCaption() {
    // The application object installs this in the program; here a bare QApplication runs.
    vcl::installControlAccessibility();
    Window window;
    TLabel* label =
        window.AddLabel(QRect(0, 32, kWindowWidth, 13),
                        QStringLiteral("Version 1.00  -  January 1998"), vcl::TAlignment::taCenter);
    // Setting a caption and an alignment must not fit the label to its text.
    QCOMPARE(label->geometry(), QRect(0, 32, kWindowWidth, 13));
    // The installation above has to come before this first query, because Qt keeps the interface
    // it makes for an object.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Version 1.00  -  January 1998"));
}

void AboutControlsTest::image_takesThePicturesSize() {
    TImage image;
    image.resize(100, 50);
    // AutoSize is on before the picture arrives, so it is the picture's arrival that takes the
    // control from 100 by 50 to 32 by 32.
    QVERIFY(image.setProperty("AutoSize", true));
    image.SetPictureImage(notePicture());
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY_THROWS_EXCEPTION(vcl::Exception,
                             image.setProperty("Picture", QStringLiteral(":/none.xpm")));
}

void AboutControlsTest::button_keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << 1;
    // Qt marks keys of the number pad with KeypadModifier. It must be let through, while Shift,
    // Ctrl and Alt stop the click in the rows below.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << 1;
    // Esc clicks because the test sets Cancel to true on the button.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << 1;
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
    QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << 0;
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << 0;
    QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << 0;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << 0;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << 0;
    // The caption "Ok" starts with this letter but marks no shortcut, so typing it does nothing.
    QTest::newRow("a letter") << int(Qt::Key_O) << none << 0;
}

void AboutControlsTest::button_keys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);
    Window window;
    auto* button = new TButton(&window);
    button->setGeometry(120, 112, 75, 25);
    int clicked = 0;
    QObject* sender = nullptr;
    // The handler records its argument as well as the count, since one handler can serve several
    // controls and needs to know which one called.
    const vcl::TNotifyEvent handler = [&](QObject* from) {
        ++clicked;
        sender = from;
    };
    QVERIFY(button->setProperty("Caption", QStringLiteral("Ok")));
    QVERIFY(button->setProperty("Cancel", true));
    // With Default off, a click by Enter comes from the button having the focus.
    QVERIFY(button->setProperty("Default", false));
    QVERIFY(button->setProperty("OnClick", QVariant::fromValue(handler)));
    window.show();
    window.activateWindow();
    // hasFocus() stays false in a window that isn't active, so the test waits for that before it
    // sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY(button->hasFocus());

    // Sends both press and release, so a button that clicks on either one is covered.
    QTest::keyClick(button, Qt::Key(key), modifiers);
    // The exact count also catches a key that is handled twice.
    QCOMPARE(clicked, clicks);
    if (clicks > 0)
        QCOMPARE(sender, button);
}

void AboutControlsTest::button_drawnAsDefaultOnlyWhileFocused() {
    Window window;
    auto* button = new TButton(&window);
    button->SetCaption(QStringLiteral("Ok"));
    button->setGeometry(120, 112, 75, 25);
    // Something else that can take the focus, so that the button can lose it.
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 10, 80, 20);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    // isDefault() is Qt's own flag, which decides the look. It follows the focus, while the
    // Default property is never set here.
    QVERIFY(button->isDefault());
    grab(window, QStringLiteral("button_focused"));
    other->setFocus();
    QVERIFY(!button->isDefault());
    // Having been drawn as the default for a while must not leave the property changed.
    QVERIFY(!button->Default());
}

// Supplies the QApplication without which no widget can be made, then runs the slots in the order
// they are declared.
QTEST_MAIN(AboutControlsTest)
#include "aboutcontrols_test.moc"
