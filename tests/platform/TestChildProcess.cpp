#include <QtTest>

#include <QProcess>

#include <optional>

#include <pthread.h>
#include <signal.h>

#include "files/TerminationSignals.h"
#include "platform/ChildProcess.h"
#include "platform/ShellExecute.h"
#include "tests/support/SignalSets.h"
#include "tests/support/XdgOpenStandIn.h"

using velliton::testing::StatusSignalSet;
using velliton::testing::TerminationSignalsIn;
using velliton::testing::XdgOpenStandIn;

namespace velliton {

// How the child in a row is started.
enum class Start { PlainProcess, PreparedProcess, ShellExecute };

}  // namespace velliton

Q_DECLARE_METATYPE(velliton::Start)

namespace velliton {

class TestChildProcess : public QObject {
    Q_OBJECT

private slots:
    // As the program's start-up does, before any child starts.
    void initTestCase() { BlockTerminationSignals(); }

    // A program started from here begins with SIGINT, SIGTERM and SIGHUP
    // unblocked while this process keeps them blocked: each child reports
    // the blocked set of its own /proc status. Qt alone starts its children
    // with the block (the first row), which they and all they start keep.
    void childrenStartWithTheTerminationSignalsUnblocked_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("blocked");
        QTest::newRow("QProcess as Qt starts it") << Start::PlainProcess << QByteArray() << "cat"
                                                  << "SIGINT SIGTERM SIGHUP";
        QTest::newRow("QProcess prepared") << Start::PreparedProcess << QByteArray() << "cat" << "";
        QTest::newRow("xdg-open for a web address") << Start::ShellExecute << QByteArray("https://velliton.example/")
                                                    << "xdg-open" << "";
        const QByteArray page = "file:///tmp/velliton-preview/page.html";
        QTest::newRow("xdg-mime asked about a local page") << Start::ShellExecute << page << "xdg-mime" << "";
        QTest::newRow("sensible-browser for a local page") << Start::ShellExecute << page << "sensible-browser"
                                                           << "";
    }
    void childrenStartWithTheTerminationSignalsUnblocked()
    {
        QFETCH(Start, start);
        QFETCH(QByteArray, target);
        QFETCH(QString, program);
        QFETCH(QString, blocked);
        QByteArray status;
        if (start == Start::ShellExecute) {
            XdgOpenStandIn standIn;
            standIn.setHtmlOpener({});
            int calls = 0;
            QCOMPARE(ShellExecute(nullptr, nullptr, target.constData(), "", "", SW_SHOW,
                                  [&calls](ShellResult) { ++calls; }),
                     kShellAccepted);
            QTRY_COMPARE(calls, 1);
            status = standIn.status(program);
        } else {
            QProcess process;
            if (start == Start::PreparedProcess)
                PrepareChildProcess(process);
            process.start(program, {QStringLiteral("/proc/self/status")});
            QVERIFY(process.waitForFinished());
            QCOMPARE(process.exitCode(), 0);
            status = process.readAllStandardOutput();
        }
        const std::optional<std::uint64_t> set = StatusSignalSet(status.toStdString(), "SigBlk:");
        QVERIFY2(set, status.constData());
        QCOMPARE(QString::fromStdString(TerminationSignalsIn(*set)), blocked);
        sigset_t own;
        QCOMPARE(pthread_sigmask(SIG_BLOCK, nullptr, &own), 0);
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            QCOMPARE(sigismember(&own, signalNumber), 1);
    }
};

}  // namespace velliton

QTEST_MAIN(velliton::TestChildProcess)
#include "TestChildProcess.moc"
