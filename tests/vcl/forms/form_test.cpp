// Forms: centring at the first showing, aligned controls, Enabled as input blocking, borders
// and the outer size.
#include "testapplication.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/tpopupmenu.h"
#include "vcl/forms/layoutreader.h"
#include "vcl/forms/tform.h"
#include "vcl/registration/controlclasses.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

// A form with one counting handler. The tests pass it a layout through readLayout themselves, so
// each can describe its own window.
class ProbeForm : public vcl::TForm {
    Q_OBJECT

public:
    explicit ProbeForm(vcl::TApplication& application) : TForm(application, u"PROBE"_s) {
        // Done in the constructor, so that the name is known before a test reads a layout whose
        // OnClick refers to it.
        RegisterHandler(u"Clicked"_s, &ProbeForm::Clicked);
    }

    void Clicked(QObject*) { ++clicks; }

    int clicks = 0;
};

// One control for each kind of alignment used, listed bottom first, so the result cannot rest on
// the order from top to bottom. The heights fill the client area exactly: 39 + 295 + 19 = 353. The
// button is a child of the tool bar and reacts to Esc through "Cancel".
const QByteArray kAligned = R"({
    "Class": "ProbeForm", "Name": "Probe", "ClientWidth": 659, "ClientHeight": 353,
    "Components": [
        {"Class": "TStatusBar", "Name": "Bottom", "Left": 0, "Top": 334, "Width": 659,
         "Height": 19, "Align": "alBottom"},
        {"Class": "TToolBar", "Name": "Top", "Left": 0, "Top": 0, "Width": 659, "Height": 39,
         "Align": "alTop"},
        {"Class": "TRichEdit", "Name": "Client", "Left": 0, "Top": 39, "Width": 659,
         "Height": 295, "Align": "alClient", "Lines": ["Memo"], "PopupMenu": "Menu"},
        {"Class": "TButton", "Name": "Button", "Parent": "Top", "Left": 200, "Top": 5,
         "Width": 75, "Height": 25, "Caption": "Ok", "Cancel": true, "OnClick": "Clicked"},
        {"Class": "TPopupMenu", "Name": "Menu"},
        {"Class": "TMenuItem", "Name": "Item", "Parent": "Menu", "Caption": "&Copy"}
    ]})";

