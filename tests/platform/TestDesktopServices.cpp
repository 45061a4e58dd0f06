/*
 * Tests the desktop services the program uses under Qt: message boxes, palette-to-system-colour
 * conversion, the save dialog and ShellExecute, which runs an opener program. Each slot drives a
 * real modal dialog through ModalWatch, whose handlers inspect the dialog and then answer or
 * cancel it, and checks what the call returned. Shell tests swap in XdgOpenStandIn, so arguments,
 * exit codes and timing can be controlled and inspected. initTestCase sets the application title
 * and registers m_owner as main window; later tests compare against both, and a test that changes
 * the main window puts m_owner back.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ApplicationTitle.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/PaletteSysColors.h"
#include "platform/SaveDialog.h"
#include "platform/ShellExecute.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/XdgOpenStandIn.h"

using velliton::testing::ModalWatch;
using velliton::testing::XdgOpenStandIn;

namespace velliton {

// What a started opener reported, and how often.
struct Outcome {
    // Counts how many times the completion callback fired, so a test can tell "not yet reported"
    // from "reported once" and catch a double report.
    int calls = 0;
    ShellResult result = 0;
    // The returned callback captures this, so the Outcome must outlive the opener; every test
    // keeps it on the stack and waits for calls with QTRY_COMPARE before leaving.
    ShellFinished record()
    {
        return [this](ShellResult value) {
            ++calls;
            result = value;
        };
    }
};

class TestDesktopServices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The plain message box test compares the box's window title against this same string.
        SetApplicationTitle("Velliton");
        m_owner = std::make_unique<QWidget>();
        // m_owner stays registered as main window for every later test that expects dialogs to be
        // parented to it.
        SetMainWindow(m_owner.get());
    }

    // A box shown while the main window lives belongs to it; once the window
    // is destroyed (closing down, a failure in a destructor) a box is still
    // shown, owned by nothing rather than by a dangling window.
    void messageBoxesBelongToTheMainWindowWhileItLives()
    {
        auto window = std::make_unique<QWidget>();
        QWidget *const owner = window.get();
        SetMainWindow(owner);
        ModalWatch watch;
        QList<QWidget *> parents;
        const auto answer = [&parents](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            parents.append(box->parentWidget());
            // The click is posted to the event loop, not made inside the handler, so that the
            // box's own modal loop is running when the click arrives.
            QTimer::singleShot(0, box->buttons().first(), &QAbstractButton::click);
        };
        watch.expect(answer);
        watch.expect(answer);
        ShowMessage("while the window lives");
        // Destroys the registered main window before the second box; that box must then come out
        // with a null parent, as the comparison below requires.
        window.reset();
        ShowErrorMessage("after the window is gone");
        // Puts back the shared owner so tests that run after this one still find m_owner as main
        // window.
        SetMainWindow(m_owner.get());
        QCOMPARE(watch.handled(), 2);
        QCOMPARE(parents, (QList<QWidget *>{owner, nullptr}));
        QVERIFY(watch.unexpected().isEmpty());
    }

    void plainBoxHasTheApplicationTitleNoIconAndOneOk()
    {
        ModalWatch watch;
        bool plainText = false;
        bool appModal = false;
        QWidget *parent = nullptr;
        watch.expect([&](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            plainText = box->textFormat() == Qt::PlainText;
            appModal = box->windowModality() == Qt::ApplicationModal;
            parent = box->parentWidget();
            QCOMPARE(box->windowTitle(), QStringLiteral("Velliton"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons().first()->text(), QStringLiteral("OK"));
            // The text must arrive unchanged; together with the plain-text format checked below,
            // the markup and the < and & show literally instead of being rendered.
            QCOMPARE(box->text(), QStringLiteral("<b>5 < 6</b> & 7"));
            QTimer::singleShot(0, box->buttons().first(), &QAbstractButton::click);
        });
        ShowMessage("<b>5 < 6</b> & 7");
        QCOMPARE(watch.handled(), 1);
        QVERIFY(plainText);
        QVERIFY(appModal);
        QCOMPARE(parent, m_owner.get());
        QVERIFY(watch.unexpected().isEmpty());
    }

    void errorBoxIsTitledErrorWithTheErrorIcon()
    {
        ModalWatch watch;
        watch.expectMessageBox();
        // The CR LF pair and the URL are passed through as given; errorBox builds the expected
        // description from the same text.
        ShowErrorMessage("Web-site not found:(\r\nhttps://x.example");
        QCOMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first(), ModalWatch::errorBox("Web-site not found:(\r\nhttps://x.example"));
    }

    void paletteGivesTheSchemeColoursThatHaveARole()
    {
        QPalette palette;
        // Button is set for every colour group, while the other roles are set in the Active group
        // only, and gray text comes from the Disabled Text colour.
        palette.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
        palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0x44, 0x55, 0x66));
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x01, 0x02, 0x03));
        palette.setColor(QPalette::Active, QPalette::Base, QColor(0xFE, 0xFD, 0xFC));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x81, 0x82));
        const SysColorTable table = SysColorsFromPalette(palette);
        // The table holds red in the low byte: QColor(0x11, 0x22, 0x33) becomes 0x00332211, with
        // blue in the third byte and the top byte zero.
        QCOMPARE(table[15], 0x00332211);  // button face
        QCOMPARE(table[8], 0x00665544);   // window text
        QCOMPARE(table[13], 0x00030201);  // highlight
        QCOMPARE(table[5], 0x00FCFDFE);   // window background
        QCOMPARE(table[17], 0x00828180);  // gray text
        // No palette role: the classic colours stay.
        for (int index : {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 19, 25, 27, 28, 29, 30})
            QCOMPARE(table[static_cast<std::size_t>(index)], ClassicSysColors()[static_cast<std::size_t>(index)]);
    }

    void saveDialogShowsItsSettings()
    {
        QTemporaryDir dir;
        SaveDialog dialog(m_owner.get());
        dialog.setFilters({"HTML (*.html)", "HTML (*.htm)"});
        dialog.setDefaultExt("html");
        // The initial folder is given with a trailing slash here and without one in later tests,
        // so both forms are exercised.
        dialog.setInitialDir(QFile::encodeName(dir.path()).toStdString() + "/");

        ModalWatch watch;
        watch.expect([&](QWidget *widget) {
            auto *chooser = qobject_cast<QFileDialog *>(widget);
            QVERIFY(chooser);
            QCOMPARE(chooser->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(chooser->nameFilters(), QStringList({"HTML (*.html)", "HTML (*.htm)"}));
            QCOMPARE(chooser->selectedNameFilter(), QStringLiteral("HTML (*.html)"));
            QCOMPARE(chooser->defaultSuffix(), QStringLiteral("html"));
            // Both paths are canonicalised because the temporary folder may be reached through a
            // symbolic link.
            QCOMPARE(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            // The Qt-drawn dialog is required; later tests find its fileNameEdit and fileTypeCombo
            // children by object name.
            QVERIFY(chooser->testOption(QFileDialog::DontUseNativeDialog));
            QVERIFY(!chooser->testOption(QFileDialog::DontConfirmOverwrite));
            QVERIFY(chooser->isSizeGripEnabled());
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Save As"));
            QCOMPARE(chooser->parentWidget(), m_owner.get());
            // A cancelled dialog makes execute return nullopt and leaves fileName empty, as the
            // two checks after the call expect.
            ModalWatch::rejectLater(chooser);
        });
        QCOMPARE(dialog.execute(), std::nullopt);
        QCOMPARE(watch.handled(), 1);
        QCOMPARE(dialog.fileName(), std::string());
    }

    // The first opening starts in the user's home folder where the user (the
    // real user, as access() asks) may not write to the initial folder. Root
    // stands in for an ordinary user by taking uid 65534 as its real user
    // only, keeping its effective one.
    void saveDialogStartsAtHomeWhereTheUserMayNotWrite_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("atHome");
        // Rows give the folder name, its permission bits and whether home should be shown; an
        // empty name means the folder is never created.
        QTest::newRow("writable by all") << "open" << 0777 << false;
        QTest::newRow("the owner's only") << "program" << 0755 << true;
        QTest::newRow("gone") << "" << 0 << true;
    }
    void saveDialogStartsAtHomeWhereTheUserMayNotWrite()
    {
        QFETCH(QString, folder);
        QFETCH(int, mode);
        QFETCH(bool, atHome);
        // setresuid needs root; without it the test cannot change the real user and is skipped.
        if (::geteuid() != 0)
            QSKIP("needs root to act as another real user");
        QTemporaryDir dir;
        // The temporary folder is opened up to 0755 so the other real user can still enter it and
        // look at the folder inside.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        // For the "gone" row the path points at a name that is never created, so the dialog is
        // handed a folder that does not exist.
        const QString initial = dir.filePath(folder.isEmpty() ? QStringLiteral("gone") : folder);
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkdir(initial));
            QVERIFY(::chmod(QFile::encodeName(initial).constData(), static_cast<mode_t>(mode)) == 0);
        }
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkdir(home));
        const QByteArray oldHome = qgetenv("HOME");
        // The dialog's home folder is taken from HOME here, pointed at a fresh folder so the
        // expected path is known.
        qputenv("HOME", QFile::encodeName(home));
        // Only the real uid changes; -1 leaves the effective and saved uids as root, so the
        // process keeps its rights while access() checks as uid 65534.
        QVERIFY(::setresuid(65534, static_cast<uid_t>(-1), static_cast<uid_t>(-1)) == 0);
        // The guard restores root as real user and the old HOME even when a QVERIFY returns early,
        // so later tests do not run as the other user.
        const auto restore = qScopeGuard([&oldHome] {
            QVERIFY(::setresuid(0, static_cast<uid_t>(-1), static_cast<uid_t>(-1)) == 0);
            qputenv("HOME", oldHome);
        });

        SaveDialog dialog(m_owner.get());
        dialog.setInitialDir(QFile::encodeName(initial).toStdString() + "/");
        QString shown;
        ModalWatch watch;
        const auto showsAndAccepts = [&shown](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            shown = chooser->directory().absolutePath();
            // A name is typed so accepting succeeds and the dialog records a confirmed file name
            // for the second opening.
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("tabs.html"));
            ModalWatch::acceptLater(chooser);
        };
        watch.expect(showsAndAccepts);
        QVERIFY(dialog.execute());
        // A 0777 folder is writable by uid 65534 and is shown as given; a root-owned 0755 folder
        // or a missing one falls back to home.
        QCOMPARE(shown, atHome ? home : initial);

        // Confirmed once, the folder of the last name is shown as before.
        watch.expect(showsAndAccepts);
        // The second opening starts from the folder of the name accepted above, which is the same
        // folder that was shown, so the expected path does not change.
        QVERIFY(dialog.execute());
        QCOMPARE(shown, atHome ? home : initial);
        QVERIFY(watch.unexpected().isEmpty());
    }

    // The confirmed name and filter are kept (what the next opening offers,
    // see the main window's tests), and a cancel after that changes neither.
    void saveDialogRemembersTheLastConfirmedChoice()
    {
        QTemporaryDir dir;
        SaveDialog dialog(m_owner.get());
        dialog.setFilters({"HTML (*.html)", "HTML (*.htm)"});
        dialog.setDefaultExt("html");
        dialog.setInitialDir(QFile::encodeName(dir.path()).toStdString() + "/");
        // Typing "tabs" with the second filter chosen gives tabs.htm, the extension of that filter
        // rather than the default html.
        const std::string expected = QFile::encodeName(QDir(dir.path()).filePath("tabs.htm")).toStdString();

        ModalWatch watch;
        watch.expect([](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            chooser->selectNameFilter(QStringLiteral("HTML (*.htm)"));
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("tabs"));
            ModalWatch::acceptLater(chooser);
        });
        QCOMPARE(dialog.execute(), std::optional<std::string>(expected));
        QCOMPARE(dialog.fileName(), expected);
        // filterIndex is zero-based: the second of the two filters gives 1.
        QCOMPARE(dialog.filterIndex(), 1);

        watch.expect([](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            chooser->selectNameFilter(QStringLiteral("HTML (*.html)"));
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("other"));
            ModalWatch::rejectLater(chooser);
        });
        // The cancelled run chose the other filter and typed another name; both remembered values
        // must stay as the first run left them.
        QCOMPARE(dialog.execute(), std::nullopt);
        QCOMPARE(dialog.fileName(), expected);
        QCOMPARE(dialog.filterIndex(), 1);
        QVERIFY(watch.unexpected().isEmpty());
    }

    // A name typed without an extension gets the chosen filter's; one typed
    // with an extension keeps it.
    void saveDialogAddsTheChosenFiltersExtension_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QStringList html = {"HTML (*.html)", "HTML (*.htm)"};
        // In the first four rows the chosen filter has one pattern; a typed extension, .html or
        // even .txt, is kept as typed.
        QTest::newRow("html") << html << html[0] << "tabs" << "tabs.html";
        QTest::newRow("htm") << html << html[1] << "tabs" << "tabs.htm";
        QTest::newRow("htm, typed .html") << html << html[1] << "tabs.html" << "tabs.html";
        QTest::newRow("htm, typed .txt") << html << html[1] << "tabs.txt" << "tabs.txt";
        // In both rows with several patterns or a bare * the expected name ends in html, which
        // matches the default extension set in the test.
        QTest::newRow("both patterns") << QStringList{"Web pages (*.htm *.html)"} << "Web pages (*.htm *.html)"
                                       << "tabs" << "tabs.html";
        QTest::newRow("all files") << QStringList{"HTML (*.html)", "All files (*)"} << "All files (*)" << "tabs"
                                   << "tabs.html";
    }
    void saveDialogAddsTheChosenFiltersExtension()
    {
        QFETCH(QStringList, filters);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        SaveDialog dialog(m_owner.get());
        std::vector<std::string> names;
        for (const QString &filter : filters)
            names.push_back(filter.toStdString());
        dialog.setFilters(names);
        dialog.setDefaultExt("html");
        dialog.setInitialDir(QFile::encodeName(dir.path()).toStdString());

        ModalWatch watch;
        watch.expect([&](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            auto *types = chooser->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            // As the user does it: pick the entry, then type the name.
            types->setCurrentIndex(types->findText(chosen));
            emit types->activated(types->currentIndex());
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
            ModalWatch::acceptLater(chooser);
        });
        const std::string name = QFile::encodeName(QDir(dir.path()).filePath(expected)).toStdString();
        QCOMPARE(dialog.execute(), std::optional<std::string>(name));
        QCOMPARE(watch.handled(), 1);
        // indexOf returns the position of the chosen filter in the list, so filterIndex must be
        // its zero-based index there.
        QCOMPARE(dialog.filterIndex(), int(filters.indexOf(chosen)));
    }

    // Qt types a file whose name tells nothing by reading its first bytes,
    // hidden by the filter or not, and a read of /proc/kmsg never returns.
    // The chooser lists the folder from names and stat alone.
    void saveDialogNeverOpensTheFilesItLists_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("listed");
        // The inotify watch is always on "notes": hidden by the filter in the first row, listed in
        // the second; page.html only serves as a file whose type must show up.
        QTest::newRow("hidden by the filter") << QStringLiteral("HTML (*.html)") << QStringLiteral("page.html");
        QTest::newRow("shown") << QStringLiteral("All files (*)") << QStringLiteral("notes");
    }
    void saveDialogNeverOpensTheFilesItLists()
    {
        QFETCH(QString, filter);
        QFETCH(QString, listed);
        QTemporaryDir dir;
        for (const char *name : {"notes", "page.html"}) {
            QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Both files get HTML content, so reading their first bytes would reveal a type; the
            // writes happen before the watch is added and do not count.
            file.write("<!DOCTYPE html>\n<p>text</p>\n");
        }
        const QByteArray notes = QFile::encodeName(QDir(dir.path()).filePath("notes"));
        // Non-blocking, so the final read returns EAGAIN at once when no open was recorded instead
        // of waiting forever.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, notes.constData(), IN_OPEN) >= 0);

        SaveDialog dialog(m_owner.get());
        dialog.setFilters({filter.toStdString()});
        dialog.setDefaultExt("html");
        dialog.setInitialDir(QFile::encodeName(dir.path()).toStdString());
        ModalWatch modal;
        QString listedType;
        modal.expect([&](QWidget *widget) {
            auto *model = widget->findChild<QFileSystemModel *>();
            QVERIFY(model);
            // The type column is filled in from the same batch of file
            // information as every other file of the folder.
            const QString path = QDir(dir.path()).filePath(listed);
            // QFileSystemModel fills in file information in the background, so the test polls
            // until the listed file has a non-empty type.
            QTRY_VERIFY(model->index(path).isValid() && !model->type(model->index(path)).isEmpty());
            listedType = model->type(model->index(path));
            ModalWatch::rejectLater(widget);
        });
        QCOMPARE(dialog.execute(), std::nullopt);
        QCOMPARE(modal.handled(), 1);
        QVERIFY(!listedType.isEmpty());

        inotify_event event;
        // One read is enough: any queued IN_OPEN event makes it succeed, while a negative result
        // with EAGAIN means the queue is empty.
        const ssize_t got = ::read(watch, &event, sizeof event);
        const int readError = errno;
        ::close(watch);
        QVERIFY2(got < 0 && readError == EAGAIN, "the chooser opened a file to find its type");
    }

    void saveDialogAsksBeforeAcceptingAnExistingFile()
    {
        QTemporaryDir dir;
        const QString existing = QDir(dir.path()).filePath("old.html");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SaveDialog dialog(m_owner.get());
        dialog.setFilters({"HTML (*.html)", "HTML (*.htm)"});
        dialog.setDefaultExt("html");
        dialog.setInitialDir(QFile::encodeName(dir.path()).toStdString());

        ModalWatch watch;
        auto typeName = [](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("old.html"));
            ModalWatch::acceptLater(chooser);
        };
        // Declining the question leaves the dialog open; it is cancelled then.
        QFileDialog *chooser = nullptr;
        QString question;
        watch.expect([&](QWidget *widget) {
            chooser = static_cast<QFileDialog *>(widget);
            typeName(widget);
        });
        watch.expect([&](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            question = box->text();
            // Answering No is posted first; the chooser's rejection is posted after it, so the
            // question closes before the chooser is cancelled.
            QTimer::singleShot(0, box->button(QMessageBox::No), &QAbstractButton::click);
            ModalWatch::rejectLater(chooser);
        });
        QCOMPARE(dialog.execute(), std::nullopt);
        QCOMPARE(watch.handled(), 2);
        // The question names the file without its folder and puts the replace question on a second
        // line.
        QCOMPARE(question, QStringLiteral("old.html already exists.\nDo you want to replace it?"));
        // The declined overwrite and the cancel leave no confirmed name behind.
        QCOMPARE(dialog.fileName(), std::string());
        QVERIFY(watch.unexpected().isEmpty());

        ModalWatch confirm;
        confirm.expect(typeName);
        // This time the question is answered Yes, and the path of the existing file is returned.
        confirm.expectMessageBox(QMessageBox::Yes);
        QCOMPARE(dialog.execute(), std::optional<std::string>(QFile::encodeName(existing).toStdString()));
        QCOMPARE(confirm.boxes().size(), 1);
    }

    void shellRunsXdgOpenWithTheTargetAsOneArgument()
    {
        XdgOpenStandIn standIn;
        QTemporaryDir folder;
        // The target holds a space, a semicolon, $( ), both quote kinds, backticks, a pipe and an
        // ampersand; arriving as one unchanged argument shows that no shell split or expanded it.
        const std::string target = "https://velliton.example/a b;touch x$(id)'\"`id`|&";
        const std::string dir = QFile::encodeName(folder.path()).toStdString();
        Outcome outcome;
        // The return value only says the opener was started; its outcome reaches the callback
        // later, which the QTRY below waits for.
        QCOMPARE(ShellExecute(m_owner.get(), nullptr, target.c_str(), "", dir.c_str(), SW_SHOW, outcome.record()),
                 kShellAccepted);
        QTRY_COMPARE(outcome.calls, 1);
        QCOMPARE(outcome.result, kShellAccepted);
        QCOMPARE(standIn.arguments(), QList<QByteArray>({QByteArray::fromStdString(target)}));
        QCOMPARE(QDir(QString::fromLocal8Bit(standIn.workingFolder())).canonicalPath(),
                 QDir(folder.path()).canonicalPath());
    }

    // The window's preview is a local page: it must reach a browser, never
    // this program, whose desktop entry offers to open HTML files too.
    void shellOpensALocalPageInABrowser_data()
    {
        // Each row gives the target, the desktop entry reported as default for HTML (empty for
        // none) and the program expected to be run.
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("htmlOpener");
        QTest::addColumn<QByteArray>("program");
        const QByteArray page = "file:///run/user/0/velliton-preview/page.html";
        QTest::newRow("a browser opens HTML") << page << QByteArray("firefox-esr.desktop") << QByteArray("xdg-open");
        // When the HTML opener is this program's own entry, or none is set, sensible-browser is
        // run instead of xdg-open.
        QTest::newRow("this program opens HTML") << page << QByteArray(VELLITON_DESKTOP_ENTRY) << QByteArray("sensible-browser");
        QTest::newRow("nothing opens HTML") << page << QByteArray() << QByteArray("sensible-browser");
        // A plain path counts as a local page too, and the extension check ignores case: .HTM
        // behaves like .html.
        QTest::newRow("a path, .HTM") << QByteArray("/tmp/page.HTM") << QByteArray(VELLITON_DESKTOP_ENTRY)
                                      << QByteArray("sensible-browser");
        // A web address goes to xdg-open even when this program is the HTML opener, as does a
        // local file that is not HTML.
        QTest::newRow("a web address") << QByteArray("https://velliton.example/page.html")
                                       << QByteArray(VELLITON_DESKTOP_ENTRY) << QByteArray("xdg-open");
        QTest::newRow("another local file") << QByteArray("file:///tmp/notes.txt") << QByteArray()
                                            << QByteArray("xdg-open");
    }
    void shellOpensALocalPageInABrowser()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, htmlOpener);
        QFETCH(QByteArray, program);
        XdgOpenStandIn standIn;
        standIn.setHtmlOpener(htmlOpener);
        Outcome outcome;
        QCOMPARE(ShellExecute(m_owner.get(), nullptr, target.constData(), "", "", SW_SHOW, outcome.record()),
                 kShellAccepted);
        QTRY_COMPARE(outcome.calls, 1);
        QCOMPARE(standIn.program(), program);
        QCOMPARE(standIn.arguments(), QList<QByteArray>({target}));
    }

    // Started means accepted at once; how the opener ended comes later.
    void shellReportsHowTheOpenerEnded_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<uint>("expected");
        // Exit code 0 gives kShellAccepted and 2 gives kShellFileNotFound; codes 1, 3 and 4, and a
        // killed opener, all give kShellNoAssociation.
        QTest::newRow("opened") << 0 << uint(kShellAccepted);
        QTest::newRow("syntax error") << 1 << uint(kShellNoAssociation);
        QTest::newRow("no such file") << 2 << uint(kShellFileNotFound);
        QTest::newRow("no opener") << 3 << uint(kShellNoAssociation);
        QTest::newRow("action failed") << 4 << uint(kShellNoAssociation);
        QTest::newRow("killed") << -1 << uint(kShellNoAssociation);
    }
    void shellReportsHowTheOpenerEnded()
    {
        QFETCH(int, exitCode);
        QFETCH(uint, expected);
        XdgOpenStandIn standIn;
        if (exitCode >= 0)
            standIn.setExitCode(exitCode);
        else
            standIn.hold();
        Outcome outcome;
        QCOMPARE(ShellExecute(m_owner.get(), "open", "https://velliton.example/", "", "", SW_SHOW, outcome.record()),
                 kShellAccepted);
        // Checked straight after the call: the callback is never run before ShellExecute returns.
        QCOMPARE(outcome.calls, 0);
        if (exitCode < 0) {
            QTRY_VERIFY(standIn.pid() > 0);
            QCOMPARE(::kill(pid_t(standIn.pid()), SIGKILL), 0);
        }
        QTRY_COMPARE(outcome.calls, 1);
        QCOMPARE(outcome.result, expected);
        QVERIFY(standIn.called());
    }

    // Without an opener a web address fails at once. A local page is accepted
    // first, since the desktop is asked about it without waiting, and then
    // told to have failed.
    void shellWithoutXdgOpenFailsAtOnce()
    {
        QTemporaryDir empty;
        const QByteArray oldPath = qgetenv("PATH");
        // PATH is pointed at an empty folder, so no opener program can be found.
        qputenv("PATH", QFile::encodeName(empty.path()));
        Outcome address;
        const ShellResult addressResult =
            ShellExecute(m_owner.get(), nullptr, "https://velliton.example/", "", "", SW_SHOW, address.record());
        Outcome page;
        const ShellResult pageResult =
            ShellExecute(m_owner.get(), nullptr, "file:///tmp/page.html", "", "", SW_SHOW, page.record());
        // The page's failure arrives later, so PATH is restored only after its callback, keeping
        // the search inside the empty folder.
        QTRY_COMPARE(page.calls, 1);
        qputenv("PATH", oldPath);
        // Values of 32 or less are treated as failure in these tests and values above 32 as
        // success.
        QVERIFY(addressResult <= 32);
        QCOMPARE(address.calls, 0);
        QCOMPARE(pageResult, kShellAccepted);
        QVERIFY(page.result <= 32);
    }

    void shellRefusesWithoutRunningAnything_data()
    {
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<QByteArray>("directory");
        // 1024 bytes is one more than the longest target the next test passes whole, so each field
        // of that length must be refused.
        const QByteArray tooLong(1024, 'a');
        QTest::newRow("file of 1024") << QByteArray() << tooLong << QByteArray() << QByteArray();
        QTest::newRow("parameters of 1024") << QByteArray() << QByteArray("f") << tooLong << QByteArray();
        QTest::newRow("directory of 1024") << QByteArray() << QByteArray("f") << QByteArray() << tooLong;
        QTest::newRow("missing directory") << QByteArray() << QByteArray("f") << QByteArray()
                                           << QByteArray("/nonexistent/velliton");
        // A verb other than none or "open" is refused.
        QTest::newRow("other verb") << QByteArray("print") << QByteArray("f") << QByteArray() << QByteArray();
    }
    void shellRefusesWithoutRunningAnything()
    {
        QFETCH(QByteArray, operation);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, parameters);
        QFETCH(QByteArray, directory);
        XdgOpenStandIn standIn;
        Outcome outcome;
        const ShellResult result =
            ShellExecute(m_owner.get(), operation.isNull() ? nullptr : operation.constData(), file.constData(),
                         parameters.constData(), directory.constData(), SW_SHOW, outcome.record());
        QVERIFY(result <= 32);
        QCOMPARE(outcome.calls, 0);
        QVERIFY(!standIn.called());
    }

    void shellPassesATargetOf1023Whole()
    {
        XdgOpenStandIn standIn;
        const QByteArray target = "https://velliton.example/" + QByteArray(1023 - 25, 'q');
        QCOMPARE(target.size(), 1023);
        Outcome outcome;
        // Null parameters and directory are accepted here, unlike the empty strings passed
        // elsewhere.
        QVERIFY(ShellExecute(m_owner.get(), nullptr, target.constData(), nullptr, nullptr, SW_SHOW,
                             outcome.record()) > 32);
        QTRY_COMPARE(outcome.calls, 1);
        QCOMPARE(standIn.arguments(), QList<QByteArray>({target}));
    }

    // The call returns while the opener still runs, with no event loop of its
    // own; the result follows from the caller's loop once the opener ends.
    void shellReturnsWhileTheOpenerRuns()
    {
        XdgOpenStandIn standIn;
        standIn.hold();
        Outcome outcome;
        QCOMPARE(ShellExecute(m_owner.get(), nullptr, "https://velliton.example/", "", "", SW_SHOW, outcome.record()),
                 kShellAccepted);
        QTRY_VERIFY(standIn.pid() > 0);
        QVERIFY(!standIn.done());
        QCOMPARE(outcome.calls, 0);
        standIn.release();
        QTRY_COMPARE(outcome.calls, 1);
        QCOMPARE(outcome.result, kShellAccepted);
        QVERIFY(standIn.done());
    }

private:
    // Parent for every dialog in these tests and the main window restored after the test that
    // replaces it.
    std::unique_ptr<QWidget> m_owner;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestDesktopServices)
#include "TestDesktopServices.moc"
