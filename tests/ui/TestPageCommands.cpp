#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "page/AccessiblePage.h"
#include "page/PageMarkup.h"
#include "platform/ApplicationTitle.h"
#include "platform/MainWindow.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/XdgOpenStandIn.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::readFile;
using velliton::testing::FileSizeLimit;
using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;
using velliton::testing::kFontsWithTheWindowsFont;
using velliton::testing::XdgOpenStandIn;

namespace velliton {
namespace {

unsigned modeOf(const QByteArray &path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

const char kSelectedStartTip[] =
    "Text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
    "The tabs differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: make the selected tab "
    "bold or underlined.";
const char kNonSelectedStartTip[] =
    "Text contrast 1.70:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
    "The tabs differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: make the selected tab "
    "bold or underlined.";

}  // namespace

class TestPageCommands : public QObject {
    Q_OBJECT

public:
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase()
    {
        SetApplicationTitle("Velliton");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void init()
    {
        QFile::remove(testing::settingsFile());
        m_main = testing::shownMainWindow();
        QVERIFY(testing::activate(m_main.get()));
        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews \u00C4"));
    }

    void cleanup() { m_main.reset(); }

    void copyPutsTheSavedBytesOnTheClipboard()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tabs.html");
        ModalWatch watch;
        watch.expect(chooseFile(path));
        QTest::keyClick(m_main->Memo1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.handled(), 1);
        const QByteArray saved = readFile(path);
        QVERIFY(saved.contains("News \xC3\x84"));

        // From the titles box, which keeps its text and its own Ctrl+C. The
        // offscreen platform has no window manager to give the activation
        // back after the dialog.
        QVERIFY(testing::activate(m_main.get()));
        m_main->Memo1->setFocus();
        QTest::keyClick(m_main->Memo1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text().toUtf8(), saved);
        QVERIFY(data->hasHtml());
        QCOMPARE(data->html().toUtf8(), saved);
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\nNews \u00C4"));

        m_main->Memo1->selectAll();
        QTest::keyClick(m_main->Memo1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Home\nNews \u00C4"));
    }

    void shortcutsWorkWhereverTheFocusIs()
    {
        XdgOpenStandIn standIn;
        QComboBox *size = m_main->TabEditor_Selected->cbxFontSize;
        size->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), m_main->pageText());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QTRY_VERIFY(standIn.done());
        QCOMPARE(size->currentText(), QStringLiteral("12"));

        ModalWatch watch;
        watch.expect([](QWidget *widget) { ModalWatch::rejectLater(widget); });
        m_main->btnClose->setFocus();
        QTest::keyClick(m_main->btnClose, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.handled(), 1);
        QVERIFY(watch.unexpected().isEmpty());
        QVERIFY(m_main->isVisible());
    }

