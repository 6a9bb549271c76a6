/*
 * Opens a popup menu over a scroll area with mouse and keyboard events and checks when it appears,
 * where, and which handler runs. A fixture made anew for each run of a test builds the window and
 * the menu, and its click handlers record the chosen item and whether a menu was still open. The
 * tests find the menu through the application's active popup instead of asking the menu component.
 * Choosing closes the menu at once but runs the handler later from the event loop, so tests must
 * process events before they read the record.
 */
#include "grab.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tpopupmenu.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QtTest>

using vcl::TMenuItem;
using vcl::TPopupMenu;

namespace {

// Serves as a point in the viewport and as one in the window; the viewer fills the window's top
// 250 pixels from its corner, so it falls on the viewer either way.
const QPoint kClickAt(30, 20);

// Gives null when no popup is open, and also when the open popup is not a QMenu.
QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class PopupMenuTest : public QObject {
    Q_OBJECT

private:
    // A window with a scroll area as the viewer, which has the menu, and a plain control that
    // has none.
    struct Fixture {
        // Declared first, so it is built before the child widgets that take it as parent; as their
        // parent it also deletes them.
        QWidget window;
        QScrollArea* viewer;
        QWidget* other;
        TPopupMenu* menu;
        // Handlers append here and to the list below together, so equal indexes in both belong to
        // the same call.
        QStringList chosen;
        // Whether a menu was still open when each handler ran.
        QList<bool> menuOpenWhenRun;

        Fixture()
            : viewer(new QScrollArea(&window)), other(new QWidget(&window)),
              menu(new TPopupMenu(&window)) {
            window.resize(400, 300);
            viewer->setGeometry(0, 0, 400, 250);
            other->setGeometry(0, 250, 400, 50);
            const std::pair<QString, QString> items[] = {
                {QStringLiteral("Copy1"), QStringLiteral("&Copy")},
                {QStringLiteral("About1"), QStringLiteral("About")},
                {QStringLiteral("Quit1"), QStringLiteral("Quit")}};
            for (const auto& [name, caption] : items) {
                auto* item = new TMenuItem(menu);
                item->setObjectName(name);
                // setProperty returns true only for a declared property that took the value. A
                // misspelt name would merely make a dynamic property and return false, so the
                // result is checked.
                QVERIFY(item->setProperty("Caption", caption));
                // The handler keeps a pointer to this fixture, so the fixture must stay in place
                // for as long as an item can be clicked.
                const vcl::TNotifyEvent handler = [this](QObject* sender) {
                    chosen.append(sender->objectName());
                    menuOpenWhenRun.append(openMenu() != nullptr);
                };
                QVERIFY(item->setProperty("OnClick", QVariant::fromValue(handler)));
            }
            menu->AttachTo(viewer);
            window.show();
            // The window has to be on screen before positions are mapped to the screen and events
            // go through its window handle.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }

        // A scroll area gets its mouse events through its viewport, so events meant for the viewer
        // are sent here.
        QWidget* Surface() const { return viewer->viewport(); }

        void RightClick(QWidget* on, QPoint at = kClickAt) {
            QTest::mousePress(on, Qt::RightButton, {}, at);
            QTest::mouseRelease(on, Qt::RightButton, {}, at);
        }
    };

    enum class Choice { LeftClick, RightClick, ArrowsAndEnter, AccessKey };
    enum class Gesture {
        RightPress,
        MenuKey,
        ShiftF10,
        ContextRequest,
        OtherControl,
        ReleasedOutside,
        LeftClick,
        WindowDisabled,
        AutoPopupOff
    };

private Q_SLOTS:
    void rightRelease_opensAtThePointer();
    void throughTheWindowSystem_opensAndChooses();
    void nothingElseOpens_data();
    void nothingElseOpens();
    void choosing_data();
    void choosing();
    void closingOtherwise_runsNothing_data();
    void closingOtherwise_runsNothing();
};

void PopupMenuTest::rightRelease_opensAtThePointer() {
    Fixture fixture;
    // Sent without a press before it: the release alone is enough to open the menu.
    QTest::mouseRelease(fixture.Surface(), Qt::RightButton, {}, kClickAt);
    QMenu* open = openMenu();
    QVERIFY(open);
    QCOMPARE(open->pos(), fixture.Surface()->mapToGlobal(kClickAt));
    QStringList captions;
    for (const QAction* action : open->actions())
        captions.append(action->text());
    // The texts keep the ampersand that marks the access key, and the order in which the items
    // were added.
    QCOMPARE(captions, (QStringList{QStringLiteral("&Copy"), QStringLiteral("About"),
                                    QStringLiteral("Quit")}));
    testsupport::grab(*open, QStringLiteral("popupmenu"));
    // An open popup would still be the active one when the next test looks for a menu.
    open->close();
}

void PopupMenuTest::throughTheWindowSystem_opensAndChooses() {
    Fixture fixture;
    QWindow* window = fixture.window.windowHandle();
    // Events sent to the window handle let Qt find the widget under the point, where the other
    // tests name the widget themselves.
    QTest::mousePress(window, Qt::RightButton, {}, kClickAt);
    QVERIFY(!openMenu());
    QTest::mouseRelease(window, Qt::RightButton, {}, kClickAt);
    QMenu* open = openMenu();
    QVERIFY(open);
    QCOMPARE(open->pos(), fixture.window.mapToGlobal(kClickAt));
    QVERIFY(QTest::qWaitForWindowExposed(open));
    // Index 2 is Quit, the third item the fixture adds.
    const QPoint quitAt = open->actionGeometry(open->actions().at(2)).center();
    QTest::mouseMove(open->windowHandle(), quitAt);
    QTest::mouseClick(open->windowHandle(), Qt::LeftButton, {}, quitAt);
    // The handler runs from the event loop after the click, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(fixture.chosen, QStringList{QStringLiteral("Quit1")});
    QCOMPARE(fixture.menuOpenWhenRun, QList<bool>{false});
}

void PopupMenuTest::nothingElseOpens_data() {
    QTest::addColumn<Gesture>("gesture");
    QTest::newRow("right press alone") << Gesture::RightPress;
    QTest::newRow("menu key") << Gesture::MenuKey;
    QTest::newRow("Shift+F10") << Gesture::ShiftF10;
    QTest::newRow("context menu request") << Gesture::ContextRequest;
    QTest::newRow("right release over another control") << Gesture::OtherControl;
    QTest::newRow("pressed on the viewer, released outside it") << Gesture::ReleasedOutside;
    QTest::newRow("left click") << Gesture::LeftClick;
    QTest::newRow("window disabled") << Gesture::WindowDisabled;
    QTest::newRow("AutoPopup off") << Gesture::AutoPopupOff;
}

void PopupMenuTest::nothingElseOpens() {
    QFETCH(Gesture, gesture);
    Fixture fixture;
    QWidget* surface = fixture.Surface();
    switch (gesture) {
    case Gesture::RightPress:
        QTest::mousePress(surface, Qt::RightButton, {}, kClickAt);
        break;
    case Gesture::MenuKey:
        QTest::keyClick(surface, Qt::Key_Menu);
        break;
    case Gesture::ShiftF10:
        QTest::keyClick(surface, Qt::Key_F10, Qt::ShiftModifier);
        break;
    case Gesture::ContextRequest: {
        // A context menu request made by hand, with no key or button event before it, shows that
        // the request by itself opens nothing.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, kClickAt,
                                  surface->mapToGlobal(kClickAt));
        QCoreApplication::sendEvent(surface, &request);
        break;
    }
    case Gesture::OtherControl:
        fixture.RightClick(fixture.other);
        break;
    case Gesture::ReleasedOutside:
        QTest::mousePress(surface, Qt::RightButton, {}, kClickAt);
        // Qt sends a release to the widget that took the press, even outside it. So this one goes
        // to the viewport with y at 270, below the viewer's 250 pixels.
        QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(kClickAt.x(), 270));
        break;
    case Gesture::LeftClick:
        QTest::mouseClick(surface, Qt::LeftButton, {}, kClickAt);
        break;
    case Gesture::WindowDisabled:
        // Disabling the window disables its children too, the viewport among them.
        fixture.window.setEnabled(false);
        fixture.RightClick(surface);
        break;
    case Gesture::AutoPopupOff:
        QVERIFY(fixture.menu->setProperty("AutoPopup", false));
        fixture.RightClick(surface);
        break;
    }
    // A menu that was opened from a queued event would show up only after this.
    QCoreApplication::processEvents();
    QVERIFY(!openMenu());
}

