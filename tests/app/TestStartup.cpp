/*
 * Tests how the program starts: InitApplication's title, version, icon and colours, InitProcess's
 * signal settings, and the built executable run as a separate process. Startup failures are
 * checked by starting VELLITON_EXECUTABLE in a changed environment and comparing its exit code and
 * its output byte for byte. The signal tests fork children that call InitProcess and report back
 * only through their exit status or a pipe, so the runner itself never takes those settings. The
 * window test registers each TMain with SetMainWindow before ShowMainWindow and clears it at the
 * end. The install test runs cmake --install into a temporary prefix.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "page/PageText.h"
#include "platform/MainWindow.h"
#include "tests/support/ModalWatch.h"
#include "ui/fMain.h"
#include "platform/ApplicationTitle.h"
#include "platform/QtColor.h"
#include "platform/SysColors.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/SignalSets.h"

namespace velliton {

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // InitApplication must leave exactly one 32×32 window icon and take three system colours from
    // the Qt palette, while index 2 still equals its entry in ClassicSysColors.
    void initSetsTitleVersionIconAndColourScheme()
    {
        InitApplication();
        QCOMPARE(ApplicationTitle(), std::string("Velliton"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1.200"));
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32)}));
        const QPalette palette = QApplication::palette();
        QCOMPARE(GetSysColor(15), FromQColor(palette.color(QPalette::Button)));
        QCOMPARE(GetSysColor(8), FromQColor(palette.color(QPalette::WindowText)));
        QCOMPARE(GetSysColor(13), FromQColor(palette.color(QPalette::Highlight)));
        QCOMPARE(GetSysColor(2), ClassicSysColors()[2]);
    }

    // One row has no display name and the other names a display that does not answer; both must
    // give the same message.
    void withoutADisplayItSaysSoInOneLine_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no DISPLAY") << QString();
        QTest::newRow("unreachable DISPLAY") << QStringLiteral(":4711");
    }
    void withoutADisplayItSaysSoInOneLine()
    {
        QFETCH(QString, display);
        const QProcessEnvironment env = test::environmentWithDisplay(display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELLITON_EXECUTABLE), {});
        // waitForFinished uses Qt's default timeout, so a program that hangs while looking for a
        // display fails here rather than at the comparisons.
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // Exit code 1, nothing on stdout and exactly this one line on stderr; any Qt warning
        // printed before it would break the byte comparison.
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardError(),
                 QByteArray("velliton: cannot open a display; start it from a graphical desktop session "
                            "(is DISPLAY set?)\n"));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }

    // A platform that is not there is not a missing display: Qt's own
    // messages tell which plugin is missing and which ones there are.
    void otherStartupErrorsGiveQtsOwnMessages_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("wayland without its plugin") << QStringLiteral("wayland");
        QTest::newRow("unknown platform") << QStringLiteral("nosuchplatform");
    }
    void otherStartupErrorsGiveQtsOwnMessages()
    {
        QFETCH(QString, platform);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_MESSAGE_PATTERN is removed so Qt prints its messages in the default "category:
        // message" form that the startsWith check expects.
        env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELLITON_EXECUTABLE), {});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QByteArray errors = program.readAllStandardError();
        // The output is passed as the failure message so that the real text shows when the
        // expected one is not there.
        QVERIFY2(errors.startsWith("qt.qpa.plugin: Could not find the Qt platform plugin \"" + platform.toLatin1()
                                   + "\" in \"\"\n"),
                 errors.constData());
        QVERIFY2(errors.contains("\nThis application failed to start because no Qt platform plugin could be "
                                 "initialized."),
                 errors.constData());
        // The program must not report a missing platform plugin as a missing display.
        QVERIFY2(!errors.contains("cannot open a display"), errors.constData());
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }

    // Writing past a file-size limit raises SIGXFSZ, which kills a process
    // by default; after InitProcess the write fails with EFBIG instead.
    void writingPastTheFileSizeLimitIsAnOrdinaryError_data()
    {
        QTest::addColumn<bool>("initialised");
        QTest::newRow("default disposition") << false;
        QTest::newRow("after InitProcess") << true;
    }
    void writingPastTheFileSizeLimitIsAnOrdinaryError()
    {
        QFETCH(bool, initialised);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(QDir(dir.path()).filePath("big"));
        // Only the forked child changes its limit and its signal disposition. It reports through
        // its exit status: 0 when the first write is cut short and the second fails with EFBIG,
        // and 2 otherwise.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Resetting SIGXFSZ makes the uninitialised row see the default disposition even if
            // the runner inherited the signal as ignored.
            std::signal(SIGXFSZ, SIG_DFL);
            if (initialised)
                InitProcess();
            // Soft and hard limits of 1024 bytes: the first 4096-byte write stops at the limit and
            // returns 1024, and the second starts at the limit and cannot write anything.
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            char block[4096] = {};
            const ssize_t first = ::write(fd, block, sizeof block);
            const ssize_t second = ::write(fd, block, sizeof block);
            // _exit skips the atexit handlers and the Qt teardown that the child inherited from
            // the parent.
            _exit(first == 1024 && second == -1 && errno == EFBIG ? 0 : 2);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // With InitProcess the child must exit normally with 0; without it, SIGXFSZ must kill the
        // child.
        if (initialised) {
            QVERIFY2(WIFEXITED(status), "the child was killed");
            QCOMPARE(WEXITSTATUS(status), 0);
        } else {
            QVERIFY(WIFSIGNALED(status));
            QCOMPARE(WTERMSIG(status), SIGXFSZ);
        }
    }

    // What InitProcess sets for this program is not what the programs it
    // starts begin with: a child that fork() makes and that runs another
    // program (as libdbus starts a session bus) has neither the termination
    // signals blocked nor SIGXFSZ ignored.
    void programsStartedAfterInitProcessBeginWithDefaultSignals()
    {
        int fds[2];
        // O_CLOEXEC keeps the pipe out of any program started by exec. cat gets the write end only
        // through dup2 onto its stdout, because dup2 does not copy the close-on-exec flag.
        QCOMPARE(pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            InitProcess();
            // The grandchild is made by fork after InitProcess and then runs cat.
            // /proc/self/status then describes the masks of the exec'd program rather than those
            // of the test.
            const pid_t program = fork();
            if (program == 0) {
                dup2(fds[1], STDOUT_FILENO);
                execlp("cat", "cat", "/proc/self/status", static_cast<char *>(nullptr));
                // Reached only when execlp fails; exit code 127 makes ran false in the middle
                // process.
                _exit(127);
            }
            int status = 0;
            const bool ran = program > 0 && waitpid(program, &status, 0) == program && WIFEXITED(status) &&
                             WEXITSTATUS(status) == 0;
            // The middle child exits 0 only if cat ran and exited 0. The parent checks this after
            // reading the pipe.
            _exit(ran ? 0 : 1);
        }
        // The parent closes its own write end, so readAll sees end of file once cat and the middle
        // child have both exited.
        close(fds[1]);
        QFile pipe;
        QVERIFY(pipe.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        // Reading before waitpid keeps a long status text from filling the pipe and stalling cat.
        const std::string status = pipe.readAll().toStdString();
        int exitStatus = 0;
        QCOMPARE(waitpid(child, &exitStatus, 0), child);
        QVERIFY(WIFEXITED(exitStatus));
        QCOMPARE(WEXITSTATUS(exitStatus), 0);
        // SigBlk and SigIgn are read as bit sets. No termination signal may be blocked and SIGXFSZ
        // may not be ignored.
        const std::optional<std::uint64_t> blocked = testing::StatusSignalSet(status, "SigBlk:");
        const std::optional<std::uint64_t> ignored = testing::StatusSignalSet(status, "SigIgn:");
        QVERIFY2(blocked && ignored, status.c_str());
        QCOMPARE(QString::fromStdString(testing::TerminationSignalsIn(*blocked)), QString());
        QVERIFY(!testing::HasSignal(*ignored, SIGXFSZ));
    }

    // The window ends by SIGINT, SIGTERM or SIGHUP through its event loop,
    // with the status a shell reports for the signal. The signal is sent
    // before the program starts, blocked, so it waits for the window to take it.
    void aTerminationSignalEndsTheWindowWithItsStatus_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void aTerminationSignalEndsTheWindowWithItsStatus()
    {
        QFETCH(int, signalNumber);
        QProcess program;
        // Runs in the child between fork and exec. Blocking the signal before sending it keeps it
        // pending across exec until the program unblocks it and its event loop takes it.
        program.setChildProcessModifier([signalNumber] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, signalNumber);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            kill(getpid(), signalNumber);
        });
        program.start(QStringLiteral(VELLITON_EXECUTABLE), {});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // The expected code is 128 plus the signal number, as shells report it, but with a normal
        // exit rather than death by the signal; for example, 130 for SIGINT.
        QCOMPARE(program.exitCode(), 128 + signalNumber);
    }

    // "velliton FILE", as a file manager starts it: the window, with the page
    // open once it shows, or with its start values and a box saying why not.
    void aFileGivenIsOpenedInTheWindow()
    {
        // Set here because the expected caption ends with this title.
        SetApplicationTitle("Velliton");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tabs.html"));
        QFile page(path);
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The page has two tabs, Home and News. The second style's size "16" is what the selected
        // tab's font box must show once the page is open.
        page.write(QByteArray::fromStdString(
            BuildPageText({0x808000, "Serif", "14", 0, true, false, false}, {0xFF, "Serif", "16", 0, false, false, false},
                          {"Home", "News"})));
        page.close();
        QByteArray name = QFile::encodeName(path);
        QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("missing.html")));
        char program[] = "velliton";
        char *withPage[] = {program, name.data(), nullptr};
        QVERIFY(!RunCommandLine(2, withPage));

        {
            TMain main;
            SetMainWindow(&main);
            // ShowMainWindow gets argc and argv as main would, so the file name reaches it the
            // same way.
            ShowMainWindow(main, 2, withPage);
            // The caption as shown, Qt's place for the modified mark left out.
            QTRY_COMPARE(main.windowHandle()->title(), QStringLiteral("tabs.html - Velliton"));
            QCOMPARE(TitlesText(*main.Memo1), std::string("Home\nNews\n"));
            QCOMPARE(main.TabEditor_Selected->cbxFontSize->currentText(), QStringLiteral("16"));
        }

        char *withMissing[] = {program, missing.data(), nullptr};
        // The watch is set up before the window shows, so the box raised for the missing file
        // appears in boxes().
        testing::ModalWatch watch;
        watch.expectMessageBox();
        TMain main;
        SetMainWindow(&main);
        // The page text before showing, used to prove that a failed open leaves the start values
        // in place.
        const std::string start = main.pageText();
        ShowMainWindow(main, 2, withMissing);
        QTRY_COMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first(),
                 testing::ModalWatch::errorBox("No page could be opened from \"" + QFile::decodeName(missing) +
                                               "\":\nNo such file or directory"));
        QCOMPARE(main.windowTitle(), QStringLiteral("Velliton"));
        QCOMPARE(main.pageText(), start);
        // Clears the registration while main still exists.
        SetMainWindow(nullptr);
    }

    void installPutsProgramDesktopEntryAndIcon()
    {
        QTemporaryDir prefix;
        QProcess install;
        // Installs BUILD_DIR into a fresh temporary prefix, with up to 120 seconds for the install
        // to finish.
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {"--install", QStringLiteral(BUILD_DIR), "--prefix", prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        const QDir root(prefix.path());
        QVERIFY(QFileInfo(root.filePath("bin/velliton")).isExecutable());
        QFile icon(root.filePath("share/icons/hicolor/32x32/apps/velliton.png"));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QCOMPARE(QImage::fromData(icon.readAll()).size(), QSize(32, 32));
        QFile entry(root.filePath("share/applications/example.velliton.Velliton.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // Lines are compared whole, so each key must stand exactly as written, with no spaces
        // around the equals sign.
        const QList<QByteArray> lines = entry.readAll().split('\n');
        QVERIFY(lines.contains("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        // Offered for HTML files under "Open With", which passes the file.
        QVERIFY(lines.contains("Exec=velliton %f"));
        QVERIFY(lines.contains("MimeType=text/html;"));
        QVERIFY(lines.contains("Icon=velliton"));
    }
};

}  // namespace velliton

QTEST_MAIN(velliton::TestStartup)
#include "TestStartup.moc"
