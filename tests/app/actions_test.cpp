// What a user does on a large document, with the program's own windows: while each action's
// work goes on, the event loop keeps turning (a zero-interval timer ticks many times, not once at
// the end), an action that is instant leaves the loop turning right after, and a paste after the
// load is the document's text exactly.
#include "Unit1.h"
#include "Unit2.h"
#include "actiondocuments.h"
#include "paintcounter.h"
#include "programtesting.h"
#include "testapplication.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/richedit/trichedit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

enum class Action { Open, ReadOn, PageDown, CtrlEnd, SelectAll, Copy, Paste, Zoom, About };

// Ticks that show the loop turned all along; work done in one go would give a few at most.
constexpr int kManyTicks = 10;
// Turns of the loop that show a document was read in turns, not in one go: all but the first
// piece of tens of megabytes takes several turns of 8 ms, and on a fast machine few more.
constexpr int kSeveralTurns = 3;
// Only a guard against a hang: how long the work takes is the benchmarks' measure.
constexpr int kHangGuardMs = 60000;
// Requests one after another, as a clipboard manager and a program pasting make them.
constexpr int kPasteRequests = 3;

// Counts the turns of the event loop: an event that posts itself again, which the loop delivers
// once each turn. A zero-interval timer would not do: beside the reader's own, Qt fired it a
// thousand times between two read turns in some runs and once in several turns in others.
class Ticker : public QObject {
public:
    Ticker() { post(); }
    int ticks = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != kTick)
            return QObject::event(event);
        ++ticks;
        post();
        return true;
    }

private:
    static constexpr QEvent::Type kTick = QEvent::User;
    void post() { QCoreApplication::postEvent(this, new QEvent(kTick)); }
};

} // namespace

class ActionsTest : public QObject {
    Q_OBJECT

private:
    TestApplication& app = TestApplication::Instance();
    QTemporaryDir dir;
    QList<actiondocuments::Document> documents;

    // Reading that goes on to its end with the loop turning all along.
    static void readInTurns(const Ticker& ticker, int began) {
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->Memo->Reading(), kHangGuardMs);
        QVERIFY2(ticker.ticks - began >= kSeveralTurns,
                 qPrintable(QString::number(ticker.ticks - began)));
    }

    // The document loaded anew, so that all but its first piece is still to be read however long
    // the window took to show and take the focus, while the reading went on.
    void readAfresh(const actiondocuments::Document& doc) const {
        Form1->Memo->LoadFromFile(QFile::encodeName(dir.filePath(doc.fileName)));
        QVERIFY(Form1->Memo->Reading());
    }

    // The turns the loop makes once an instant action has returned.
    static void loopTurnsOn(const Ticker& ticker) {
        const int after = ticker.ticks;
        QTRY_VERIFY_WITH_TIMEOUT(ticker.ticks > after + kManyTicks, kHangGuardMs);
    }

    static QByteArray paste(const Ticker& ticker, const QString& type, int* ticksDuring) {
        const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
        if (!pasted)
            return {};
        const int before = ticker.ticks;
        const QByteArray data = pasted->data(type);
        *ticksDuring = ticker.ticks - before;
        return data;
    }

    // Selects all of the document read whole and copies it, as a user does.
    static void copyAll(vcl::TRichEdit& memo) {
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        Form1->Copy1->Click();
    }