void PopupMenuTest::choosing_data() {
    QTest::addColumn<Choice>("choice");
    // The index of the item in the open menu; the next column is the object name its handler must
    // record.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("handler");
    QTest::newRow("left click on About") << Choice::LeftClick << 1 << QStringLiteral("About1");
    QTest::newRow("right click on Quit") << Choice::RightClick << 2 << QStringLiteral("Quit1");
    QTest::newRow("arrows and Enter") << Choice::ArrowsAndEnter << 1 << QStringLiteral("About1");
    QTest::newRow("access key C") << Choice::AccessKey << 0 << QStringLiteral("Copy1");
}

void PopupMenuTest::choosing() {
    QFETCH(Choice, choice);
    QFETCH(int, item);
    QFETCH(QString, handler);
    Fixture fixture;
    fixture.RightClick(fixture.Surface());
    // Becomes null by itself if the menu is deleted, since choosing an item closes it.
    QPointer<QMenu> open = openMenu();
    QVERIFY(open);
    const QPoint itemAt = open->actionGeometry(open->actions().at(item)).center();
    switch (choice) {
    case Choice::LeftClick:
        QTest::mouseClick(open, Qt::LeftButton, {}, itemAt);
        break;
    case Choice::RightClick:
        QTest::mouseClick(open, Qt::RightButton, {}, itemAt);
        break;
    case Choice::ArrowsAndEnter:
        // Nothing is highlighted when the menu opens, so item 1 takes two presses: the first lands
        // on Copy, the second on About.
        for (int i = 0; i <= item; ++i)
            QTest::keyClick(open, Qt::Key_Down);
        QTest::keyClick(open, Qt::Key_Return);
        break;
    case Choice::AccessKey:
        // The C comes from the ampersand in "&Copy"; inside an open menu it works without Alt.
        QTest::keyClick(open, Qt::Key_C);
        break;
    }
    // Closed at once; the handler comes after, from the event loop.
    QVERIFY(!openMenu());
    // Must be checked before events are processed, or a handler run straight from the click would
    // look the same as a deferred one.
    QVERIFY(fixture.chosen.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(fixture.chosen, QStringList{handler});
    QCOMPARE(fixture.menuOpenWhenRun, QList<bool>{false});
}

void PopupMenuTest::closingOtherwise_runsNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("click outside") << false;
}

void PopupMenuTest::closingOtherwise_runsNothing() {
    QFETCH(bool, escape);
    Fixture fixture;
    fixture.RightClick(fixture.Surface());
    QMenu* open = openMenu();
    QVERIFY(open);
    // The click at -20, -20 is in the menu's own coordinates, so it lies above and to the left of
    // it. It is still sent to the menu, as an open popup receives the clicks made elsewhere.
    if (escape)
        QTest::keyClick(open, Qt::Key_Escape);
    else
        QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(-20, -20));
    // Gives a deferred handler its chance to run; without this the empty record below would prove
    // nothing.
    QCoreApplication::processEvents();
    QVERIFY(!openMenu());
    QVERIFY(fixture.chosen.isEmpty());
}

QTEST_MAIN(PopupMenuTest)
#include "popupmenu_test.moc"