    void saveButtonOffersTheThreeCommands()
    {
        QCOMPARE(m_main->btnCreate->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction *> actions = m_main->btnCreate->actions();
        QCOMPARE(actions.size(), 14);
        // "Save" writes an opened page back; "Save HTML..." always asks, as the button does.
        const QStringList texts = {"Save", "Save HTML...", "Copy Page", "Show in Browser"};
        const QStringList keys = {"Ctrl+S", "Ctrl+Shift+S", "Ctrl+Shift+C", "F12"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(actions.at(i)->text(), texts.at(i));
            QCOMPARE(actions.at(i)->shortcut().toString(), keys.at(i));
        }
        QCOMPARE(actions.at(0), m_main->actSavePage);
        QCOMPARE(actions.at(1), m_main->actSave);
        // Then, set apart, the markup the three commands write: classic at first.
        QVERIFY(actions.at(4)->isSeparator());
        QCOMPARE(actions.at(5), m_main->actAccessibleMarkup);
        QCOMPARE(actions.at(5)->text(), QStringLiteral("Accessible markup"));
        QVERIFY(actions.at(5)->isCheckable());
        QVERIFY(!actions.at(5)->isChecked());
        QVERIFY(actions.at(5)->shortcut().isEmpty());
        // Then the accessible page's options, its policy line and the contrast check.
        QCOMPARE(actions.at(6), m_main->actPageOptions);
        QCOMPARE(actions.at(7), m_main->actCopySecurityPolicy);
        QCOMPARE(actions.at(8), m_main->actCheckContrast);
        // Then opening a page: by name, or among the recent ones.
        QVERIFY(actions.at(9)->isSeparator());
        QCOMPARE(actions.at(10)->text(), QStringLiteral("Open HTML..."));
        QCOMPARE(actions.at(10)->shortcut().toString(), QStringLiteral("Ctrl+O"));
        QCOMPARE(actions.at(11)->text(), QStringLiteral("Open Recent"));
        QCOMPARE(actions.at(11)->menu(), m_main->mnuOpenRecent);
        // Last, set apart, the content window.
        QVERIFY(actions.at(12)->isSeparator());
        QCOMPARE(actions.at(13), m_main->actPanelContent);
        QCOMPARE(actions.at(13)->shortcut().toString(), QStringLiteral("Ctrl+E"));
        QCOMPARE(m_main->btnCreate->toolTip(),
                 QStringLiteral("Save HTML... (Ctrl+Shift+S) asks for a file name; Save (Ctrl+S) writes the opened page back.\n"
                                "Copy Page (Ctrl+Shift+C)\nShow in Browser (F12)\nOpen HTML... (Ctrl+O)\n"
                                "Right-click, Shift+F10 or F10 for more commands."));
        QCOMPARE(m_main->btnCreate->text(), QStringLiteral("Save HTML..."));
        QCOMPARE(m_main->btnCreate->geometry(), QRect(304, 288, 91, 25));

        // Both of the menu's saves ask for the name while no page is open.
        ModalWatch watch;
        for (int i = 0; i < 2; ++i) {
            watch.expect([](QWidget *widget) { ModalWatch::rejectLater(widget); });
            actions.at(i)->trigger();
            QCOMPARE(watch.handled(), i + 1);
        }
        QVERIFY(watch.unexpected().isEmpty());
    }

    void accessibleMarkupIsRememberedAndUsedByEveryCommand()
    {
        const QByteArray classic = QByteArray::fromStdString(m_main->pageText());
        QVERIFY(classic.startsWith("<STYLE TYPE=\"text/css\">\r\n"));
        m_main->TabEditor_Selected->chbBold->click();
        m_main->actAccessibleMarkup->trigger();
        QVERIFY(m_main->actAccessibleMarkup->isChecked());
        const QByteArray accessible = QByteArray::fromStdString(
            BuildAccessiblePageText(m_main->TabEditor_NonSelected->tabStyle(), m_main->TabEditor_Selected->tabStyle(),
                                    {"Home", "News \xC3\x84"}));
        QVERIFY(accessible.contains("role=\"tablist\""));

        QTemporaryDir dir;
        const QString path = dir.filePath("tabs.html");
        ModalWatch watch;
        watch.expect(chooseFile(path));
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), accessible);

        QVERIFY(testing::activate(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text().toUtf8(), accessible);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->html().toUtf8(), accessible);

        XdgOpenStandIn standIn;
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(standIn.done());
        const QString preview = QUrl::fromEncoded(standIn.arguments().first()).toLocalFile();
        QCOMPARE(readFile(preview), "<meta charset=\"utf-8\">\r\n" + accessible);

        // Remembered in the user's settings for the next window, until turned
        // off; a window that ends has stored its last choice.
        QTRY_VERIFY(readFile(testing::settingsFile()).contains("accessibleMarkup=true"));
        m_main.reset();
        m_main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
        QVERIFY(m_main->actAccessibleMarkup->isChecked());
        QCOMPARE(m_main->pageMarkup(), PageMarkup::Accessible);
        m_main->actAccessibleMarkup->trigger();
        m_main.reset();
        m_main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
        QVERIFY(!m_main->actAccessibleMarkup->isChecked());
        QCOMPARE(m_main->pageMarkup(), PageMarkup::Classic);
        QVERIFY(QByteArray::fromStdString(m_main->pageText()).startsWith("<STYLE TYPE=\"text/css\">\r\n"));
    }

