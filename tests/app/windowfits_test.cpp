// The viewer window on a screen too small for its layout: run on a 1280 x 1024 screen at
// device pixel ratio 2, where the laid-out window is wider than the screen's 640 logical pixels.
#include "Unit1.h"
#include "Unit2.h"
#include "programtesting.h"
#include "testapplication.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

class WindowFitsTest : public QObject {
    Q_OBJECT

private:
    TestApplication& app = TestApplication::Instance();

private Q_SLOTS:
    void cutToTheScreenAndCentred() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(area.size(), QSize(640, 512));
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        QVERIFY(Form1 != nullptr);
        const QSize laidOut = Form1->OuterSize();
        QVERIFY(laidOut.width() > area.width());
        programtesting::showMainForm();

        const QRect frame = Form1->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(u"frame %1,%2 %3x%4"_s.arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        // Only as much narrower as the screen needs; the height fits and stays as laid out.
        QCOMPARE(frame.width(), area.width());
        QCOMPARE(frame.height(), laidOut.height());
        QCOMPARE(frame.topLeft(), vcl::screenCenterPosition(area, frame.size()));
        // The viewer keeps its right edge, and the vertical scroll bar its place, on the screen.
        const QRect viewer(Form1->Memo->mapToGlobal(QPoint(0, 0)), Form1->Memo->size());
        QVERIFY(area.contains(viewer));

        app.Terminate();
        QCOMPARE(app.Run(), 0);
    }
};

OSTREVEL_SHELL_TEST_MAIN(WindowFitsTest)
#include "windowfits_test.moc"
