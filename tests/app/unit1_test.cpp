// The viewer window and the About window as the program makes them: the layout at 96 dpi,
// document loading in FormActivate, the zoom pair, copy, quit, and the About window's round
// trip.
#include "Unit1.h"
#include "Unit2.h"
#include "grab.h"
#include "programtesting.h"
#include "testapplication.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/tcoolbar.h"
#include "vcl/controls/tlabel.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tpopupmenu.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/controls/tstatusbar.h"
#include "vcl/controls/ttoolbar.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <qpa/qwindowsysteminterface.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

// Where a control lies in the main window's client area.
QRect inForm(const QWidget* control) {
    // Maps the control's own origin through its parents up to Form1, so a control nested inside a
    // bar is still measured against the form. The control must be a descendant of Form1.
    return QRect(control->mapTo(Form1, QPoint(0, 0)), control->size());
}

// The two zoom buttons and the memo's font size taken as one value, so that a data row can state
// the whole expected outcome of a series of clicks.
struct ZoomState {
    bool zoomInEnabled;
    bool zoomInHint;
    bool zoomOutEnabled;
    bool zoomOutHint;
    int points;
};

// Fills the struct by position, so the order here must follow the member order: SpeedButton1 gives
// the zoom-in pair, SpeedButton2 the zoom-out pair.
ZoomState currentZoomState() {
    return {Form1->SpeedButton1->Enabled(), Form1->SpeedButton1->ShowHint(),
            Form1->SpeedButton2->Enabled(), Form1->SpeedButton2->ShowHint(),
            Form1->Memo->Font().Size};
}

// Counts what is painted of the viewer window before the viewer shows the document's first
// line, and ends the program at the first paint after it. The window's first exposure is
// handed in as X11 hands it over: before the window manager activates the window.
class FirstFramePaints : public QObject {
public:
    // The document is recognised by this text, so it must differ from the placeholder line the
    // memo holds before loading.
    explicit FirstFramePaints(QString firstLine) : firstLine_(std::move(firstLine)) {}

    // Counts paint events, one for each widget painted, not whole frames: a form drawn with three
    // of its children adds four.
    int before = 0;
    bool documentPainted = false;

protected:
    // Installed on the application, so it sees the events of other objects and windows too. It
    // returns false on each path: it only watches, and the paints it counts still happen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // In the loop's first turn, before the window system's events and so before the
        // activation.
        if (widget == Form1 && event->type() == QEvent::Show && !exposed_) {
            // Set before the call is queued, so that a later Show of the form does not hand in a
            // second exposure.
            exposed_ = true;
            // Queued because the Show event arrives while the form is still being shown. With this
            // object as the context, the call is dropped if the filter is gone by then.
            QMetaObject::invokeMethod(
                this,
                [] {
                    QWindow* window = Form1->windowHandle();
                    // Synchronous delivery handles the exposure inside this call. Queued with the
                    // window system's other events, it could come after the activation, and the
                    // order under test would be lost.
                    QWindowSystemInterface::handleExposeEvent<
                        QWindowSystemInterface::SynchronousDelivery>(
                        window, QRect(QPoint(), window->size()));
                },
                Qt::QueuedConnection);
        }
        // Once the document has been painted nothing more is counted. The null test must come
        // before the call to window(), since non-widget objects pass through here as well.
        if (documentPainted || event->type() != QEvent::Paint || widget == nullptr ||
            widget->window() != Form1)
            return false;
        // Judges by the memo's content, not by pixels, whichever widget of the form is being
        // painted. A status bar painted while the memo still holds its placeholder therefore
        // counts as too early.
        if (Form1->Memo->LineText(0) != firstLine_) {
            ++before;
            return false;
        }
        documentPainted = true;
        // The paint event has not reached its widget yet at this point. The zero timer puts the
        // end of the program off until the loop runs again, after this paint.
        QTimer::singleShot(0, qApp, [] { TestApplication::Instance().Terminate(); });
        return false;
    }

private:
    QString firstLine_;
    bool exposed_ = false;
};

} // namespace

// Lets a test data column hold the struct in a QVariant. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ZoomState)

class Unit1Test : public QObject {
    Q_OBJECT

private:
    // One application serves all the tests, so what a test leaves in it lasts until init() sets it
    // again.
    TestApplication& app = TestApplication::Instance();
    QTemporaryDir dir;
    QString documentPath;

