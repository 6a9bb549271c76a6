// The application object: title, the activation rule, the error box, dispatch, show states,
// minimizing, tooltips and the end of the loop.
#include "testapplication.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/forms/layoutreader.h"
#include "vcl/forms/tform.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

// A window that counts its activations and can fail in them.
class ProbeForm : public vcl::TForm {
    Q_OBJECT

public:
    // `resource` picks the layout. The handlers are registered under the names that the layouts
    // give for OnActivate and OnDeactivate.
    ProbeForm(vcl::TApplication& application, const QString& resource)
        : TForm(application, resource) {
        RegisterHandler(u"FormActivate"_s, &ProbeForm::FormActivate);
        RegisterHandler(u"FormDeactivate"_s, &ProbeForm::FormDeactivate);
    }

    void FormActivate(QObject*) {
        // Counted before the throw, so an activation that fails still counts as one.
        ++activations;
        if (failNext) {
            // Cleared before throwing, so just one activation fails and a repeated one would show
            // up in the count without a second exception.
            failNext = false;
            throw vcl::Exception(u"Failed to Load Stream"_s);
        }
    }
    void FormDeactivate(QObject*) { ++deactivations; }

    int activations = 0;
    int deactivations = 0;
    bool failNext = false;
};

// A class of its own for each window, since each layout names its class and CreateForm is handed a
// pointer of that type.
class MainProbe : public ProbeForm {
    Q_OBJECT

public:
    explicit MainProbe(vcl::TApplication& application) : ProbeForm(application, u"MAIN"_s) {}
};

class SecondProbe : public ProbeForm {
    Q_OBJECT

public:
    explicit SecondProbe(vcl::TApplication& application) : ProbeForm(application, u"SECOND"_s) {}
};

// The main window has a control that takes the focus; the second window has none, so the
// focus enters the window itself.
const QByteArray kMainLayout = R"({
    "Class": "MainProbe", "Name": "Main", "ClientWidth": 300, "ClientHeight": 200,
    "OnActivate": "FormActivate", "OnDeactivate": "FormDeactivate",
    "Components": [
        {"Class": "TButton", "Name": "Button1", "Parent": "Main", "Left": 10, "Top": 10,
         "Width": 75, "Height": 25, "Caption": "Ok"},
        {"Class": "TSpeedButton", "Name": "ZoomIn", "Parent": "Main", "Left": 100, "Top": 10,
         "Width": 35, "Height": 35, "Hint": "Zoom In", "ShowHint": true},
        {"Class": "TSpeedButton", "Name": "ZoomOut", "Parent": "Main", "Left": 135, "Top": 10,
         "Width": 35, "Height": 35, "Hint": "Zoom Out", "ShowHint": true, "Enabled": false},
        {"Class": "TSpeedButton", "Name": "Quiet", "Parent": "Main", "Left": 170, "Top": 10,
         "Width": 35, "Height": 35, "Hint": "Copy", "ShowHint": false}
    ]})";
// Gives no OnDeactivate, so `deactivations` of the second window is not a count to test.
const QByteArray kSecondLayout = R"({
    "Class": "SecondProbe", "Name": "Second", "ClientWidth": 200, "ClientHeight": 100,
    "BorderStyle": "bsDialog", "OnActivate": "FormActivate"})";

// The pointer coming onto and leaving a control, as the window system reports it.
void enter(QWidget* control) {
    // The middle of the 35 x 35 buttons, whose pixels run from 0 to 34.
    const QPointF inside(17, 17);
    QEnterEvent enter(inside, inside, control->mapToGlobal(inside));
    QCoreApplication::sendEvent(control, &enter);
}

void leave(QWidget* control) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control, &leave);
}

// Short enough that the tests wait milliseconds, long enough to tell the steps apart.
constexpr vcl::HintTiming kTiming{40, 10, 80, 100};

// Runs the event loop for the whole time. Tests use it before checking that a count has not moved,
// so that a late event gets its chance to do harm.
bool settle(int milliseconds = 50) {
    QTest::qWait(milliseconds);
    return true;
}

} // namespace

// All tests share the one application object, so init() and cleanup() must bring it back to the
// same state around each of them. The forms are made anew by the tests that need them.
class ApplicationTest : public QObject {
    Q_OBJECT

private:
    TestApplication& app = TestApplication::Instance();
    // Filled by CreateForm and null again once Run has ended the forms; cleanup() checks that no
    // test leaves one behind.
    MainProbe* main = nullptr;
    SecondProbe* second = nullptr;

