// The program on a document, as it starts on the desktop, with one of a user's actions begun
// once its window is active and SIGTERM raised while that action's work goes on, for the test
// that a quit during any action ends the program with exit code 0. The first argument names the
// action, the second is the document. Just before the signal one line says whether the action's
// work was still going on then:
//   during|<action>   or   after|<action>
#include "Unit1.h"
#include "Unit2.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/forms/tapplication.h"
#include "vcl/registration/controlclasses.h"
#include "vcl/richedit/reading/memorygiveback.h"
#include "vcl/richedit/trichedit.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

QByteArray action;

void quitNow(bool underWay) {
    std::printf("%s|%s\n", underWay ? "during" : "after", action.constData());
    std::fflush(stdout);
    ::kill(::getpid(), SIGTERM);
}

// Runs `then` once `ready` holds, looking at each turn of the event loop.
void when(std::function<bool()> ready, std::function<void()> then) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout,
                     [poll, ready = std::move(ready), then = std::move(then)] {
                         if (ready()) {
                             poll->stop();
                             poll->deleteLater();
                             then();
                         }
                     });
    poll->start(0);
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(Form1->Memo, &event);
}

// Begins the action once the window is active and, where it needs the whole document, once that
// is read; false until then.
bool act() {
    vcl::TRichEdit& memo = *Form1->Memo;
    if (!Form1->isActiveWindow() || !memo.hasFocus())
        return false;
    if (action == "open" || action == "read on") {
        quitNow(memo.Reading());
    } else if (action == "Page Down") {
        press(Qt::Key_PageDown);
        quitNow(memo.Reading());
    } else if (action == "Ctrl+End") {
        press(Qt::Key_End, Qt::ControlModifier);
        quitNow(memo.Reading());
    } else if (action == "Select All") {
        press(Qt::Key_A, Qt::ControlModifier);
        quitNow(memo.Reading());
    } else if (action == "Copy") {
        press(Qt::Key_A, Qt::ControlModifier);
        Form1->Copy1->Click();
        quitNow(memo.Reading());
    } else if (action == "zoom") {
        // Laid out when it is next drawn, after the signal.
        Form1->SpeedButton1->Click();
        quitNow(true);
    } else if (action == "About") {
        Form1->About1->Click();
        quitNow(Form2->isVisible());
    } else if (action == "Quit") {
        Form1->Quit1->Click();
        std::printf("%s|%s\n", memo.Reading() ? "during" : "after", action.constData());
        std::fflush(stdout);
    } else if (memo.Reading()) {
        return false;
    } else if (action == "paste") {
        press(Qt::Key_A, Qt::ControlModifier);
        Form1->Copy1->Click();
        // The signal comes while the request waits for the copy made on a thread.
        bool waiting = true;
        QTimer::singleShot(0, [&waiting] { quitNow(waiting); });
        const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
        pasted->data(QStringLiteral("text/plain"));
        waiting = false;
    } else if (action == "back from About") {
        Form1->About1->Click();
        when([] { return Form2->isActiveWindow(); }, [] { Form2->Button1->click(); });
        // The signal comes while the document is read again.
        when([] { return Form1->isActiveWindow(); }, [] { quitNow(Form1->Memo->Reading()); });
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    action = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    std::vector<std::string> arguments;
    if (argc > 2)
        arguments.emplace_back(argv[2]);
    int qtArgc = 1;
    vcl::MemoryGiveBack givingBackMemory;
    vcl::TApplication application(qtArgc, argv, std::move(arguments), vcl::controlClasses());
    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.EndProcessWithRun();
    when(act, [] {});
    return application.Run();
}
