// The reader's place over the document's new reading when the About window is dismissed: the
// view, its scroll bars, the caret and the selection are as they were.
#include "Unit1.h"
#include "Unit2.h"
#include "grab.h"
#include "programtesting.h"
#include "testapplication.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

// A line wider than the view, numbered so that every line looks different.
QByteArray numberedLine(int n, int width) {
    QByteArray line = "line " + QByteArray::number(n) + ' ';
    while (line.size() < width)
        line += "0123456789";
    return line;
}

QByteArray plainDocument(int lines, int width) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(lines) * (width + 12));
    for (int n = 0; n < lines; ++n)
        bytes += numberedLine(n, width) + "\r\n";
    return bytes;
}

QByteArray richDocument(int paragraphs) {
    QByteArray bytes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier "
                       "New;}}{\\colortbl;\\red0\\green0\\blue128;}";
    for (int n = 0; n < paragraphs; ++n)
        bytes += "\\f" + QByteArray::number(n % 2) + "\\fs" + QByteArray::number(20 + n % 3 * 4) +
                 "\\cf" + QByteArray::number(n % 2) + ' ' + numberedLine(n, 160) + "\\par\n";
    return bytes + '}';
}

// The share of pixels that differ, for the failure message.
double differingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

} // namespace

class PlaceKeptTest : public QObject {
    Q_OBJECT

private:
    TestApplication& app = TestApplication::Instance();
    QTemporaryDir dir;
    QString documentPath;

    void WriteDocument(const QByteArray& bytes) {
        programtesting::writeDocument(documentPath, bytes);
    }
    void ShowMain() { programtesting::showMainForm(); }

    // Opens and dismisses the About window, which reads the document again.
    void AboutRoundTrip() {
        Form1->About1->Click();
        QTRY_VERIFY(Form2->isActiveWindow());
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        QTRY_VERIFY(Form1->isActiveWindow());
        QTRY_VERIFY(Form1->Memo->hasFocus());
    }

    // Scrolls to the line and column and selects from the anchor to the caret, lines counted
    // from the top line.
    void GoTo(int topLine, int horizontal, vcl::TextPosition anchor, vcl::TextPosition caret) {
        vcl::TRichEdit* memo = Form1->Memo;
        QTRY_VERIFY(memo->LineCount() > topLine + 100);
        memo->SetSelection(anchor, caret);
        memo->verticalScrollBar()->setValue(topLine);
        QTRY_VERIFY(memo->horizontalScrollBar()->maximum() >= horizontal);
        memo->horizontalScrollBar()->setValue(horizontal);
        QCOMPARE(memo->verticalScrollBar()->value(), topLine);
        QCOMPARE(memo->horizontalScrollBar()->value(), horizontal);
    }

private Q_SLOTS:
    void initTestCase() {
        // A caret that blinks would make two grabs differ by when they were taken.
        QApplication::setCursorFlashTime(0);
    }

    void init() {
        documentPath = dir.filePath(u"long.nfo"_s);
        app.SetArguments({QFile::encodeName(documentPath).toStdString()});
        app.boxes.clear();
    }

    void cleanup() {
        app.Terminate();
        QCOMPARE(app.Run(), 0);
    }