    void createBoth() {
        // The order matters: the form made first becomes the main form, and the second gets it as
        // parent.
        app.CreateForm(main);
        app.CreateForm(second);
        QVERIFY(main != nullptr);
        QVERIFY(second != nullptr);
    }

    void showMainAndWait() {
        main->Show();
        QTRY_VERIFY(main->isActiveWindow());
        // Waits for the handler too, not just for the active window, so that tests can count on
        // from exactly 1.
        QTRY_COMPARE(main->activations, 1);
    }

private Q_SLOTS:
    void init() {
        // Must be in place before a test calls CreateForm, which finds the layouts under these
        // names.
        app.layouts.insert(u"MAIN"_s, kMainLayout);
        app.layouts.insert(u"SECOND"_s, kSecondLayout);
        app.boxes.clear();
        // A callback left by an earlier test would otherwise run in this one's error boxes.
        app.whileBoxShown = nullptr;
        // Run leaves the hints switched off when it ends, and cleanup() calls Run after each test,
        // so they are switched on again here.
        app.Hints().SetActive(true);
        app.Hints().SetTiming(kTiming);
    }

    void cleanup() {
        // Ends the forms of the test the way the program ends.
        app.Terminate();
        // With the request already made, Run has to end by itself and return 0. This also holds
        // after tests that have called Run themselves and for those that made no form, where both
        // pointers are null already.
        QCOMPARE(app.Run(), 0);
        QVERIFY(main == nullptr);
        QVERIFY(second == nullptr);
    }

