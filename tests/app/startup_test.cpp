// The start-up and the end as a process: a window that cannot be made gives the Application
// Error box and exit code 1; SIGTERM and SIGHUP end a running program with exit code 0, also
// while it is busy or slow on its way out, and during whatever a user does on a large document.
#include "actiondocuments.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Only a guard against a hang, far past the quit's grace: how soon the program ends is the
// watchdog's own test.
constexpr int kEndGuardMs = 10000;

QProcess* startHelper(const QString& which, QObject* parent,
                      const QString& program = QStringLiteral(OSTREVEL_START_HELPER),
                      const QString& document = {}) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(environment);
    QStringList arguments{which};
    if (!document.isEmpty())
        arguments << document;
    process->start(program, arguments);
    return process;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QList<actiondocuments::Document> documents;

private Q_SLOTS:
    void initTestCase() {
        documents = actiondocuments::all();
        for (const actiondocuments::Document& document : std::as_const(documents)) {
            QFile file(dir.filePath(document.fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(document.bytes), document.bytes.size());
        }
    }

    void creationFailure_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("box");
        QTest::newRow("malformed JSON")
            << u"malformed"_s
            << u"box|Application Error|EReadError: Layout data TFORM1 is not valid JSON: "_s;
        QTest::newRow("unknown class")
            << u"unknown-class"_s
            << u"box|Application Error|EClassNotFound: Class TGauge not found."_s;
        QTest::newRow("unknown property")
            << u"unknown-property"_s
            << u"box|Application Error|EReadError: Error reading Form1.AlphaBlend: property "
               u"AlphaBlend does not exist."_s;
        QTest::newRow("unknown handler")
            << u"unknown-handler"_s
            << u"box|Application Error|EReadError: Error reading Form1.OnActivate: handler "
               u"FormShow does not exist in TForm1."_s;
    }
    void creationFailure() {
        QFETCH(QString, which);
        QFETCH(QString, box);
        QProcess* helper = startHelper(which, this);
        QVERIFY(helper->waitForFinished(20000));
        QCOMPARE(helper->exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper->exitCode(), 1);
        const QStringList lines =
            QString::fromUtf8(helper->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // One box, the reference cleared, and no later start-up step run.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(box), qPrintable(lines.at(0)));
        QCOMPARE(lines.at(1), u"Form1|cleared"_s);
        QCOMPARE(lines.at(2), u"Form2|cleared"_s);
    }

    void endSignals_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void endSignals() {
        QFETCH(int, signal);
        QProcess* helper = startHelper(u"run"_s, this);
        QVERIFY(helper->waitForStarted());
        // Without arguments the viewer window's first activation reports "Cannot open file ":
        // the loop is running then.
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += helper->readAllStandardOutput())
                                     .contains("box|start_helper|Cannot open file \n"),
                                 20000);
        QVERIFY(output.contains("Form1|set\nForm2|set\n"));
        QCOMPARE(::kill(static_cast<pid_t>(helper->processId()), signal), 0);
        QVERIFY(helper->waitForFinished(20000));
        QCOMPARE(helper->exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper->exitCode(), 0);
    }

    // The GUI thread in a piece of work that does not return to the event loop for a minute:
    // a quit still ends the program, with exit code 0, long before the work would end.
    void quitWhileBusy_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << u"busy"_s << int(SIGTERM);
        QTest::newRow("SIGHUP") << u"busy"_s << int(SIGHUP);
        QTest::newRow("quit request made, then the work goes on") << u"busy-after-quit"_s << 0;
        QTest::newRow("the way out after the loop is slow") << u"slow-way-out"_s << int(SIGTERM);
    }
    void quitWhileBusy() {
        QFETCH(QString, which);
        QFETCH(int, signal);
        QProcess* helper = startHelper(which, this);
        QVERIFY(helper->waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += helper->readAllStandardOutput())
                                     .contains("box|start_helper|Cannot open file \n"),
                                 20000);
        if (signal != 0)
            QCOMPARE(::kill(static_cast<pid_t>(helper->processId()), signal), 0);
        QVERIFY(helper->waitForFinished(20000));
        QCOMPARE(helper->exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper->exitCode(), 0);
    }

    // SIGTERM while the work of a user's action goes on: the reading, the keys that follow it,
    // the copy made for a paste, the About window, the reading again after it, or the quit from
    // the menu itself.
    void quitDuringAction_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("action");
        const char* actions[] = {"open", "read on", "Page Down", "Ctrl+End", "Select All",
                                 "Copy", "paste",   "zoom",      "About",    "back from About",
                                 "Quit"};
        for (const actiondocuments::Document& document : std::as_const(documents))
            for (const char* action : actions)
                QTest::addRow("%s, %s", qPrintable(document.name), action)
                    << dir.filePath(document.fileName) << QString::fromLatin1(action);
    }
    void quitDuringAction() {
        QFETCH(QString, document);
        QFETCH(QString, action);
        QProcess* helper =
            startHelper(action, this, QStringLiteral(OSTREVEL_ACTION_HELPER), document);
        QVERIFY(helper->waitForStarted());
        // The reading of the whole document before a paste or a return from About is no part of
        // the end.
        QTRY_VERIFY_WITH_TIMEOUT(helper->canReadLine() || helper->state() == QProcess::NotRunning,
                                 60000);
        QVERIFY(helper->state() == QProcess::NotRunning || helper->waitForFinished(kEndGuardMs));
        QCOMPARE(QString::fromUtf8(helper->readAllStandardOutput()), u"during|"_s + action + u'\n');
        QCOMPARE(helper->exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