    void aboutDismissed_viewUnchanged_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("topLine");
        QTest::newRow("plain") << plainDocument(400, 200) << 180;
        QTest::newRow("rich") << richDocument(400) << 180;
        // Past the first piece of the file, which the new reading shows first.
        QTest::newRow("plain read in pieces") << plainDocument(60000, 100) << 50000;
        // Further than the moment of reading at the activation reaches: gone to once read.
        QTest::newRow("rich read in pieces") << richDocument(40000) << 30000;
    }
    void aboutDismissed_viewUnchanged() {
        QFETCH(QByteArray, document);
        QFETCH(int, topLine);
        WriteDocument(document);
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        ShowMain();
        vcl::TRichEdit* memo = Form1->Memo;
        const vcl::TextPosition anchor{topLine + 2, 14};
        const vcl::TextPosition caret{topLine + 4, 30};
        GoTo(topLine, 12, anchor, caret);
        // The scroll bars' thumbs show how much is read: both grabs are of the whole document.
        QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), 30000);
        QTest::qWait(50);
        const QImage before = memo->grab().toImage();
        const QString selected = memo->SelectedText();
        QVERIFY(!selected.isEmpty());

        AboutRoundTrip();
        QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), 30000);
        QTest::qWait(50);
        QCOMPARE(memo->verticalScrollBar()->value(), topLine);
        QCOMPARE(memo->horizontalScrollBar()->value(), 12);
        QCOMPARE(memo->SelectionStart(), anchor);
        QCOMPARE(memo->CaretPosition(), caret);
        QCOMPARE(memo->SelectedText(), selected);
        const QImage after = memo->grab().toImage();
        QVERIFY2(after == before, qPrintable(u"%1% of the pixels differ"_s.arg(
                                      differingShare(before, after) * 100)));
    }

    void aboutDismissed_placeNotYetRead_windowKeepsWhatItShowed() {
        // Far past what the new reading has read when the window is active again.
        constexpr int kLines = 400000;
        WriteDocument(plainDocument(kLines, 100));
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        ShowMain();
        vcl::TRichEdit* memo = Form1->Memo;
        QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), 30000);
        // The caret on the empty line after the last line end: read with the document's end.
        GoTo(kLines - 100, 0, {kLines - 98, 2}, {kLines, 0});
        QTest::qWait(50);
        const QImage before = testsupport::windowPixels(*memo->viewport());

        Form1->About1->Click();
        QTRY_VERIFY(Form2->isActiveWindow());
        // Without the focus, the selection is not drawn.
        const QImage behindAbout = testsupport::windowPixels(*memo->viewport());
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        // One pass of the loop at a time, so the new reading is seen turn by turn from its first
        // piece on.
        while (!Form1->isActiveWindow())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY(memo->Reading());
        QVERIFY(memo->LineCount() < kLines - 100);
        // Until the place is read, what the window shows is what it showed: never the top. Its
        // pixels are taken as each pass of the loop left them.
        while (memo->Reading() && memo->LineCount() < kLines - 100) {
            const QImage held = testsupport::heldPixels(*memo->viewport());
            QVERIFY2(held == behindAbout, qPrintable(u"%1% of the pixels differ"_s.arg(
                                              differingShare(behindAbout, held) * 100)));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), 30000);
        QTest::qWait(50);
        QCOMPARE(memo->verticalScrollBar()->value(), kLines - 100);
        QCOMPARE(memo->CaretPosition(), (vcl::TextPosition{kLines, 0}));
        const QImage after = testsupport::windowPixels(*memo->viewport());
        QVERIFY2(after == before, qPrintable(u"%1% of the pixels differ"_s.arg(
                                      differingShare(before, after) * 100)));
    }

    void aboutDismissed_shorterDocument_clampsToItsEnd() {
        WriteDocument(plainDocument(400, 200));
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        ShowMain();
        vcl::TRichEdit* memo = Form1->Memo;
        GoTo(300, 12, {310, 2}, {312, 5});

        WriteDocument(plainDocument(100, 200));
        AboutRoundTrip();
        QTRY_COMPARE(memo->LineCount(), 101); // the last line end starts an empty line
        QScrollBar* vertical = memo->verticalScrollBar();
        QCOMPARE(vertical->value(), vertical->maximum());
        QVERIFY(vertical->maximum() > 0);
        QCOMPARE(memo->horizontalScrollBar()->value(), 12);
        QCOMPARE(memo->CaretPosition(), (vcl::TextPosition{100, 0}));
        QVERIFY(!memo->HasSelection());
    }

    void aboutDismissed_changedDocument_placeKeptWhereItFalls() {
        WriteDocument(plainDocument(400, 200));
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        ShowMain();
        vcl::TRichEdit* memo = Form1->Memo;
        GoTo(100, 0, {105, 0}, {105, 4});

        WriteDocument("changed\r\n" + plainDocument(400, 200));
        AboutRoundTrip();
        QCOMPARE(memo->LineText(0), u"changed"_s);
        QCOMPARE(memo->verticalScrollBar()->value(), 100);
        QCOMPARE(memo->SelectionStart(), (vcl::TextPosition{105, 0}));
        QCOMPARE(memo->CaretPosition(), (vcl::TextPosition{105, 4}));
    }

    void aboutDismissed_userMovesBeforeThePlaceIsRead_staysWhereTheUserWent() {
        constexpr int kParagraphs = 200000; // about 38 MB, read in turns long after About
        WriteDocument(richDocument(kParagraphs));
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        ShowMain();
        vcl::TRichEdit* memo = Form1->Memo;
        QTRY_COMPARE_WITH_TIMEOUT(memo->LineCount(), kParagraphs, 60000);
        GoTo(kParagraphs - 1000, 0, {kParagraphs - 990, 0}, {kParagraphs - 990, 4});

        AboutRoundTrip();
        QVERIFY(memo->LineCount() < kParagraphs - 900);
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(memo->LineCount(), kParagraphs, 60000);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QCOMPARE(memo->CaretPosition(), (vcl::TextPosition{0, 0}));
    }
};

OSTREVEL_SHELL_TEST_MAIN(PlaceKeptTest)
#include "placekept_test.moc"
