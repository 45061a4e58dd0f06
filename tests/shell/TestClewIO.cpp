#include <QtTest>

#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MainWindow.h"
#include "platform/ShellExecute.h"
#include "shell/ClewIO.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/XdgOpenStandIn.h"

using velliton::testing::ModalWatch;
using velliton::testing::XdgOpenStandIn;

namespace velliton {

// What one call of the shell received; a null text is kept as nullopt.
struct ShellArgs {
    // Compared by pointer, so a test can check the call's owner is the main window set in
    // initTestCase.
    QWidget *owner;
    std::optional<std::string> operation;
    std::optional<std::string> file;
    std::optional<std::string> parameters;
    std::optional<std::string> directory;
    std::int32_t showCmd;

    // Compares all six fields; toString below gives QCOMPARE a readable form when they differ.
    friend bool operator==(const ShellArgs &, const ShellArgs &) = default;
};

// Qt Test finds this overload for ShellArgs and prints its text when a QCOMPARE fails.
char *toString(const ShellArgs &args)
{
    const auto text = [](const std::optional<std::string> &t) {
        return t ? QStringLiteral("\"%1\"").arg(QString::fromStdString(*t)) : QStringLiteral("null");
    };
    // The owner is printed as a hexadecimal address.
    return QTest::toString(QStringLiteral("owner %1, operation %2, file %3, parameters %4, directory %5, show %6")
                               .arg(quintptr(args.owner), 0, 16)
                               .arg(text(args.operation), text(args.file), text(args.parameters),
                                    text(args.directory))
                               .arg(args.showCmd));
}

// Keeps the callback so a test can act as the desktop reporting later how its opener ended.
struct ShellCall {
    ShellArgs args;
    ShellFinished finished;
};

// Maps null to nullopt, so a null pointer and an empty text stay distinguishable in the records.
std::optional<std::string> copied(const char *text) { return text ? std::optional<std::string>(text) : std::nullopt; }

class TestClewIO : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_owner = std::make_unique<QWidget>();
        // Set before any call, so every call's owner is expected to be m_owner.
        SetMainWindow(m_owner.get());
    }

    void init()
    {
        m_calls.clear();
        // Each test starts accepted unless it sets another result before calling.
        m_result = kShellAccepted;
        SetShellExecuteForTesting([this](QWidget *owner, const char *operation, const char *file,
                                         const char *parameters, const char *directory, std::int32_t showCmd,
                                         ShellFinished finished) {
            // Copies each text at once, so the record does not depend on the pointers after the
            // call returns.
            m_calls.push_back({{owner, copied(operation), copied(file), copied(parameters), copied(directory), showCmd},
                               std::move(finished)});
            return m_result;
        });
    }

    // Whatever a test left opening is done, so the next one starts afresh.
    void cleanup()
    {
        // Only accepted calls wait for a later report. Each callback still held is called once
        // with kShellAccepted; std::exchange empties it first, so a callback a test already used
        // is skipped.
        for (ShellCall &call : m_calls)
            if (m_result > 32 && call.finished)
                std::exchange(call.finished, {})(kShellAccepted);
        SetShellExecuteForTesting({});
        // With every opener ended, no link may be left marked as opening.
        QVERIFY(!LinkOpening());
    }

    void openDocumentPassesItsArgumentsAndResult()
    {
        // 7 is at most 32, a refusal, and ShellOpenDocument must return it unchanged.
        m_result = 7;
        ShellResult later = 0;
        QCOMPARE(ShellOpenDocument("report.txt", "-x", "/tmp", 3, [&later](ShellResult result) { later = result; }),
                 ShellResult(7));
        QCOMPARE(m_calls.size(), std::size_t(1));
        const ShellCall &call = m_calls.front();
        // The operation is passed as null, not as a named verb.
        QCOMPARE(call.args, (ShellArgs{m_owner.get(), std::nullopt, "report.txt", "-x", "/tmp", 3}));
        QVERIFY(call.finished);
        // The later result reaches the caller's callback unchanged, here 31.
        call.finished(31);
        QCOMPARE(later, ShellResult(31));
    }

    void openDocumentHandsTextsOverUpToTheirFirstNul()
    {
        // "abc\0def" arrives as "abc" and "p\0q" as "p". The empty directory arrives as "", not as
        // null.
        ShellOpenDocument(std::string("abc\0def", 7), std::string("p\0q", 3), "", SW_SHOW);
        QCOMPARE(m_calls.front().args, (ShellArgs{m_owner.get(), std::nullopt, "abc", "p", "", SW_SHOW}));
    }

    // Empty texts arrive as empty texts, never as null pointers.
    void linkOpensWithEmptyTextsAndShowMode()
    {
        ModalWatch watch;
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(1));
        QCOMPARE(m_calls.front().args,
                 (ShellArgs{m_owner.get(), std::nullopt, "https://velliton.example/", "", "", SW_SHOW}));
        QVERIFY(watch.unexpected().isEmpty());
    }

    // The desktop refuses at once, or accepts and reports later how its
    // opener ended (-1: it has not ended yet).
    void linkWarnsOnlyWhenTheShellRefuses_data()
    {
        // "later" is the result given to the callback, or -1 to leave the callback uncalled.
        QTest::addColumn<uint>("result");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<bool>("warns");
        QTest::newRow("0") << 0u << qint64(-1) << true;
        QTest::newRow("2") << 2u << qint64(-1) << true;
        QTest::newRow("32") << 32u << qint64(-1) << true;
        QTest::newRow("33, still opening") << 33u << qint64(-1) << false;
        QTest::newRow("42, opened") << 42u << qint64(42) << false;
        QTest::newRow("42, then 33") << 42u << qint64(33) << false;
        // Accepted at first, but a later report of 32 or less still warns.
        QTest::newRow("42, then 32") << 42u << qint64(32) << true;
        QTest::newRow("42, then 2") << 42u << qint64(2) << true;
        // Compared unsigned: a result with the top bit set is a success.
        QTest::newRow("0x80000000") << 0x80000000u << qint64(0x80000000u) << false;
        // Never reported, so the link stays opening until cleanup ends it.
        QTest::newRow("0xFFFFFFFF") << 0xFFFFFFFFu << qint64(-1) << false;
    }
    void linkWarnsOnlyWhenTheShellRefuses()
    {
        QFETCH(uint, result);
        QFETCH(qint64, later);
        QFETCH(bool, warns);
        m_result = result;
        ModalWatch watch;
        if (warns)
            watch.expectMessageBox();
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(1));
        // A link counts as opening exactly when the immediate result was above 32.
        QCOMPARE(LinkOpening(), result > 32);
        if (later >= 0)
            std::exchange(m_calls.front().finished, {})(ShellResult(later));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.boxes().size(), warns ? 1 : 0);
        if (warns)
            QCOMPARE(watch.boxes().first(), ModalWatch::errorBox("Web-site not found:(\r\nhttps://velliton.example/"));
        // Still opening only if accepted and the callback was never called.
        QCOMPARE(LinkOpening(), later < 0 && result > 32);
    }

    // While one target is being opened a further call starts nothing; once
    // its opener has ended, failed or not, the next call opens again.
    void aLinkWhileOneIsOpeningStartsNothing()
    {
        ModalWatch watch;
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(1));
        // Reporting success ends the opening, so the next call may start a new one.
        std::exchange(m_calls.back().finished, {})(kShellAccepted);
        QVERIFY(!LinkOpening());

        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(2));
        watch.expectMessageBox();
        // A refusal reported later shows one box and also ends the opening.
        std::exchange(m_calls.back().finished, {})(kShellNoAssociation);
        QCOMPARE(watch.boxes().size(), 1);

        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(3));
        QVERIFY(watch.unexpected().isEmpty());
    }

    // A program that opens the link and ends at once, as the user who clicks
    // it and closes the window: the opener runs on to its end, untouched, and
    // nothing is written on stderr.
    void theOpenerOutlivesTheProgram()
    {
        SetShellExecuteForTesting({});
        XdgOpenStandIn standIn;
        standIn.hold();
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A private runtime directory for the child's environment.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(LINK_AT_EXIT), {});
        // The child must exit normally with code 0 and write nothing on stderr within 60 seconds.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());

        // The opener may start after the program has already ended, so the test polls for its pid.
        QTRY_VERIFY(standIn.pid() > 0);
        QVERIFY(!standIn.done());
        // Signal 0 checks that the process exists without sending it anything.
        QCOMPARE(::kill(pid_t(standIn.pid()), 0), 0);
        standIn.release();
        QTRY_VERIFY(standIn.done());
        // The opener received the URL as its only argument.
        QCOMPARE(standIn.arguments(), QList<QByteArray>({"https://velliton.example/"}));
    }

private:
    // Lives for the whole test case, as the main window every call is expected to name.
    std::unique_ptr<QWidget> m_owner;
    std::vector<ShellCall> m_calls;
    ShellResult m_result = kShellAccepted;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestClewIO)
#include "TestClewIO.moc"