    // Neither a named pipe as the settings file nor a lock file left by
    // another host holds up the window: it appears, the choice holds for the
    // run, and where it cannot be stored the user is told once.
    void settingsThatCannotBeStoredNeverBlockAndAreToldOnce()
    {
        m_main.reset();
        const QString file = testing::settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        const auto removePipe = qScopeGuard([&file] { QFile::remove(file); });
        m_main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
        SetMainWindow(m_main.get());
        QVERIFY(!m_main->actAccessibleMarkup->isChecked());

        ModalWatch watch;
        watch.expectMessageBox();
        m_main->actAccessibleMarkup->trigger();
        QTRY_COMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first(),
                 ModalWatch::errorBox("Your settings could not be stored in \"" + file +
                                      "\":\nIt is a named pipe (FIFO), not a regular file.\n"
                                      "They apply until Velliton is closed."));
        m_main->actAccessibleMarkup->trigger();
        m_main->actAccessibleMarkup->trigger();
        QCOMPARE(m_main->pageMarkup(), PageMarkup::Accessible);
        m_main.reset();
        QCOMPARE(watch.boxes().size(), 1);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));

        // A fresh lock file from another host: stored at once all the same.
        QFile::remove(file);
        testing::writeFile(file + QStringLiteral(".lock"), "4242\nVelliton\nanother-host\n");
        m_main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
        m_main->actAccessibleMarkup->trigger();
        QTRY_VERIFY(readFile(file).contains("accessibleMarkup=true"));
        QFile::remove(file + QStringLiteral(".lock"));
    }

    // A settings file larger than the most read (a sparse one of 3 GiB
    // here) is left alone: the window starts with the defaults, says so
    // once, and writes nothing to it however the settings change.
    void aSettingsFileTooLargeIsLeftAloneAndToldOnce()
    {
        m_main.reset();
        const QString file = testing::settingsFile();
        const QByteArray name = QFile::encodeName(file);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        testing::writeFile(file, "[General]\naccessibleMarkup=true\n;");
        QVERIFY(::truncate(name.constData(), off_t(3) << 30) == 0);
        const auto removeFile = qScopeGuard([&file] { QFile::remove(file); });
        struct stat before {};
        QVERIFY(::stat(name.constData(), &before) == 0);

        ModalWatch watch;
        watch.expectMessageBox();
        m_main = testing::shownMainWindow();
        QVERIFY(!m_main->actAccessibleMarkup->isChecked());
        QTRY_COMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first(),
                 ModalWatch::errorBox("The settings file \"" + file +
                                      "\" is larger than the most Velliton reads (1 MiB).\n"
                                      "The default settings are used, and nothing will be written to that file "
                                      "until Velliton is closed."));
        m_main->actAccessibleMarkup->trigger();
        QCOMPARE(m_main->pageMarkup(), PageMarkup::Accessible);
        m_main->actClearRecent->trigger();
        m_main.reset();

        struct stat after {};
        QVERIFY(::stat(name.constData(), &after) == 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(watch.boxes().size(), 1);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    }

    void browserGetsOnePrivateFileWithTheCharsetLine()
    {
        XdgOpenStandIn standIn;
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(standIn.done());
        const QList<QByteArray> arguments = standIn.arguments();
        QCOMPARE(arguments.size(), 1);
        const QUrl url = QUrl::fromEncoded(arguments.first());
        QCOMPARE(url.scheme(), QStringLiteral("file"));
        const QString path = url.toLocalFile();
        const QString folder = QFileInfo(path).path();
        QCOMPARE(QFileInfo(folder).path(), m_runtime.path());
        QCOMPARE(modeOf(QFile::encodeName(folder)), 0700u);
        QCOMPARE(modeOf(QFile::encodeName(path)), 0600u);
        QCOMPARE(readFile(path), "<meta charset=\"utf-8\">\r\n" + QByteArray::fromStdString(m_main->pageText()));
        QVERIFY(readFile(path).contains("News \xC3\x84"));

        // A second preview is a file of its own, opened while the browser
        // of the first still runs.
        XdgOpenStandIn first;
        first.hold();
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(first.called());
        XdgOpenStandIn next;
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(next.done());
        QVERIFY(!first.done());
        first.release();
        QTRY_VERIFY(first.done());
        const QString second = QUrl::fromEncoded(next.arguments().first()).toLocalFile();
        QVERIFY(second != path);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);

        // Only the last three are kept: the oldest goes first.
        XdgOpenStandIn fourth;
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(fourth.done());
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(second));

        // Closed before a slow browser has read the newest: it stays, for the
        // runtime folder's own clean-up; the others go.
        XdgOpenStandIn last;
        last.hold();
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(last.called());
        const QString newest = QUrl::fromEncoded(last.arguments().first()).toLocalFile();
        QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        m_main.reset();
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(newest).fileName()});
        QCOMPARE(readFile(newest).left(24), QByteArray("<meta charset=\"utf-8\">\r\n"));
        last.release();
        QTRY_VERIFY(last.done());
    }

    // A runtime folder whose previews' addresses would be longer than the
    // opener takes: the preview goes to the temporary folder instead.
    void aLongRuntimeFolderFallsBackToTheTemporaryFolder()
    {
        QString runtime = m_runtime.path();
        while (runtime.size() <= 1100) {
            runtime += QLatin1Char('/') + QString(200, QLatin1Char('r'));
            QVERIFY(QDir().mkdir(runtime));
        }
        QTemporaryDir temporary;
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const auto restore = qScopeGuard([this, &oldTemporary] {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
            if (oldTemporary.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", oldTemporary);
        });

        XdgOpenStandIn standIn;
        ModalWatch watch;
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(standIn.done());
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        const QString path = QUrl::fromEncoded(standIn.arguments().first()).toLocalFile();
        QCOMPARE(QFileInfo(QFileInfo(path).path()).path(), temporary.path());
        QCOMPARE(readFile(path), "<meta charset=\"utf-8\">\r\n" + QByteArray::fromStdString(m_main->pageText()));
    }

    void aPreviewThatFailsSaysSo()
    {
        XdgOpenStandIn standIn;
        standIn.setExitCode(3);
        ModalWatch watch;
        watch.expectMessageBox();
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_COMPARE(watch.boxes().size(), 1);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        const QString url = QString::fromUtf8(standIn.arguments().first());
        QCOMPARE(watch.boxes().first(), ModalWatch::errorBox("The browser could not show the page:\r\n" + url));

        // A file size limit makes the file fail to be written; the browser is not asked.
        QFile::remove(QUrl(url).toLocalFile());
        XdgOpenStandIn unused;
        watch.expectMessageBox();
        QVERIFY(testing::activate(m_main.get()));
        {
            const FileSizeLimit limit(100);
            QTest::keyClick(m_main.get(), Qt::Key_F12);
        }
        QCOMPARE(watch.boxes().size(), 2);
        QCOMPARE(watch.boxes().at(1),
                 ModalWatch::errorBox(QStringLiteral("The page could not be written for the browser:\nFile too large")));
        QVERIFY(!unused.called());
        // Nor is the part that was written left behind.
        QVERIFY(QDir(QFileInfo(QUrl(url).toLocalFile()).path()).entryList(QDir::Files).isEmpty());
    }

    // A font name or size text that would end the page's stylesheet stops
    // each command that writes the page, with an error box, before anything
    // is written. The classic page writes both as they stand; the accessible
    // page escapes the family, so there only the size is refused.
    void valuesThatWouldEndTheStylesheetAreRefused()
    {
        const QString sizeBox =
            QStringLiteral("The font size of the selected tab holds \"</style\", which would end the page's stylesheet.");
        QComboBox *size = m_main->TabEditor_Selected->cbxFontSize;
        m_main->btnClose->setFocus();
        ModalWatch watch;
        watch.expectMessageBox();
        watch.expectMessageBox();
        size->setEditText(QStringLiteral("1</style>"));
        QVERIFY(testing::activate(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.boxes(), (QList<ModalWatch::Box>{ModalWatch::plainBox("Font Size must be an integer!"),
                                                        ModalWatch::errorBox(sizeBox)}));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        size->setEditText(QStringLiteral("12"));

        // A family read from an accessible page, taken to the classic page.
        TabStyle named = m_main->TabEditor_NonSelected->tabStyle();
        named.FontName = "Ink</STYLE><script>alert(1)</script>";
        const QByteArray accessible = QByteArray::fromStdString(
            BuildAccessiblePageText(named, m_main->TabEditor_Selected->tabStyle(), {"Home"}));
        QVERIFY(accessible.contains("  font-family     : \"Ink\\3C /STYLE>\\3C script>alert(1)\\3C /script>\";\r\n"));
        QTemporaryDir dir;
        const QString path = dir.filePath("tabs.html");
        testing::writeFile(path, accessible);
        m_main->Memo1->clear();
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(m_main->TabEditor_NonSelected->cbxFont->currentText().toStdString(), named.FontName);
        m_main->actAccessibleMarkup->trigger();
        QCOMPARE(m_main->pageMarkup(), PageMarkup::Classic);

        const auto fontBox = ModalWatch::errorBox(QStringLiteral(
            "The font name of the non-selected tabs holds \"</style\", which would end the page's stylesheet."));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        XdgOpenStandIn unused;
        for (int i = 0; i < 3; ++i)
            watch.expectMessageBox();
        QVERIFY(pressSaveCopyAndShow());
        QCOMPARE(watch.boxes().mid(2), (QList<ModalWatch::Box>{fontBox, fontBox, fontBox}));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), accessible);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!unused.called());

        // The accessible page writes the same name as its CSS string.
        m_main->actAccessibleMarkup->trigger();
        QVERIFY(testing::activate(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), accessible);
        QCOMPARE(watch.boxes().size(), 5);
    }

    // A panel's content the accessible page cannot hold (here an id that a
    // renamed title gives a panel) stops saving, copying and the browser
    // view with an error box naming the tab; nothing is written.
    void aPanelContentTheAccessiblePageCannotHoldIsRefused()
    {
        const QByteArray page = QByteArray::fromStdString(BuildAccessiblePageText(
            m_main->TabEditor_NonSelected->tabStyle(), m_main->TabEditor_Selected->tabStyle(), {"Home", "News"}, {},
            PanelContents{"<p id=\"contact\">Write to us</p>", std::nullopt}));
        QTemporaryDir dir;
        const QString path = dir.filePath("tabs.html");
        testing::writeFile(path, page);
        m_main->Memo1->clear();
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->Memo1->setPlainText(QStringLiteral("Home\nContact"));
        QCOMPARE(m_main->titles(), (std::vector<std::string>{"Home", "Contact"}));

        const auto box = ModalWatch::errorBox(QStringLiteral(
            "The accessible page cannot hold a panel's content, so nothing is written:\ntab 1 (Home): an element in "
            "its content has the id \"contact\", which is the id of the panel of tab 2 (Contact); give the element "
            "an id of its own"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        XdgOpenStandIn unused;
        ModalWatch watch;
        for (int i = 0; i < 3; ++i)
            watch.expectMessageBox();
        QVERIFY(pressSaveCopyAndShow());
        QCOMPARE(watch.boxes(), (QList<ModalWatch::Box>{box, box, box}));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), page);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!unused.called());
    }

    // A title that would break the page, so that it could not be opened
    // again, stops saving, copying and the browser view with an error box
    // naming the tab; nothing is written, in a new page or an opened one.
    void aTitleThatWouldBreakThePageIsRefused()
    {
        m_main->Memo1->setPlainText(QStringLiteral("Home\n<div>"));
        const auto classicBox = ModalWatch::errorBox(QStringLiteral(
            "Velliton could not open this page again, so it is not written:\ntab 2 (<div>): its title would break the "
            "classic page's structure (read back, the page is refused: the title of tab 2 is unreadable); write its "
            "\"<\" as \"&lt;\""));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        XdgOpenStandIn unused;
        ModalWatch watch;
        for (int i = 0; i < 4; ++i)
            watch.expectMessageBox();
        QVERIFY(pressSaveCopyAndShow());
        QCOMPARE(watch.boxes(), (QList<ModalWatch::Box>{classicBox, classicBox, classicBox}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!unused.called());

        // Into an opened page.
        const QByteArray page = QByteArray::fromStdString(BuildAccessiblePageText(
            m_main->TabEditor_NonSelected->tabStyle(), m_main->TabEditor_Selected->tabStyle(), {"Home", "News"}));
        QTemporaryDir dir;
        const QString path = dir.filePath("tabs.html");
        testing::writeFile(path, page);
        m_main->Memo1->clear();
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(m_main->pageMarkup(), PageMarkup::Accessible);
        m_main->Memo1->setPlainText(QStringLiteral("Home\n</div>"));
        QVERIFY(testing::activate(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.boxes().value(3),
                 ModalWatch::errorBox(QStringLiteral(
                     "Velliton could not open this page again, so it is not written:\ntab 2 (</div>): its title would "
                     "break the accessible page's structure (read back, the page is refused: the tabs' script is "
                     "missing at the end of the tab box); write its \"<\" as \"&lt;\"")));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), page);
    }

    void previewLabelsTellTheirContrast()
    {
        QCOMPARE(m_main->lblSelected->toolTip(), QString::fromUtf8(kSelectedStartTip));
        QCOMPARE(m_main->lblNonSelected->toolTip(), QString::fromUtf8(kNonSelectedStartTip));

        // Bold on the selected tab tells the tabs apart: both tooltips drop the suggestion.
        m_main->TabEditor_Selected->chbBold->click();
        QCOMPARE(m_main->lblSelected->toolTip(),
                 QStringLiteral("Text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1)."));
        QCOMPARE(m_main->lblNonSelected->toolTip(),
                 QStringLiteral("Text contrast 1.70:1 fails WCAG AA for 12 px text (needs 4.5:1)."));

        // A size refresh counts from 19 px when bold; a size that is not a number has no verdict.
        QComboBox *size = m_main->TabEditor_Selected->cbxFontSize;
        size->setCurrentText(QStringLiteral("19"));
        QCOMPARE(m_main->lblSelected->toolTip(),
                 QStringLiteral("Text contrast 4.40:1 meets WCAG AA for 19 px text, which is large (needs 3:1)."));
        // The preview draws "$18" at 24 points, but browsers drop it from the page.
        size->setCurrentText(QStringLiteral("$18"));
        QCOMPARE(m_main->lblSelected->font().pointSize(), 24);
        QCOMPARE(m_main->lblSelected->toolTip(),
                 QStringLiteral("Text contrast 4.40:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore "
                                "the font size, so the tab shows in the page's own size."));
        ModalWatch watch;
        watch.expectMessageBox();
        size->setCurrentText(QStringLiteral("19px"));
        QCOMPARE(m_main->lblSelected->toolTip(),
                 QStringLiteral("Text contrast 4.40:1 (no WCAG AA verdict: the font size is not a whole number)."));
    }

private:
    // Ctrl+S, Ctrl+Shift+C and F12 in turn, the window made active before
    // each (a box in between takes the activation); false when it could not be.
    [[nodiscard]] bool pressSaveCopyAndShow()
    {
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_F12, {}}};
        for (const auto &[key, modifiers] : keys) {
            if (!testing::activate(m_main.get()))
                return false;
            QTest::keyClick(m_main.get(), key, modifiers);
        }
        return true;
    }

    QTemporaryDir m_runtime;
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestPageCommands)
#include "TestPageCommands.moc"