// As an image, two states of a form can be compared pixel by pixel.
QImage grab(QWidget& widget) {
    return widget.grab().toImage();
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private:
    TestApplication& app = TestApplication::Instance();

private Q_SLOTS:
    // Half of the space left over on each axis, added to the screen's corner, and never less than
    // that corner in these cases.
    void screenCenterPosition_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("position");
        // (1280 - 667) / 2 = 306.5, cut to 306; (1024 - 380) / 2 = 322.
        QTest::newRow("laid out") << QRect(0, 0, 1280, 1024) << QSize(667, 380) << QPoint(306, 322);
        QTest::newRow("halves truncated")
            << QRect(0, 0, 1281, 1023) << QSize(667, 380) << QPoint(307, 321);
        // (600 - 667) / 2 would be negative and put the title bar off the screen, so both values
        // stop at 0.
        QTest::newRow("screen smaller than the window")
            << QRect(0, 0, 600, 300) << QSize(667, 380) << QPoint(0, 0);
        // The differences are -1 on both axes, the smallest case of a window that does not fit.
        QTest::newRow("one pixel short")
            << QRect(0, 0, 666, 379) << QSize(667, 380) << QPoint(0, 0);
        // Across, 1280 + (800 - 305) / 2 = 1280 + 247 = 1527; down, (600 - 166) / 2 = 217.
        QTest::newRow("screen not at the origin")
            << QRect(1280, 0, 800, 600) << QSize(305, 166) << QPoint(1527, 217);
    }
    void screenCenterPosition() {
        QFETCH(QRect, screen);
        QFETCH(QSize, outer);
        QFETCH(QPoint, position);
        QCOMPARE(vcl::screenCenterPosition(screen, outer), position);
    }

    void centredAtTheFirstShowingOnly() {
        ProbeForm form(app);
        // Left and Top are given too, so the test also shows that poScreenCenter overrides them.
        vcl::readLayout(form, R"({"Class": "ProbeForm", "Name": "Probe",
            "ClientWidth": 305, "ClientHeight": 147, "Position": "poScreenCenter",
            "Left": 221, "Top": 210})",
                        vcl::controlClasses());
        // As the application makes its windows: the native window at once, hidden.
        form.winId();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The available part of the screen, without the space taken by panels or a taskbar.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame counts, not the client area: the frame's size is known now that the window is
        // on the screen.
        QCOMPARE(form.frameGeometry().topLeft(),
                 vcl::screenCenterPosition(screen, form.frameGeometry().size()));
        const QPoint centred = form.pos();

        form.Hide();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Showing it again must not shift it.
        QCOMPARE(form.pos(), centred);

        // Moved by the user, then shown again: it stays where it was put.
        form.move(12, 34);
        form.Hide();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pos(), QPoint(12, 34));
    }

    void designedPositionKept() {
        ProbeForm form(app);
        vcl::readLayout(form, R"({"Class": "ProbeForm", "Name": "Probe",
            "ClientWidth": 100, "ClientHeight": 50, "Left": 221, "Top": 210})",
                        vcl::controlClasses());
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Without a "Position" the layout's Left and Top hold. pos() is the corner of the frame,
        // as they are.
        QCOMPARE(form.pos(), QPoint(221, 210));
    }

    void outerSize_beforeThePlatformKnowsTheFrame() {
        ProbeForm form(app);
        vcl::readLayout(form, R"({"Class": "ProbeForm", "Name": "Probe", "Width": 667,
            "Height": 380, "ClientWidth": 659, "ClientHeight": 353})",
                        vcl::controlClasses());
        // The client size is the widget's; the layout's outer size stands in for the frame.
        QCOMPARE(form.size(), QSize(659, 353));
        // The form has not been shown, so no real frame can be measured. The layout implies one of
        // 667 - 659 = 8 pixels across and 380 - 353 = 27 down.
        QCOMPARE(form.OuterSize(), QSize(667, 380));
        // Width() is the outer measure, while ClientHeight() is the inner one.
        QCOMPARE(form.Width(), 667);
        QCOMPARE(form.ClientHeight(), 353);
    }

    void outerSize_onlyOuterGiven() {
        ProbeForm form(app);
        vcl::readLayout(form, R"({"Class": "ProbeForm", "Name": "Probe", "Width": 400,
            "Height": 300})",
                        vcl::controlClasses());
        // With no client size in the layout, the outer size is taken for the widget as it stands.
        QCOMPARE(form.size(), QSize(400, 300));
    }

    // The two bars keep their heights and the client control takes what is left, so a size below
    // the designed one has to work too: of 120 rows, 62 remain.
    void arrangement_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("as laid out") << QSize(659, 353);
        QTest::newRow("larger") << QSize(1000, 700);
        QTest::newRow("smaller") << QSize(300, 120);
    }
    void arrangement() {
        QFETCH(QSize, client);
        ProbeForm form(app);
        vcl::readLayout(form, kAligned, vcl::controlClasses());
        // Resized before it is shown, so the alignment must follow the form's present size and not
        // the one in the layout.
        form.resize(client);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* top = form.findChild<QWidget*>(u"Top"_s);
        auto* bottom = form.findChild<QWidget*>(u"Bottom"_s);
        auto* viewer = form.findChild<QWidget*>(u"Client"_s);
        QCOMPARE(top->geometry(), QRect(0, 0, client.width(), 39));
        QCOMPARE(bottom->geometry(), QRect(0, client.height() - 19, client.width(), 19));
        // It begins below the tool bar's 39 rows, and 39 + 19 = 58 rows go to the two bars.
        QCOMPARE(viewer->geometry(), QRect(0, 39, client.width(), client.height() - 58));
        QCOMPARE(form.ControlAlign(viewer), vcl::TAlign::alClient);
    }

    void disabled_blocksInputAndLooksTheSame() {
        ProbeForm form(app);
        vcl::readLayout(form, kAligned, vcl::controlClasses());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* button = form.findChild<vcl::TButton*>(u"Button"_s);
        auto* viewer = form.findChild<QWidget*>(u"Client"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        // Shows that the click works at all; without this the blocked clicks below would prove
        // nothing.
        QCOMPARE(form.clicks, 1);

        // Taken right before disabling, so that the two pictures differ by nothing else.
        const QImage before = grab(form);
        form.SetEnabled(false);
        // Qt's own flag stays on. Clearing it would disable the children as well and draw them
        // greyed, which the picture comparison would catch.
        QVERIFY(form.isEnabled());
        QCOMPARE(grab(form), before);

        QTest::mouseClick(button, Qt::LeftButton);
        // Space presses the button that has the focus, so the focus is put there before the key is
        // sent.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        // Esc presses a Cancel button through a window-wide shortcut.
        QTest::keyClick(&form, Qt::Key_Escape);
        // Still 1: mouse, Space and Esc were all held back.
        QCOMPARE(form.clicks, 1);
        // No context menu from the viewer either.
        QTest::mouseClick(viewer, Qt::RightButton, {}, QPoint(30, 30));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // Nor a close.
        QCloseEvent close;
        QCoreApplication::sendEvent(&form, &close);
        // A QCloseEvent starts out accepted, so the form must have refused it explicitly.
        QVERIFY(!close.isAccepted());
        QVERIFY(form.isVisible());

        // The same input works again, which shows that Enabled was what blocked it: the click
        // makes 2 and Esc makes 3.
        form.SetEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(form.clicks, 2);
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.clicks, 3);
    }

    void dialogBorder() {
        ProbeForm form(app);
        vcl::readLayout(form, R"({"Class": "ProbeForm", "Name": "Probe",
            "ClientWidth": 305, "ClientHeight": 147, "BorderStyle": "bsDialog",
            "BorderIcons": "biSystemMenu"})",
                        vcl::controlClasses());
        const Qt::WindowFlags flags = form.windowFlags();
        // The type is a value within the flags and not a single bit, so it is masked out before
        // comparing.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // biSystemMenu alone gives the close button but neither of the other two.
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal lower and upper limits fix the size of a dialog at its client size.
        QCOMPARE(form.minimumSize(), QSize(305, 147));
        QCOMPARE(form.maximumSize(), QSize(305, 147));
    }

    void sizeableBorder() {
        ProbeForm form(app);
        vcl::readLayout(form, R"({"Class": "ProbeForm", "Name": "Probe",
            "ClientWidth": 659, "ClientHeight": 353, "BorderStyle": "bsSizeable",
            "BorderIcons": "biSystemMenu|biMinimize|biMaximize"})",
                        vcl::controlClasses());
        const Qt::WindowFlags flags = form.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // (0, 0) is Qt's value for no minimum, so this border leaves the window free to shrink.
        QCOMPARE(form.minimumSize(), QSize(0, 0));
    }
};

// As the tests use TestApplication::Instance(), the plain QApplication of QTEST_MAIN would not do.
OSTREVEL_SHELL_TEST_MAIN(FormTest)
#include "form_test.moc"