private Q_SLOTS:
    void initTestCase() {
        documents = actiondocuments::all();
        for (const actiondocuments::Document& document : std::as_const(documents))
            programtesting::writeDocument(dir.filePath(document.fileName), document.bytes);
    }

    void cleanup() {
        app.Terminate();
        QCOMPARE(app.Run(), 0);
    }

    void actionKeepsTheLoopTurning_data() {
        QTest::addColumn<int>("document");
        QTest::addColumn<Action>("action");
        const std::pair<const char*, Action> actions[] = {
            {"open", Action::Open},
            {"read on", Action::ReadOn},
            {"Page Down", Action::PageDown},
            {"Ctrl+End", Action::CtrlEnd},
            {"Select All", Action::SelectAll},
            {"Copy while reading", Action::Copy},
            {"paste after the load", Action::Paste},
            {"zoom in and out", Action::Zoom},
            {"About and back", Action::About},
        };
        for (int d = 0; d < documents.size(); ++d)
            for (const auto& [name, action] : actions)
                QTest::addRow("%s, %s", qPrintable(documents[d].name), name) << d << action;
    }
    void actionKeepsTheLoopTurning() {
        QFETCH(int, document);
        QFETCH(Action, action);
        const actiondocuments::Document& doc = documents[document];
        app.SetArguments({QFile::encodeName(dir.filePath(doc.fileName)).toStdString()});
        app.boxes.clear();
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        const Ticker ticker;
        programtesting::showMainForm();
        vcl::TRichEdit* memo = Form1->Memo;
        QVERIFY(app.boxes.isEmpty());
        // The first screen shows with most of the document still to be read.
        QVERIFY(memo->Reading());
        const qint64 lastLine = doc.text.count('\n');

        switch (action) {
        case Action::Open:
            QVERIFY(memo->LineCount() > 0);
            loopTurnsOn(ticker);
            break;
        case Action::ReadOn: {
            readAfresh(doc);
            const int began = ticker.ticks;
            readInTurns(ticker, began);
            QCOMPARE(memo->LineCount(), lastLine + 1);
            break;
        }
        case Action::PageDown: {
            const int top = memo->verticalScrollBar()->value();
            QTest::keyClick(memo, Qt::Key_PageDown);
            // One line of text has nowhere to go down to.
            QVERIFY(memo->verticalScrollBar()->value() > top || memo->LineCount() == 1);
            loopTurnsOn(ticker);
            break;
        }
        case Action::CtrlEnd:
        case Action::SelectAll: {
            readAfresh(doc);
            const int began = ticker.ticks;
            if (action == Action::CtrlEnd)
                QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            else
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            // The caret or the selection goes on to the end as the rest is read.
            QVERIFY(memo->Reading());
            readInTurns(ticker, began);
            QCOMPARE(memo->CaretPosition().line, lastLine);
            QCOMPARE(memo->HasSelection(), action == Action::SelectAll);
            break;
        }
        case Action::Copy: {
            copyAll(*memo);
            QVERIFY(memo->Reading());
            loopTurnsOn(ticker);
            QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), kHangGuardMs);
            int ticksDuring = 0;
            QCOMPARE(paste(ticker, u"text/plain"_s, &ticksDuring), doc.text);
            break;
        }
        case Action::Paste: {
            QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), kHangGuardMs);
            copyAll(*memo);
            // The first request waits for the copy made on a thread, the loop turning; those
            // that follow are served the made copy.
            for (int request = 0; request < kPasteRequests; ++request) {
                int ticksDuring = 0;
                QCOMPARE(paste(ticker, u"text/plain"_s, &ticksDuring), doc.text);
                if (request == 0)
                    QVERIFY2(ticksDuring > kManyTicks, qPrintable(QString::number(ticksDuring)));
            }
            if (!memo->IsRichText()) {
                int ticksDuring = 0;
                QCOMPARE(paste(ticker, u"text/plain;charset=IBM437"_s, &ticksDuring), doc.bytes);
                QVERIFY2(ticksDuring > kManyTicks, qPrintable(QString::number(ticksDuring)));
            }
            break;
        }
        case Action::Zoom: {
            testsupport::PaintCounter paints(memo->viewport());
            const int smallHeight = memo->FontPixelHeight();
            for (vcl::TSpeedButton* button : {Form1->SpeedButton1, Form1->SpeedButton2}) {
                const int painted = paints.count;
                button->Click();
                // The zoomed view is laid out where it is shown, and drawn.
                QTRY_VERIFY_WITH_TIMEOUT(paints.count > painted, kHangGuardMs);
                QVERIFY(button != Form1->SpeedButton1 || memo->FontPixelHeight() > smallHeight);
                loopTurnsOn(ticker);
            }
            QCOMPARE(memo->FontPixelHeight(), smallHeight);
            QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), kHangGuardMs);
            break;
        }
        case Action::About: {
            QTRY_VERIFY_WITH_TIMEOUT(!memo->Reading(), kHangGuardMs);
            const vcl::TextPosition far{doc.placeLine, doc.placeColumn};
            memo->SetSelection(far, far);
            const vcl::TRichEdit::ReadingPlace place = memo->Place();
            Form1->About1->Click();
            QTRY_VERIFY(Form2->isActiveWindow());
            const int began = ticker.ticks;
            QTest::mouseClick(Form2->Button1, Qt::LeftButton);
            QTRY_VERIFY(Form1->isActiveWindow());
            // Read again in turns, back at the place once it is read.
            readInTurns(ticker, began);
            QCOMPARE(memo->CaretPosition(), far);
            QCOMPARE(memo->Place().topLine, place.topLine);
            break;
        }
        }
    }
};

OSTREVEL_SHELL_TEST_MAIN(ActionsTest)
#include "actions_test.moc"