    // Replaces the whole content of the file, so a shorter document leaves no tail of a longer
    // one.
    void WriteDocument(const QByteArray& bytes) {
        programtesting::writeDocument(documentPath, bytes);
    }
    // Returns once the form is active and the memo has the focus. Tests that depend on the loaded
    // text wait for it separately afterwards.
    void ShowMain() { programtesting::showMainForm(); }

private Q_SLOTS:
    // Runs before each test and each data row. The forms are created here but not shown, and the
    // file is read only on activation, so a test can still change the document or the arguments
    // before ShowMain().
    void init() {
        documentPath = dir.filePath(u"sample.nfo"_s);
        WriteDocument("first line\r\nsecond line\r\n");
        app.SetArguments({QFile::encodeName(documentPath).toStdString()});
        app.boxes.clear();
        app.Hints().SetActive(true);
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        QVERIFY(Form1 != nullptr);
        QVERIFY(Form2 != nullptr);
    }

    // Terminate() comes first so that Run() returns instead of waiting in the loop. The null
    // checks show that the forms are gone before the next init() makes new ones. Tests that have
    // already called Run() or Terminate() pass through here too.
    void cleanup() {
        app.Terminate();
        QCOMPARE(app.Run(), 0);
        QVERIFY(Form1 == nullptr);
        QVERIFY(Form2 == nullptr);
    }

    // Looks at the forms before they are shown. After an activation the document would have
    // replaced the memo's placeholder line and the status bar would hold the path.
    void layout_asLaidOut() {
        QCOMPARE(app.MainForm(), Form1);
        QCOMPARE(Form1->Caption(), u"Ostrevel"_s);
        QCOMPARE(Form1->size(), QSize(659, 353));
        QCOMPARE(Form1->Position(), vcl::TPosition::poScreenCenter);
        QVERIFY(!Form1->ShowHint());
        QCOMPARE(Form1->Memo->Lines(), QStringList{u"Memo"_s});
        QCOMPARE(Form1->Memo->Color(), QColor(Qt::black));
        QCOMPARE(Form1->Memo->Font().Color, QColor(Qt::white));
        QCOMPARE(Form1->Memo->Font().Size, 10);
        QVERIFY(Form1->StatusBar1->SimplePanel());
        QCOMPARE(Form1->StatusBar1->SimpleText(), QString());
        const QList<vcl::TMenuItem*> items = Form1->PopupMenu1->Items();
        // The comparison covers the order as well as the items: Copy, About, Quit from the top.
        QCOMPARE(items, (QList<vcl::TMenuItem*>{Form1->Copy1, Form1->About1, Form1->Quit1}));
        QCOMPARE(Form1->Copy1->Caption(), u"&Copy"_s);
        QCOMPARE(Form1->About1->Caption(), u"About"_s);
        QCOMPARE(Form1->Quit1->Caption(), u"Quit"_s);
        QCOMPARE(Form1->SpeedButton1->Hint(), u"Zoom In"_s);
        QCOMPARE(Form1->SpeedButton2->Hint(), u"Zoom Out"_s);
        QCOMPARE(Form1->SpeedButton3->Hint(), u"Copy To Clipboard"_s);

        QCOMPARE(Form2->Caption(), u"About..."_s);
        QCOMPARE(Form2->size(), QSize(305, 147));
        QCOMPARE(Form2->BorderStyle(), vcl::TFormBorderStyle::bsDialog);
        QCOMPARE(Form2->Button1->Caption(), u"Ok"_s);
        QCOMPARE(Form2->Label2->Caption(), u"Version 1.00  -  January 1998"_s);
    }