    // The title is the file name up to its first dot, with the first character kept as it is and
    // the rest in lower case: "NOTES.EXE" gives "Notes", but "notes.exe" stays "notes".
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case") << u"/usr/bin/NOTES.EXE"_s << u"Notes"_s;
        QTest::newRow("lower case first") << u"/opt/notes.exe"_s << u"notes"_s;
        QTest::newRow("cut at the first dot") << u"/tmp/Notes.Old.exe"_s << u"Notes"_s;
        QTest::newRow("no dot") << u"/usr/local/bin/OSTREVEL"_s << u"Ostrevel"_s;
        // The folders must go before the dot is looked for; cutting "/home/a.b/Viewer" at its
        // first dot would lose the file name.
        QTest::newRow("dot in a folder") << u"/home/a.b/Viewer"_s << u"Viewer"_s;
        // The first letter keeps its capital and accent, while the later accented ones are lowered
        // as well, which an ASCII-only conversion would not do.
        QTest::newRow("non-ASCII by Unicode rules") << u"/usr/bin/ÉCRAN-ÇÀ.exe"_s << u"Écran-çà"_s;
        QTest::newRow("Greek") << u"/usr/bin/ΣΟΦΙΑ"_s << u"Σοφια"_s;
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TestApplication::TitleFromPath(path), title);
    }

    void title_ofThisProcess() {
        QCOMPARE(app.Title(), TestApplication::TitleFromPath(app.applicationFilePath()));
        // Tied to the name of the test's executable; it begins in lower case and so passes through
        // unchanged.
        QCOMPARE(app.Title(), u"application_test"_s);
        QCOMPARE(QCoreApplication::applicationName(), app.Title());
    }

    void firstMadeIsMain_secondIsTransient() {
        createBoth();
        QCOMPARE(app.MainForm(), main);
        QCOMPARE(app.Forms(), (QList<vcl::TForm*>{main, second}));
        // The About-like window has no taskbar entry of its own.
        QCOMPARE(second->parentWidget(), main);
        // A parent alone would make it a child inside the main window; it must be a window of its
        // own as well.
        QVERIFY(second->isWindow());
        QVERIFY(!main->windowIcon().availableSizes().isEmpty());
    }

    void activation_firstShowingRunsOnce() {
        createBoth();
        showMainAndWait();
        // Long enough for a second, unwanted run of the handler to arrive.
        settle(100);
        QCOMPARE(main->activations, 1);
        QCOMPARE(app.FocusedForm(), main);
    }

    void activation_otherProgramAndBackRunsNothing() {
        createBoth();
        showMainAndWait();
        // A window that is not one of the program's stands for another program.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        settle();
        // The handlers follow changes between the program's own forms. Leaving for a foreign
        // window and coming back changes nothing in that, so neither count moves.
        QCOMPARE(main->activations, 1);
        QCOMPARE(main->deactivations, 0);
    }

    void activation_failureAtStartGivesOneBox() {
        createBoth();
        // The box takes the focus while it is up, as the real one does.
        app.whileBoxShown = [] {
            QWidget box;
            box.show();
            box.activateWindow();
            QTRY_VERIFY(box.isActiveWindow());
        };
        // The first activation throws. The box then takes the focus and gives it back, and this
        // return must not count as another activation, or the handler would run twice.
        main->failNext = true;
        main->Show();
        QTRY_COMPARE(app.boxes.size(), 1);
        QTRY_VERIFY(main->isActiveWindow());
        settle(100);
        QCOMPARE(app.boxes.size(), 1);
        // The exception's text has no full stop; the box adds it.
        QCOMPARE(app.boxes.first().text, u"Failed to Load Stream."_s);
        QCOMPARE(main->activations, 1);
        // The forms are disabled while a box is up, so this shows that the main window was
        // released again.
        QVERIFY(main->Enabled());
    }

    void activation_enteringMainFromSecondRunsOnce() {
        createBoth();
        showMainAndWait();
        second->Show();
        QTRY_VERIFY(second->isActiveWindow());
        QTRY_COMPARE(second->activations, 1);
        // Checked without waiting: once the second window's handler has run, the main window's
        // must have run already.
        QCOMPARE(main->deactivations, 1);
        QCOMPARE(app.FocusedForm(), second);
        // Hiding the active window hands the activation back to the main window, which counts as
        // entering it anew, from 1 to 2.
        second->Hide();
        QTRY_VERIFY(main->isActiveWindow());
        QTRY_COMPARE(main->activations, 2);
        settle();
        // Still 2 after the wait, so the return ran the handler once.
        QCOMPARE(main->activations, 2);
        QVERIFY(!second->isVisible());
    }

    void activation_disabledWindowPassesItOn() {
        createBoth();
        showMainAndWait();
        main->SetEnabled(false);
        second->Show();
        QTRY_VERIFY(second->isActiveWindow());
        // Set up after the second window became active, so it records just what follows from
        // activateWindow() below.
        QSignalSpy focusWindows(&app, &QGuiApplication::focusWindowChanged);
        main->activateWindow();
        // Passed on to the topmost visible enabled window.
        QTRY_COMPARE(focusWindows.size(), 2);
        // The two changes are the main window getting the focus and then giving it up; the first
        // entry shows that it really was entered.
        QCOMPARE(focusWindows.at(0).at(0).value<QWindow*>(), main->windowHandle());
        QVERIFY(second->isActiveWindow());
        settle();
        // Neither handler ran: the disabled window was not activated as a form, and the second one
        // never ceased to be the active form.
        QCOMPARE(main->activations, 1);
        QCOMPARE(second->activations, 1);
    }

    // A message that ends in a letter gets a full stop, also where the letter is not ASCII. One
    // that ends in a blank stays as it is, and an empty one stays empty.
    void errorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("full stop added")
            << u"Failed to Load Stream"_s << u"Failed to Load Stream."_s;
        QTest::newRow("ends in a blank")
            << u"Cannot open file a.nfo "_s << u"Cannot open file a.nfo "_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("non-ASCII last") << u"Fichier \u00e9"_s << u"Fichier \u00e9."_s;
    }
    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        createBoth();
        showMainAndWait();
        second->Show();
        QTRY_VERIFY(second->isActiveWindow());
        app.whileBoxShown = [] {
            QWidget box;
            box.show();
            box.activateWindow();
            QTRY_VERIFY(box.isActiveWindow());
        };
        // Returns when the box has been closed, so the records can be read at once.
        app.ShowException(message);
        QCOMPARE(app.boxes.size(), 1);
        const testshell::ErrorBox& box = app.boxes.first();
        QCOMPARE(box.caption, app.Title());
        QCOMPARE(box.text, text);
        // formsEnabled holds what was noted while the box was up. The default of true makes a form
        // missing from it fail the check as well.
        QCOMPARE(box.formsEnabled.value(u"Main"_s, true), false);
        QCOMPARE(box.formsEnabled.value(u"Second"_s, true), false);
        QVERIFY(main->Enabled());
        QVERIFY(second->Enabled());
        // The focus must return to the form that had it, not to the main window.
        QTRY_VERIFY(second->isActiveWindow());
    }

    void errorBox_enablesExactlyThoseItDisabled() {
        createBoth();
        showMainAndWait();
        // Disabled by the program before the box comes up, so the box has no right to enable it
        // afterwards.
        main->SetEnabled(false);
        second->Show();
        QTRY_VERIFY(second->isActiveWindow());
        app.ShowException(u"x"_s);
        QCOMPARE(app.boxes.first().formsEnabled.value(u"Second"_s, true), false);
        // Simply enabling all forms after the box would fail here.
        QVERIFY(!main->Enabled());
        QVERIFY(second->Enabled());
    }

    void dispatch() {
        // Dispatch returns true when the action ran through and false when it threw. The exception
        // does not get out; its message goes into an error box, for the library's exceptions and
        // the standard ones alike.
        QVERIFY(app.Dispatch([] {}));
        QVERIFY(!app.Dispatch([] { throw vcl::Exception(u"Cannot open file "_s); }));
        QVERIFY(!app.Dispatch([] { throw std::runtime_error("disk on fire"); }));
        QCOMPARE(app.boxes.size(), 2);
        QCOMPARE(app.boxes.at(0).text, u"Cannot open file "_s);
        QCOMPARE(app.boxes.at(1).text, u"disk on fire."_s);
    }

    void notify_isTheLastNet() {
        struct Throwing : QObject {
            bool event(QEvent* event) override {
                // Throws for the test's own event and leaves the others to QObject.
                if (event->type() == QEvent::User)
                    throw vcl::Exception(u"From an event"_s);
                return QObject::event(event);
            }
        } object;
        QEvent event(QEvent::User);
        // sendEvent goes through the application's notify(), which must catch what the handler
        // throws. Without that the exception would leave this call and fail the test.
        QCoreApplication::sendEvent(&object, &event);
        QCOMPARE(app.boxes.size(), 1);
        QCOMPARE(app.boxes.first().text, u"From an event."_s);
    }

    void run_endsAfterTheHandlerReturns() {
        createBoth();
        bool ranOn = false;
        // With a delay of 0 the timer fires as soon as Run has its event loop turning.
        QTimer::singleShot(0, &app, [&] {
            app.Terminate();
            // The request returns at once; the handler goes on.
            ranOn = true;
        });
        QCOMPARE(app.Run(), 0);
        QVERIFY(ranOn);
        QVERIFY(main == nullptr);
        QVERIFY(second == nullptr);
        // The end of the loop switches the hints off, which is why init() switches them on.
        QVERIFY(!app.Hints().Active());
    }

    void run_normal() {
        createBoth();
        QTimer::singleShot(0, &app, [&] {
            // A failing check returns from the lambda at once. The guard calls Terminate on that
            // path too; without it Run would keep looping and the test would hang.
            const auto end = qScopeGuard([&] { app.Terminate(); });
            // Nothing in this test shows the main window, so it is Run that does.
            QTRY_COMPARE(main->activations, 1);
            QVERIFY(main->isVisible());
            QCOMPARE(main->WindowState(), vcl::TWindowState::wsNormal);
            // Run shows the main window and leaves the others to the program.
            QVERIFY(!second->isVisible());
        });
        QCOMPARE(app.Run(), 0);
    }

    void run_maximized() {
        createBoth();
        QTimer::singleShot(0, &app, [&] {
            const auto end = qScopeGuard([&] { app.Terminate(); });
            QTRY_COMPARE(main->activations, 1);
            QVERIFY(main->isMaximized());
            QCOMPARE(main->WindowState(), vcl::TWindowState::wsMaximized);
        });
        // The lambda above runs inside this call, so its checks see the window in the state asked
        // for here.
        QCOMPARE(app.Run(vcl::TApplication::ShowState::Maximized), 0);
    }

    void run_minimizedWithoutActivation() {
        createBoth();
        QTimer::singleShot(0, &app, [&] {
            const auto end = qScopeGuard([&] { app.Terminate(); });
            // There is no signal for an activation that does not come, so the test waits a fixed
            // time.
            settle(200);
            QVERIFY(main->isMinimized());
            QCOMPARE(main->activations, 0);
            // The first restore shows it normal and activates it.
            app.Restore();
            QTRY_COMPARE(main->activations, 1);
            QCOMPARE(main->WindowState(), vcl::TWindowState::wsNormal);
            settle();
            QCOMPARE(main->activations, 1);
        });
        QCOMPARE(app.Run(vcl::TApplication::ShowState::MinimizedNoActivate), 0);
    }

    void minimize_takesTheOtherWindowsAlong() {
        createBoth();
        showMainAndWait();
        // As with the About window: the main window is disabled while the other is up.
        main->SetEnabled(false);
        second->Show();
        QTRY_VERIFY(second->isVisible());
        // Noted before minimizing, to compare with the place after the restore.
        const QPoint secondPlace = second->pos();
        app.Minimize();
        QTRY_VERIFY(main->isMinimized());
        // The other window is hidden rather than minimized by itself.
        QVERIFY(!second->isVisible());
        // As window managers do with a main window's transients.
        second->setWindowState(Qt::WindowMinimized);
        app.Restore();
        QTRY_VERIFY(second->isVisible());
        // Showing it again is not enough: the minimized state set above has to be cleared too.
        QVERIFY(!second->isMinimized());
        QVERIFY(!main->isMinimized());
        QCOMPARE(second->pos(), secondPlace);
        // The disabled main window passes the activation on; restoring runs no handler.
        QTRY_VERIFY(second->isActiveWindow());
        settle();
        QCOMPARE(main->activations, 1);
        // Still 1 from its first showing.
        QCOMPARE(second->activations, 1);
    }

    void minimizeOther_minimizesTheApplication() {
        createBoth();
        showMainAndWait();
        main->SetEnabled(false);
        second->Show();
        QTRY_VERIFY(second->isVisible());
        // As the title bar's minimize box, where the window manager offers one.
        second->setWindowState(Qt::WindowMinimized);
        // Minimizing the second window is turned into minimizing the whole application: the main
        // window goes down although it is disabled, and the second one is hidden.
        QTRY_VERIFY(main->isMinimized());
        QVERIFY(!second->isVisible());
        app.Restore();
        QTRY_VERIFY(second->isVisible());
        // The minimized state that started it must be gone after the restore.
        QVERIFY(!second->isMinimized());
        QTRY_VERIFY(second->isActiveWindow());
    }

    void closeMain_isQuitRequest() {
        createBoth();
        showMainAndWait();
        QVERIFY(!app.Terminated());
        main->Close();
        QVERIFY(app.Terminated());
        // Closing just asks for the end; the window stays up until the loop ends, here in
        // cleanup().
        QVERIFY(main->isVisible());
    }

    void qtQuit_isQuitRequest() {
        // How Qt reports the session manager's end of session, among others.
        createBoth();
        showMainAndWait();
        QEvent quit(QEvent::Quit);
        // Sent to the application object itself, so it takes the application's own event handling
        // and not a window's.
        QCoreApplication::sendEvent(&app, &quit);
        QVERIFY(app.Terminated());
        QVERIFY(main->isVisible());
    }

    void closeOther_hides() {
        createBoth();
        showMainAndWait();
        second->Show();
        QTRY_VERIFY(second->isActiveWindow());
        second->Close();
        QVERIFY(!second->isVisible());
        // Unlike the main window, another form may close without ending the program.
        QVERIFY(!app.Terminated());
        QTRY_VERIFY(main->isActiveWindow());
    }

    void hints_delayThenTextThenGoneAfterTheDisplayTime() {
        createBoth();
        showMainAndWait();
        auto* zoomIn = main->findChild<vcl::TSpeedButton*>(u"ZoomIn"_s);
        QElapsedTimer clock;
        // Started before the pointer enters, so the measured times cannot come out shorter than
        // the real delays.
        clock.start();
        enter(zoomIn);
        // Read straight after the event: the control is noted and its delay chosen, but nothing is
        // shown yet.
        QCOMPARE(app.Hints().PendingControl(), zoomIn);
        QCOMPARE(app.Hints().PendingDelay(), kTiming.delay);
        QCOMPARE(app.Hints().ShownControl(), nullptr);
        QTRY_COMPARE(app.Hints().ShownControl(), zoomIn);
        QVERIFY(clock.elapsed() >= kTiming.delay);
        QCOMPARE(app.Hints().ShownText(), u"Zoom In"_s);
        // Gone after the display time, with the pointer still resting there.
        QTRY_COMPARE(app.Hints().ShownControl(), nullptr);
        // Counted from the entering, so both the delay and the display time must have passed.
        QVERIFY(clock.elapsed() >= kTiming.delay + kTiming.displayTime);
    }

    void hints_shortDelayStraightOn_disabledButtonTakesPart() {
        createBoth();
        showMainAndWait();
        auto* zoomIn = main->findChild<vcl::TSpeedButton*>(u"ZoomIn"_s);
        auto* zoomOut = main->findChild<vcl::TSpeedButton*>(u"ZoomOut"_s);
        enter(zoomIn);
        QTRY_COMPARE(app.Hints().ShownControl(), zoomIn);
        // The leave event comes first, as with a real pointer. Since a hint was up just before,
        // the next control gets the short delay.
        leave(zoomIn);
        enter(zoomOut);
        QCOMPARE(app.Hints().PendingDelay(), kTiming.shortDelay);
        // ZoomOut has "Enabled": false in the layout; on an enabled window its hint appears all
        // the same.
        QTRY_COMPARE(app.Hints().ShownControl(), zoomOut);
        QCOMPARE(app.Hints().ShownText(), u"Zoom Out"_s);
    }

    void hints_goAtOnce_data() {
        QTest::addColumn<QString>("cause");
        QTest::newRow("pointer leaves") << u"leave"_s;
        QTest::newRow("key pressed") << u"key"_s;
        QTest::newRow("mouse button pressed") << u"press"_s;
    }
    void hints_goAtOnce() {
        QFETCH(QString, cause);
        createBoth();
        showMainAndWait();
        auto* zoomIn = main->findChild<vcl::TSpeedButton*>(u"ZoomIn"_s);
        enter(zoomIn);
        QTRY_COMPARE(app.Hints().ShownControl(), zoomIn);
        // The key goes to the window and not to the button, so any key in the form must take the
        // hint away, not just one the hinted control receives.
        if (cause == u"leave")
            leave(zoomIn);
        else if (cause == u"key")
            QTest::keyClick(main, Qt::Key_A);
        else
            QTest::mousePress(zoomIn, Qt::LeftButton, {}, QPoint(17, 17));
        // Hidden there and then, not faded out later.
        QCOMPARE(app.Hints().ShownControl(), nullptr);
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Asking Hints() is not enough, as a tooltip window may still be on the screen while it
        // fades. No visible window of the tooltip type may be left.
        for (const QWidget* shown : windows) {
            QVERIFY2(!(shown->windowType() == Qt::ToolTip && shown->isVisible()),
                     shown->metaObject()->className());
        }
        // No new hint may be waiting either, or it would come up after the delay.
        QCOMPARE(app.Hints().PendingControl(), nullptr);
        if (cause == u"press") {
            // Not again while the pointer stays on the control.
            QTest::mouseRelease(zoomIn, Qt::LeftButton, {}, QPoint(17, 17));
            // Twice the delay, so a hint started again by the click would have appeared by now.
            settle(kTiming.delay + kTiming.delay);
            QCOMPARE(app.Hints().ShownControl(), nullptr);
        }
    }

    void hints_showHintFalseShowsNone() {
        createBoth();
        showMainAndWait();
        auto* quiet = main->findChild<vcl::TSpeedButton*>(u"Quiet"_s);
        enter(quiet);
        // The button has a Hint text, so it is ShowHint alone that keeps it from appearing.
        settle(kTiming.delay + kTiming.delay);
        QCOMPARE(app.Hints().ShownControl(), nullptr);
    }

    void hints_noneOnDisabledWindow() {
        createBoth();
        showMainAndWait();
        auto* zoomIn = main->findChild<vcl::TSpeedButton*>(u"ZoomIn"_s);
        // The button itself stays enabled and has ShowHint set; the disabled window around it is
        // enough to suppress the hint.
        main->SetEnabled(false);
        enter(zoomIn);
        settle(kTiming.delay + kTiming.delay);
        QCOMPARE(app.Hints().ShownControl(), nullptr);
    }
};

// Used in place of QTEST_MAIN, which would create a plain QApplication: the test object asks for
// TestApplication::Instance() as soon as it is constructed.
OSTREVEL_SHELL_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
