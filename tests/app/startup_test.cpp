// The start-up and the end as a process: a window that cannot be made gives the Application
// Error box and exit code 1; SIGTERM and SIGHUP end a running program with exit code 0, also
// while it is busy or slow on its way out.
#include <QProcess>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

QProcess* startHelper(const QString& which, QObject* parent) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(OSTREVEL_START_HELPER), {which});
    return process;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        if (signal != 0) {
            QCOMPARE(::kill(static_cast<pid_t>(helper->processId()), signal), 0);
        }
        QVERIFY(helper->waitForFinished(20000));
        QCOMPARE(helper->exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