    void arrangement_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("as laid out") << QSize(659, 353);
        QTest::newRow("resized") << QSize(900, 500);
    }
    // Checks that the bars keep their heights and take the full width, while the memo gets
    // whatever height is left.
    void arrangement() {
        QFETCH(QSize, client);
        ShowMain();
        Form1->resize(client);
        QTRY_COMPARE(Form1->size(), client);
        const int width = client.width();
        QCOMPARE(inForm(Form1->CoolBar1), QRect(0, 0, width, 39));
        QCOMPARE(inForm(Form1->StatusBar1), QRect(0, client.height() - 19, width, 19));
        // The memo starts below the cool bar's 39 pixels and gives up 19 more to the status bar,
        // 58 in all: 353 - 58 = 295 high as laid out, 500 - 58 = 442 when resized.
        QCOMPARE(inForm(Form1->Memo), QRect(0, 39, width, client.height() - 58));
        // Zoom In, Zoom Out, Copy To Clipboard side by side from the tool bar's left edge.
        const QPoint toolBar = Form1->ToolBar1->mapTo(Form1, QPoint(0, 0));
        // Geometry is relative to the button's parent, so these positions do not include the tool
        // bar's own offset in the form.
        QCOMPARE(Form1->SpeedButton1->geometry(), QRect(0, 0, 35, 35));
        QCOMPARE(Form1->SpeedButton2->geometry(), QRect(35, 0, 35, 35));
        QCOMPARE(Form1->SpeedButton3->geometry(), QRect(70, 0, 35, 35));
        QCOMPARE(toolBar.y(), 2);

        // The size in the name keeps the rows' pictures apart: form1-659x353 and form1-900x500.
        testsupport::grab(*Form1, u"form1-%1x%2"_s.arg(width).arg(client.height()));
    }

    void firstShowing_centred() {
        ShowMain();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame is compared, not the client area, so a title bar and borders count towards the
        // centring. The available geometry leaves out space reserved for panels.
        QCOMPARE(Form1->frameGeometry().topLeft(),
                 vcl::screenCenterPosition(screen, Form1->frameGeometry().size()));
    }

    // The start-up as the program runs it: the window's first frame holds the document, and
    // nothing of the window (the placeholder line, an empty status bar) is painted before it.
    void firstFrame_holdsTheDocument() {
        // The text is the first line of the document that init() writes.
        FirstFramePaints paints(u"first line"_s);
        // Must be in place before Run(), because the Show event and the first paints happen inside
        // it. ShowMain() is not used here, since it would show the form too early.
        app.installEventFilter(&paints);
        // Returns because the filter calls Terminate() after the document's first paint.
        QCOMPARE(app.Run(), 0);
        app.removeEventFilter(&paints);
        QVERIFY(paints.documentPainted);
        QCOMPARE(paints.before, 0);
    }

    void formActivate_loadsTheDocument() {
        ShowMain();
        const QString shown = documentPath + u' ';
        QTRY_COMPARE(Form1->StatusBar1->SimpleText(), shown);
        // Two lines of text make three lines here, as the last line end starts an empty one.
        QCOMPARE(Form1->Memo->LineCount(), 3);
        QCOMPARE(Form1->Memo->LineText(0), u"first line"_s);
        QCOMPARE(Form1->Memo->LineText(1), u"second line"_s);
        QVERIFY(Form1->SpeedButton1->Enabled());
        QVERIFY(Form1->SpeedButton1->ShowHint());
        QVERIFY(!Form1->SpeedButton2->Enabled());
        QVERIFY(!Form1->SpeedButton2->ShowHint());
        QVERIFY(app.boxes.isEmpty());
    }

    void formActivate_documents_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("code page 437 art")
            << QByteArray("\xC9\xCD\xBB\r\n\xBA\xDB\xBA\r\n\xC8\xCD\xBC")
            << QStringList{u"\u2554\u2550\u2557"_s, u"\u2551\u2588\u2551"_s,
                           u"\u255A\u2550\u255D"_s};
        // A document without bytes still has one line, an empty one, not zero lines.
        QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{u"a"_s, u"b"_s, QString()};
        QTest::newRow("CR only") << QByteArray("a\rb\r") << QStringList{u"a"_s, u"b"_s, QString()};
        // The first CR stands alone and ends "a"; the second joins the LF as one line end, which
        // leaves an empty line before "b".
        QTest::newRow("CR CR LF is two line ends")
            << QByteArray("a\r\r\nb") << QStringList{u"a"_s, QString(), u"b"_s};
        // The length is given because a plain C string would stop at the NUL: 6 + 1 + 5 = 12
        // bytes. The NUL is expected to show as a blank, with the text after it kept.
        QTest::newRow("text after a NUL byte")
            << QByteArray("before\0after", 12) << QStringList{u"before after"_s};
    }
    void formActivate_documents() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // Overwrites the document from init() before the activation reads it.
        WriteDocument(bytes);
        ShowMain();
        QTRY_COMPARE(Form1->StatusBar1->SimpleText(), documentPath + u' ');
        QStringList shown;
        for (qint64 i = 0; i < Form1->Memo->LineCount(); ++i)
            shown.append(Form1->Memo->LineText(i));
        // Comparing whole lists also catches a missing or surplus line at the end.
        QCOMPARE(shown, lines);
        QVERIFY(app.boxes.isEmpty());
    }

    void formActivate_pathThatIsNotUtf8Opens() {
        // The byte FF never occurs in UTF-8, so the name has no valid UTF-8 reading and must be
        // passed on as bytes throughout.
        const QByteArray path = QFile::encodeName(dir.path()) + "/caf\xE9\xFF.nfo";
        // Made by its bytes: a QString could not hold the name.
        std::FILE* file = std::fopen(path.constData(), "wb");
        QVERIFY(file != nullptr);
        std::fputs("latin-1 name\r\n", file);
        std::fclose(file);
        app.SetArguments({path.toStdString()});
        ShowMain();
        QTRY_COMPARE(Form1->Memo->LineText(0), u"latin-1 name"_s);
        // The expected text goes through the same local decoding, so bytes that cannot be decoded
        // turn into the same replacement characters on both sides.
        QCOMPARE(Form1->StatusBar1->SimpleText(), QString::fromLocal8Bit(path + ' '));
        QVERIFY(app.boxes.isEmpty());
        QCOMPARE(std::remove(path.constData()), 0);
    }

    void formActivate_openErrorKeepsTheStatusBar_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << u"missing"_s;
        QTest::newRow("directory") << u"directory"_s;
        // An ordinary blocking open of a FIFO for reading waits until a writer comes, so this row
        // also shows that the load reports an error instead of hanging.
        QTest::newRow("FIFO without a writer") << u"fifo"_s;
    }
    // Loads the document once with success, then puts something that cannot be opened at the same
    // path and activates again. The status bar keeps the earlier text, while the memo is emptied
    // to a single blank line.
    void formActivate_openErrorKeepsTheStatusBar() {
        QFETCH(QString, kind);
        ShowMain();
        const QString shown = documentPath + u' ';
        // The first load must be over before the file is removed, or there would be no earlier
        // status text to keep.
        QTRY_COMPARE(Form1->StatusBar1->SimpleText(), shown);
        QVERIFY(QFile::remove(documentPath));
        if (kind == u"directory")
            QVERIFY(QDir().mkdir(documentPath));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(documentPath).constData(), 0600), 0);
        // Calls the handler through Dispatch(), which returns false when the handler ends in an
        // error box.
        QCOMPARE(app.Dispatch([] { Form1->FormActivate(Form1); }), false);
        QCOMPARE(app.boxes.size(), 1);
        QCOMPARE(app.boxes.first().text, u"Cannot open file "_s + shown);
        QCOMPARE(Form1->StatusBar1->SimpleText(), shown);
        QCOMPARE(Form1->Memo->LineCount(), 1);
        QCOMPARE(Form1->Memo->LineText(0), QString());
        // The next init() writes a regular file at this path, so a directory or FIFO must not stay
        // behind. The other branch ignores the result of remove(), as in the missing-file row
        // there is nothing to delete.
        if (kind == u"directory")
            QVERIFY(QDir().rmdir(documentPath));
        else
            QFile::remove(documentPath);
    }

    void formActivate_readsTheFileAfresh() {
        ShowMain();
        QTRY_COMPARE(Form1->Memo->LineText(0), u"first line"_s);
        WriteDocument("changed\r\n");
        QVERIFY(app.Dispatch([] { Form1->FormActivate(Form1); }));
        // Compared without waiting: the first line must already be there when the handler returns.
        QCOMPARE(Form1->Memo->LineText(0), u"changed"_s);
    }

    void formActivate_missingFile() {
        const QString missing = dir.filePath(u"missing.nfo"_s);
        app.SetArguments({QFile::encodeName(missing).toStdString()});
        ShowMain();
        QTRY_COMPARE(app.boxes.size(), 1);
        // The path ends in its blank, so no full stop.
        QCOMPARE(app.boxes.first().text, u"Cannot open file "_s + missing + u' ');
        // Nothing has been loaded yet, so the status bar stays as laid out. The zoom buttons
        // checked below are nevertheless set as after a successful load.
        QCOMPARE(Form1->StatusBar1->SimpleText(), QString());
        QCOMPARE(Form1->Memo->LineCount(), 1);
        QCOMPARE(Form1->Memo->LineText(0), QString());
        QVERIFY(!Form1->SpeedButton2->Enabled());
        QVERIFY(Form1->SpeedButton1->Enabled());
        QTRY_VERIFY(Form1->isActiveWindow());
        QVERIFY(Form1->Enabled());
    }

    // In the clicks, 1 stands for Zoom In and 2 for Zoom Out. The pixel heights follow from the
    // points at 96 dpi: 10 * 96 / 72 = 13.3, rounded to 13, and 15 * 96 / 72 = 20.
    void zoom_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<ZoomState>("state");
        QTest::addColumn<int>("pixels");
        QTest::newRow("start: small")
            << QList<int>{} << ZoomState{true, true, false, false, 10} << 13;
        QTest::newRow("Zoom In: large")
            << QList<int>{1} << ZoomState{false, false, true, true, 15} << 20;
        QTest::newRow("Zoom Out: small again")
            << QList<int>{1, 2} << ZoomState{true, true, false, false, 10} << 13;
        // The 2 falls on Zoom Out while it is disabled, the first 1 enlarges, and the second 1
        // falls on the now disabled Zoom In. The outcome equals a single Zoom In.
        QTest::newRow("the greyed button does nothing")
            << QList<int>{2, 1, 1} << ZoomState{false, false, true, true, 15} << 20;
    }
    void zoom() {
        QFETCH(QList<int>, clicks);
        QFETCH(ZoomState, state);
        QFETCH(int, pixels);
        ShowMain();
        // Waits for the load to disable Zoom Out, so that the clicks start from the small state.
        QTRY_VERIFY(!Form1->SpeedButton2->Enabled());
        for (const int button : clicks) {
            vcl::TSpeedButton* target = button == 1 ? Form1->SpeedButton1 : Form1->SpeedButton2;
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(17, 17));
        }
        const ZoomState now = currentZoomState();
        // Compared member by member, so that a failure names the value that is wrong.
        QCOMPARE(now.zoomInEnabled, state.zoomInEnabled);
        QCOMPARE(now.zoomInHint, state.zoomInHint);
        QCOMPARE(now.zoomOutEnabled, state.zoomOutEnabled);
        QCOMPARE(now.zoomOutHint, state.zoomOutHint);
        QCOMPARE(now.points, state.points);
        // The expected height is scaled to device pixels: at a ratio of 2, the 13 becomes 26.
        QCOMPARE(Form1->Memo->FontPixelHeight(), qRound(pixels * Form1->Memo->DevicePixelRatio()));
    }

    void formActivateAfterZoomIn_keepsOneButtonUsable_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("file read again") << true;
        QTest::newRow("file gone") << false;
    }
    // A new activation must not reset the buttons to the small state while the font stays large,
    // whether or not the file can be read.
    void formActivateAfterZoomIn_keepsOneButtonUsable() {
        QFETCH(bool, fileThere);
        ShowMain();
        Form1->SpeedButton1Click(Form1->SpeedButton1);
        if (!fileThere)
            QVERIFY(QFile::remove(documentPath));
        // As the activation runs it: a failed load ends the handler in the error box.
        QCOMPARE(app.Dispatch([] { Form1->FormActivate(Form1); }), fileThere);
        const ZoomState now = currentZoomState();
        QVERIFY(!now.zoomInEnabled);
        QVERIFY(!now.zoomInHint);
        QVERIFY(now.zoomOutEnabled);
        QVERIFY(now.zoomOutHint);
        QCOMPARE(now.points, 15);
        // Zoom Out must still lead back to the small size after the second activation.
        Form1->SpeedButton2Click(Form1->SpeedButton2);
        QCOMPARE(Form1->Memo->Font().Size, 10);
    }

    void copy_fromButtonAndMenu() {
        ShowMain();
        QTRY_COMPARE(Form1->Memo->LineText(0), u"first line"_s);
        Form1->Memo->SelectAll();
        // Emptied before each copy, so the text found afterwards can only come from that copy.
        QGuiApplication::clipboard()->clear();
        Form1->SpeedButton3->Click();
        // The file's CR LF line ends come out of the clipboard text as single line feeds.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"first line\nsecond line\n"_s);
        QGuiApplication::clipboard()->clear();
        Form1->Copy1->Click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"first line\nsecond line\n"_s);
        QVERIFY(Form1->Memo->hasFocus());
    }

    void quit() {
        ShowMain();
        Form1->Quit1->Click();
        QVERIFY(app.Terminated());
    }

    void closeMain_whileAboutIsUp_endsTheProgram() {
        ShowMain();
        Form1->About1->Click();
        QTRY_VERIFY(Form2->isActiveWindow());
        // The taskbar entry's Close reaches the disabled window as a close.
        Form1->close();
        // Holds although Form1 is disabled and the About window is still open.
        QVERIFY(app.Terminated());
    }

    void about_roundTrip_data() {
        QTest::addColumn<QString>("dismissal");
        QTest::newRow("Ok clicked") << u"click"_s;
        QTest::newRow("Space") << u"space"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("Esc") << u"escape"_s;
        QTest::newRow("close box") << u"close"_s;
    }
    void about_roundTrip() {
        QFETCH(QString, dismissal);
        ShowMain();
        QTRY_COMPARE(Form1->Memo->LineText(0), u"first line"_s);
        Form1->About1->Click();
        // Checked without waiting: the main window is disabled by the time Click() returns.
        QVERIFY(!Form1->Enabled());
        QTRY_VERIFY(Form2->isActiveWindow());
        QTRY_VERIFY(Form2->Button1->hasFocus());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(Form2->frameGeometry().topLeft(),
                 vcl::screenCenterPosition(screen, Form2->frameGeometry().size()));

        // While it is up, the main window takes no input.
        QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton, {}, QPoint(17, 17));
        // The size would be 15 had the click on Zoom In got through.
        QCOMPARE(Form1->Memo->Font().Size, 10);
        QTest::mouseClick(Form1->Memo->viewport(), Qt::RightButton, {}, QPoint(40, 40));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        // Keys with Shift, Ctrl or Alt do not dismiss it.
        QTest::keyClick(Form2->Button1, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(Form2->isVisible());
        QTest::keyClick(Form2->Button1, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(Form2->isVisible());
        QTest::keyClick(Form2->Button1, Qt::Key_Space, Qt::AltModifier);
        QVERIFY(Form2->isVisible());
        QVERIFY(!Form1->Enabled());

        // Dismissing it reads the document again, once, and leaves the status bar as it was.
        const QString statusText = Form1->StatusBar1->SimpleText();
        int activations = 0;
        // Keeps the form's own handler so that the counting one can call it, and the document is
        // still read as usual.
        const vcl::TNotifyEvent formActivate = Form1->OnActivate();
        Form1->SetOnActivate([&activations, formActivate](QObject* sender) {
            ++activations;
            formActivate(sender);
        });
        // Written before the dismissal, so the new first line proves that the file was read again.
        WriteDocument("changed\r\n");
        if (dismissal == u"click")
            QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        else if (dismissal == u"space")
            QTest::keyClick(Form2->Button1, Qt::Key_Space);
        else if (dismissal == u"enter")
            QTest::keyClick(Form2->Button1, Qt::Key_Return);
        else if (dismissal == u"escape")
            QTest::keyClick(Form2->Button1, Qt::Key_Escape);
        else
            Form2->close();
        // Both checks come without waiting: the main window is enabled and the About window hidden
        // as soon as the dismissal has been handled.
        QVERIFY(Form1->Enabled());
        QVERIFY(!Form2->isVisible());
        QTRY_VERIFY(Form1->isActiveWindow());
        QTRY_COMPARE(Form1->Memo->LineText(0), u"changed"_s);
        QVERIFY(Form1->Memo->hasFocus());
        // Gives a second, unwanted activation time to arrive before the count is checked.
        QTest::qWait(100);
        QCOMPARE(activations, 1);
        QCOMPARE(Form1->StatusBar1->SimpleText(), statusText);
        QVERIFY(!app.Terminated());

        // Shown again where it was last, not centred again.
        Form2->move(20, 30);
        Form1->About1->Click();
        QTRY_VERIFY(Form2->isActiveWindow());
        QCOMPARE(Form2->pos(), QPoint(20, 30));
    }
};

OSTREVEL_SHELL_TEST_MAIN(Unit1Test)
#include "unit1_test.moc"
