/*
 * Drives the content window of the main window (TMain) through real key presses, mouse clicks and
 * modal dialogs, and checks the panel HTML, the page text and the files written. Each test gets a
 * fresh main window and temporary folder from init, and cleanup drops both; the settings file is
 * removed first so no kept geometry carries over from one test to the next. Dialogs and message
 * boxes are answered by ModalWatch handlers queued before the action that opens them, and
 * expectNoStrayBoxes then checks that each queued handler ran and that nothing else appeared.
 * Saved pages are read back both through the page reader (savedContents, ReadPageText) and as raw
 * bytes, so what the reader finds and the exact bytes are both compared.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/OpenedPage.h"
#include "page/PageMarkup.h"
#include "page/StartStyles.h"
#include "platform/ApplicationTitle.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/XdgOpenStandIn.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ContentEdit.h"
#include "ui/ContentWindow.h"
#include "ui/fMain.h"

using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;
using velliton::testing::readFile;
using velliton::testing::writeFile;
using velliton::testing::XdgOpenStandIn;

namespace velliton {
namespace {

// Answers the link dialog with address.
ModalWatch::Handler linkAddress(const QString &address)
{
    // The address is captured by value, since the handler runs later, when the dialog opens, after
    // this function has returned. The text is set first and the dialog is then accepted through
    // ModalWatch::acceptLater.
    return [address](QWidget *widget) {
        auto *dialog = qobject_cast<QInputDialog *>(widget);
        // A modal that is not an input dialog fails the test here rather than being used through a
        // null cast.
        QVERIFY(dialog);
        dialog->setTextValue(address);
        ModalWatch::acceptLater(dialog);
    };
}

// The panels' contents of the page saved in path, as the reader finds them.
PanelContents savedContents(const QString &path)
{
    // The path goes through QFile::encodeName, so a name with non-ASCII characters reaches the
    // reader in the file system's encoding. A page that cannot be opened gives an empty list,
    // which then differs from any expected panels instead of being dereferenced.
    const OpenResult read = OpenPageFile(QFile::encodeName(path).toStdString());
    if (!read.opened)
        return {};
    return read.opened->page.contents;
}

// The selected panel's HTML, as bytes QCOMPARE shows when they differ.
QByteArray htmlOf(const ContentWindow *window) { return QByteArray::fromStdString(window->currentHtml()); }
// Turns std::string HTML into QByteArray so QCOMPARE prints both sides when they differ.
QByteArray bytes(const std::string &text) { return QByteArray::fromStdString(text); }

// Two checks after a dialog-driven step: no modal appeared that the watch had no handler for
// (their descriptions are listed, one per line, in the failure message), and every handler queued
// with expect or expectMessageBox has run.
void expectNoStrayBoxes(const ModalWatch &watch)
{
    QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    QVERIFY(watch.allHandled());
}

}  // namespace

// Each private slot is a QtTest test function; a slot ending in _data feeds rows to the slot of
// the same name without the suffix, which reads them with QFETCH.
class TestContentWindow : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application object exists, so the settings folder is
    // switched before anything can read settings.
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    // The title set here is the one every expected message box carries.
    void initTestCase() { SetApplicationTitle("Velliton"); }

    void init()
    {
        // Runs before every test; removing the settings file first means no window geometry or
        // other setting from an earlier test reaches the new main window.
        QFile::remove(testing::settingsFile());
        // A fresh temporary folder per test, so chosen names such as typed.html never meet a file
        // left by another test.
        m_dir = std::make_unique<QTemporaryDir>();
        m_main = testing::shownMainWindow();
        // Tests that type into the main window need it active; on failure the test stops here.
        QVERIFY(testing::activate(m_main.get()));
    }

    void cleanup()
    {
        // The main window goes first, with what it owns, before the temporary folder and its files
        // are removed.
        m_main.reset();
        m_dir.reset();
    }

    // Made on its first call, beside the main window; its close button hides
    // it with its content, its place is kept, and the main window's closing
    // closes it.
    void opensOnItsShortcutAndHidesOnClose()
    {
        // No content window exists until one is asked for.
        QVERIFY(!m_main->contentWindow());
        const QList<QAction *> menu = m_main->btnCreate->actions();
        QVERIFY(menu.contains(m_main->actPanelContent));
        QCOMPARE(m_main->actPanelContent->text(), QStringLiteral("Panel Content..."));
        QCOMPARE(m_main->actPanelContent->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

        // Two titles, one per line; the trailing newline adds no third tab, as the count of 2
        // below shows.
        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews\n"));
        m_main->Memo1->setFocus();
        // The shortcut is pressed in the titles box, so Ctrl+E works from the main window itself.
        QTest::keyClick(m_main->Memo1, Qt::Key_E, Qt::ControlModifier);
        ContentWindow *window = m_main->contentWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // A separate, non-modal top-level window, so the main window stays usable beside it.
        QVERIFY(!window->isModal());
        QVERIFY(window->isWindow());
        QCOMPARE(window->lstTabs->count(), 2);

        QVERIFY(testing::activate(window));
        window->edtRich->setFocus();
        QTest::keyClicks(window->edtRich, QStringLiteral("Kept"));
        window->resize(640, 400);
        // Closing only hides: the same object stays the main window's content window, text
        // included.
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(m_main->contentWindow(), window);
        // QTRY_VERIFY polls, as the geometry may reach the settings file after close returns; the
        // second check finds the size just set in the stored text.
        QTRY_VERIFY(readFile(testing::settingsFile()).contains("contentWindowGeometry="));
        QVERIFY(readFile(testing::settingsFile()).contains(" 640 400"));

        // Shown again, the hidden window comes back with what was typed before it was closed.
        m_main->showContentWindow();
        QCOMPARE(htmlOf(window), QByteArray("<p>Kept</p>"));
        // Content written there exists nowhere else: closing asks first.
        QVERIFY(m_main->hasWorkNowhereElse());
        // The main window's close asks; Discard lets it close without saving, and the content
        // window goes with it.
        ModalWatch watch;
        watch.expectMessageBox(QMessageBox::Discard);
        m_main->close();
        QVERIFY(watch.allHandled());
        QCOMPARE(watch.boxes().first().text,
                 QStringLiteral("This window holds work that is not saved anywhere.\nSave it before closing?"));
        QVERIFY(!window->isVisible());

        // A window opened later takes the place and size kept.
        const QRect kept = window->geometry();
        // The new main window has no content window yet; the geometry it opens with can only come
        // from the settings written above.
        m_main = testing::shownMainWindow();
        m_main->showContentWindow();
        QCOMPARE(m_main->contentWindow()->geometry(), kept);
    }

    // Typed with real keys: a heading, bold, a link and a list; saved through
    // Ctrl+S from the content window, the page opened again holds the same HTML.
    void typedPanelSavesAndOpensAgainIdentical()
    {
        // windowOver returns null when activation fails, so the QVERIFY stops the test before any
        // key goes to the wrong window.
        ContentWindow *window = windowOver(QStringLiteral("Home\nNews\n"));
        QVERIFY(window);
        // Tab 1 is chosen so that the placeholder and, after the save, the heading id show the
        // tab's number and title.
        window->selectTab(1);
        ContentEdit *edit = window->edtRich;
        edit->setFocus();
        QCOMPARE(edit->placeholderText(), QStringLiteral("Enter your text to this Tab (1)"));

        // Only the link dialog is expected; any other modal during the typing shows up in
        // expectNoStrayBoxes.
        ModalWatch watch;
        watch.expect(linkAddress(QStringLiteral("https://example.com/news")));
        // Ctrl+2 makes the current block a level-2 heading, as the <h2> in the expected HTML
        // shows.
        QTest::keyClick(edit, Qt::Key_2, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("News"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("A "));
        // Ctrl+B toggles bold on and, pressed again, off, so only "bold" ends up inside <strong>.
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("bold"));
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(" word and "));
        // Ctrl+K with nothing selected inserts the address itself as the link text, which is why
        // the expected HTML holds the address twice.
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
        // The dialog is answered from the event loop, so this waits until its handler has run.
        QTRY_COMPARE(watch.handled(), 1);
        // The offscreen platform gives no window the activation back after a dialog.
        QVERIFY(testing::activate(window));
        QTest::keyClick(edit, Qt::Key_Return);
        // Ctrl+Shift+L starts a bulleted list; Tab in an item nests it one level deeper and
        // Shift+Tab brings the next item back out, giving the <ul> inside the first <li>.
        QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("one"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTest::keyClicks(edit, QStringLiteral("nested"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("two"));
        expectNoStrayBoxes(watch);
        // The typing counts as unsaved in both windows, the main window included.
        QVERIFY(window->holdsUnsavedContent());
        QVERIFY(m_main->holdsUnsavedContent());

        // Blocks are joined with \r\n; a nested list sits inside the <li> of the item before it.
        const std::string typed = "<h2>News</h2>\r\n"
                                  "<p>A <strong>bold</strong> word and <a href=\"https://example.com/news\">"
                                  "https://example.com/news</a></p>\r\n"
                                  "<ul>\r\n"
                                  "<li>one\r\n"
                                  "<ul>\r\n"
                                  "<li>nested</li>\r\n"
                                  "</ul>\r\n"
                                  "</li>\r\n"
                                  "<li>two</li>\r\n"
                                  "</ul>";
        QCOMPARE(htmlOf(window), bytes(typed));

        // The heading gets its id when saved: the tab "News" has "news".
        const QString path = m_dir->filePath("typed.html");
        // The page has no file yet, so Ctrl+S asks for one; chooseFile answers the file dialog
        // with path.
        watch.expect(chooseFile(path));
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        expectNoStrayBoxes(watch);
        QVERIFY(!window->holdsUnsavedContent());
        // Saving gives the heading its id inside the editor too: the first four bytes of typed,
        // "<h2>", are replaced by the opening tag with its id, and everything after stays as
        // typed.
        std::string saved = typed;
        saved.replace(0, 4, "<h2 id=\"news-2\">");
        QCOMPARE(htmlOf(window), bytes(saved));
        const PanelContents contents = savedContents(path);
        // Two panels, one per title: tab 0 was never written in and reads back as empty, tab 1 as
        // the saved HTML.
        QCOMPARE(contents.size(), std::size_t{2});
        QVERIFY(!contents[0]);
        QVERIFY(contents[1]);
        QCOMPARE(bytes(contents[1]->html), bytes(saved));
        // The file holds exactly the page text the main window builds.
        QCOMPARE(readFile(path), QByteArray::fromStdString(m_main->pageText()));
        // Copy Page works from here too, with the content as typed.
        QVERIFY(testing::activate(window));
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), readFile(path));

        // A second main window with no parent reads the file back, so the check does not rest on
        // the first window's state.
        auto again = std::make_unique<TMain>(testing::kFontsWithTheWindowsFont, nullptr);
        QVERIFY(again->openPage(QFile::encodeName(path).toStdString()));
        again->showContentWindow();
        again->contentWindow()->selectTab(1);
        QCOMPARE(htmlOf(again->contentWindow()), bytes(saved));
        // Content within what the rich editor keeps opens in the rich editor, not in the HTML
        // view.
        QCOMPARE(again->contentWindow()->stkEditor->currentWidget(), again->contentWindow()->edtRich);
        // Reading and rebuilding the page gives the same page text as the window that wrote it.
        QCOMPARE(again->pageText(), m_main->pageText());

        // The heading keeps its id when its text changes: links to it hold.
        again.reset();
        QVERIFY(testing::activate(window));
        edit->setFocus();
        // Ctrl+Home puts the cursor at the start of the heading, so "Latest " goes before "News".
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Latest "));
        // The page now has a file, so this Ctrl+S writes to it without a dialog; the watch has
        // nothing queued and must see nothing.
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        expectNoStrayBoxes(watch);
        // The first 25 bytes are the whole heading: the 16-byte opening tag with its id, "News"
        // (4) and "</h2>" (5); they become the heading with the new text and the same id.
        saved.replace(0, 25, "<h2 id=\"news-2\">Latest News</h2>");
        QCOMPARE(htmlOf(window), bytes(saved));
        QCOMPARE(bytes(savedContents(path).at(1)->html), bytes(saved));
    }

    // The HTML view shows the panel's HTML; typed there, the bytes are kept
    // as typed after switching back, until the rich editor changes the panel.
    void htmlViewBothWays()
    {
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        // windowOver gave the rich editor the focus, so these keys land there.
        QTest::keyClicks(window->edtRich, QStringLiteral("Hi"));

        window->chbHtmlView->setFocus();
        // Space on the focused check box toggles it, which switches the stacked editor to the HTML
        // view.
        QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
        QCOMPARE(window->stkEditor->currentWidget(), window->edtHtml);
        QCOMPARE(window->edtHtml->toPlainText(), QStringLiteral("<p>Hi</p>"));
        // Formatting actions are off while the HTML view is shown.
        QVERIFY(!window->actBold->isEnabled());

        window->edtHtml->setFocus();
        // selectAll first, so the typed HTML replaces the serialized panel instead of adding to
        // it.
        window->edtHtml->selectAll();
        QTest::keyClicks(window->edtHtml, QStringLiteral("<p>Hi   <em>there</em></p>"));
        // Return in the plain-text HTML editor adds a bare \n, which is kept as typed.
        QTest::keyClick(window->edtHtml, Qt::Key_Return);
        QTest::keyClicks(window->edtHtml, QStringLiteral("<p>two</p>"));
        window->chbHtmlView->setFocus();
        QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
        QCOMPARE(window->stkEditor->currentWidget(), window->edtRich);
        // The rich editor shows the HTML rendered, the run of spaces collapsed to one, while the
        // panel's HTML still holds the three spaces and the bare newline.
        QCOMPARE(window->edtRich->document()->toPlainText(), QStringLiteral("Hi there\ntwo"));
        const std::string typed = "<p>Hi   <em>there</em></p>\n<p>two</p>";
        QCOMPARE(htmlOf(window), bytes(typed));
        // In the page text, '<' inside the panel's content is written as the four characters \x3C,
        // as this search shows.
        QVERIFY(m_main->pageText().find("Hi   \\x3Cem>there") != std::string::npos);

        window->edtRich->setFocus();
        // A change in the rich editor serializes the whole panel anew: the spaces collapse to one
        // and blocks are joined with \r\n again.
        QTest::keyClick(window->edtRich, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window->edtRich, QStringLiteral("!"));
        QCOMPARE(htmlOf(window), QByteArray("<p>Hi <em>there</em></p>\r\n<p>two!</p>"));
    }

    // A panel the rich editor cannot keep opens in the HTML view, says why,
    // and keeps its bytes through a save; converting asks first.
    void panelOutsideTheSubsetKeptByteForByte()
    {
        // Holds a div with a class attribute, a form, and an input with an unquoted name
        // attribute, all named in the label below, plus a newline and spaces that must survive
        // byte for byte.
        const std::string outside = "<div class=\"note\">Hand <em>made</em>\n  <form><input name=q></form></div>";
        // The first panel is within what the rich editor keeps, the second is not.
        const PanelContents contents{PanelContent("<p>First</p>"), PanelContent(outside)};
        // Built with accessible markup, two titles and these panels, then written and opened, so
        // the window starts from a page file rather than from the titles box.
        const std::string page = BuildPageInMarkup(PageMarkup::Accessible, StartNonSelectedStyle(),
                                                   StartSelectedStyle(), {"One", "Two"}, {}, contents);
        const QString path = m_dir->filePath("outside.html");
        writeFile(path, QByteArray::fromStdString(page));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        QVERIFY(testing::activate(window));
        window->selectTab(1);
        // Selecting the tab with such content switches to the HTML view by itself and checks the
        // box.
        QCOMPARE(window->stkEditor->currentWidget(), window->edtHtml);
        QVERIFY(window->chbHtmlView->isChecked());
        QVERIFY(window->lblKept->isVisible());
        QCOMPARE(window->lblKept->text(),
                 QStringLiteral("The rich editor cannot keep <div>, <form>, <input>, the class attribute, the name "
                                "attribute. The HTML is kept exactly as written until you change it."));
        QVERIFY(window->btnConvert->isVisible());
        // The HTML view shows the panel's bytes unchanged, newline and indentation included.
        QCOMPARE(window->edtHtml->toPlainText().toStdString(), outside);

        // Written in the first panel; the second is written back as it stood.
        window->selectTab(0);
        window->edtRich->setFocus();
        QTest::keyClick(window->edtRich, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window->edtRich, QStringLiteral(" panel"));
        // Ctrl+S writes the opened page back, asking nothing.
        ModalWatch watch;
        // The page was opened from path, so Ctrl+S writes there without a file dialog; the empty
        // watch sees no modal.
        QTest::keyClick(window->edtRich, Qt::Key_S, Qt::ControlModifier);
        expectNoStrayBoxes(watch);
        const PanelContents saved = savedContents(path);
        QCOMPARE(saved.size(), std::size_t{2});
        QCOMPARE(saved[0]->html, std::string("<p>First panel</p>"));
        QCOMPARE(bytes(saved[1]->html), bytes(outside));

        // Convert tells what goes and asks; No keeps the HTML view.
        window->selectTab(1);
        // Answered No, the conversion is dropped; exactly one box appeared, with the list of what
        // would go.
        watch.expectMessageBox(QMessageBox::No);
        QTest::mouseClick(window->btnConvert, Qt::LeftButton);
        QCOMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().last().text,
                 QStringLiteral("Converting this tab's content to rich text drops what the rich editor cannot "
                                "keep:\n<div>, <form>, <input>, the class attribute, the name attribute\nConvert it "
                                "all the same?"));
        QCOMPARE(window->stkEditor->currentWidget(), window->edtHtml);
        QCOMPARE(htmlOf(window), bytes(outside));
        // Switching the view off asks the same.
        watch.expectMessageBox(QMessageBox::Yes);
        window->chbHtmlView->setFocus();
        QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
        expectNoStrayBoxes(watch);
        QCOMPARE(window->stkEditor->currentWidget(), window->edtRich);
        QCOMPARE(htmlOf(window), QByteArray("<p>Hand <em>made</em></p>"));
    }

    // Renamed, its content stays with it; a title cut and pasted elsewhere
    // takes its content along.
    void contentFollowsItsTitle()
    {
        // Three titles; each tab gets its own text, "Text 0" to "Text 2", typed while that tab is
        // selected.
        m_main->Memo1->setPlainText(QStringLiteral("A\nB\nC\n"));
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        for (int tab = 0; tab < 3; ++tab) {
            window->selectTab(tab);
            window->edtRich->setFocus();
            QTest::keyClicks(window->edtRich, QStringLiteral("Text %1").arg(tab));
        }
        // Tab 1 stays selected through the edits in the titles box below.
        window->selectTab(1);

        // The titles box is in the main window, so that window is activated before typing there.
        QVERIFY(testing::activate(m_main.get()));
        QPlainTextEdit *box = m_main->Memo1;
        box->setFocus();
        // Ctrl+Home, Down and End put the cursor at the end of the second line, so "ee" renames B
        // to Bee.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("ee"));
        // A rename keeps the tab and its content at the same index, and the selection with it.
        QCOMPARE(window->titles(), (std::vector<std::string>{"A", "Bee", "C"}));
        QCOMPARE(window->lstTabs->item(1)->text(), QStringLiteral("Bee"));
        QCOMPARE(window->currentTab(), 1);
        QCOMPARE(htmlOf(window), QByteArray("<p>Text 1</p>"));

        // C's line cut and put first.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The selected tab followed its title, Bee, from index 1 to index 2, and still shows Text
        // 1.
        QCOMPARE(window->titles(), (std::vector<std::string>{"C", "A", "Bee"}));
        QCOMPARE(htmlOf(window), QByteArray("<p>Text 1</p>"));
        QCOMPARE(window->currentTab(), 2);
        // Contents by new tab index: C's text first, then A's, then Bee's.
        const std::string expected[] = {"<p>Text 2</p>", "<p>Text 0</p>", "<p>Text 1</p>"};
        PanelContents contents;
        for (int tab = 0; tab < 3; ++tab) {
            window->selectTab(tab);
            QCOMPARE(htmlOf(window), bytes(expected[tab]));
        }
        // The page text is parsed back, so the new order is checked in what a save would write
        // too.
        const PageReadResult read = ReadPageText(m_main->pageText());
        QVERIFY(read.page);
        QCOMPARE(read.page->contents.size(), std::size_t{3});
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(read.page->contents[tab]->html, expected[tab]);
    }

    // Content written for a title since removed from the box is held in
    // case it comes back; a save that would drop it asks first, in a fresh
    // window and into an opened page alike. No saves nothing; Yes saves
    // without it, and it is gone.
    void aSaveThatDropsContentWrittenForARemovedTitleAsks_data()
    {
        // One row builds a fresh window from the titles box, the other opens a page file first;
        // the same question is expected in both.
        QTest::addColumn<bool>("opened");
        QTest::newRow("fresh window") << false;
        QTest::newRow("opened page") << true;
    }

    void aSaveThatDropsContentWrittenForARemovedTitleAsks()
    {
        QFETCH(bool, opened);
        const QString path = m_dir->filePath("dropped.html");
        // The opened page has the same two titles and no content, in classic markup.
        if (opened) {
            writeFile(path, QByteArray::fromStdString(BuildPageInMarkup(
                                PageMarkup::Classic, StartNonSelectedStyle(), StartSelectedStyle(), {"Home", "News"})));
            QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        } else {
            m_main->Memo1->setPlainText(QStringLiteral("Home\nNews\n"));
        }
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        window->selectTab(1);
        QVERIFY(testing::activate(window));
        window->edtRich->setFocus();
        QTest::keyClicks(window->edtRich, QStringLiteral("Stop press"));
        // Removing News from the titles box leaves its typed content held by the window but out of
        // the page.
        m_main->Memo1->setPlainText(QStringLiteral("Home\n"));
        const QString question = QStringLiteral("Saving drops what you wrote in the panels of these tabs: \"News\".\n"
                                                "Their titles are no longer in the titles box.\nSave all the same?");
        // The file's bytes before the refused save, to show that No writes nothing; a fresh window
        // has no file yet.
        const QByteArray before = opened ? readFile(path) : QByteArray();

        ModalWatch watch;
        watch.expectMessageBox(QMessageBox::No);
        // savePage returns false when the save is refused; only the question was queued, so no
        // file dialog may appear before or after it.
        QVERIFY(!m_main->savePage());
        expectNoStrayBoxes(watch);
        // Exactly one box, compared whole, with the title set in initTestCase and the question
        // icon.
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{(ModalWatch::Box{"Velliton", question, QMessageBox::Question, 2})});
        // The fresh window's file must still not exist, and the opened page's file must be
        // unchanged.
        QCOMPARE(QFile::exists(path), opened);
        QCOMPARE(opened ? readFile(path) : QByteArray(), before);

        ModalWatch yes;
        // For the fresh window a file dialog follows the question, answered with the same path.
        yes.expectMessageBox(QMessageBox::Yes);
        if (!opened)
            yes.expect(chooseFile(path));
        QVERIFY(m_main->savePage());
        expectNoStrayBoxes(yes);
        // PanelContents(1) is one empty panel, for the one title left.
        QCOMPARE(savedContents(path), PanelContents(1));
        // Saved without it: the title typed again gets the placeholder.
        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews\n"));
        window->selectTab(1);
        QCOMPARE(htmlOf(window), QByteArray());
    }

    // Opening a page over content written and not saved asks first: No
    // keeps the content; Yes shows the opened page's own.
    void openingOverContentWrittenAsksFirst()
    {
        // The page's one panel holds "<p>Theirs</p>"; selectAll and typing replace it in the
        // window with "Mine".
        const std::string page = BuildPageInMarkup(PageMarkup::Classic, StartNonSelectedStyle(), StartSelectedStyle(),
                                                   {"Home"}, {}, {PanelContent("<p>Theirs</p>")});
        const QString path = m_dir->filePath("theirs.html");
        writeFile(path, QByteArray::fromStdString(page));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        QVERIFY(testing::activate(window));
        window->edtRich->setFocus();
        window->edtRich->selectAll();
        QTest::keyClicks(window->edtRich, QStringLiteral("Mine"));

        // Built from path exactly as it is passed to openPage.
        const QString question = "Opening \"" + path +
                                 "\" drops the changes made in this window that are not saved.\nOpen it all the same?";
        // No runs first: the content stays unsaved, so the Yes round is asked the same question
        // again; in the other order the first open would leave nothing to ask about.
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            ModalWatch watch;
            watch.expectMessageBox(answer);
            // openPage returns true only when the user allows it.
            QCOMPARE(m_main->openPage(QFile::encodeName(path).toStdString()), answer == QMessageBox::Yes);
            expectNoStrayBoxes(watch);
            QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{(ModalWatch::Box{"Velliton", question, QMessageBox::Question, 2})});
            QCOMPARE(htmlOf(window), answer == QMessageBox::Yes ? QByteArray("<p>Theirs</p>") : QByteArray("<p>Mine</p>"));
            // After Yes the window shows the page as opened, so nothing is unsaved.
            QCOMPARE(window->holdsUnsavedContent(), answer == QMessageBox::No);
        }
    }

    // Asked for and looked at but not written in, the window leaves every
    // page's bytes as the page had them; an emptied panel is the placeholder.
    void untouchedPanelsWriteTheirOwnBytes()
    {
        // Uppercase tags with a run of spaces, an empty panel, and a panel built with a second
        // argument of true, which the window shows as a script expression.
        const PanelContents contents{PanelContent("<P>Shouted   <STRONG>tags</STRONG></P>"), std::nullopt,
                                     PanelContent("tabsText()", true)};
        const std::string page = BuildPageInMarkup(PageMarkup::Classic, StartNonSelectedStyle(), StartSelectedStyle(),
                                                   {"One", "Two", "Three"}, {}, contents);
        const QString path = m_dir->filePath("kept.html");
        writeFile(path, QByteArray::fromStdString(page));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        // Opening reproduces the page's bytes exactly as page text, and does not create the
        // content window.
        QCOMPARE(m_main->pageText(), page);
        QVERIFY(!m_main->contentWindow());

        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        // Every tab is selected once; after the loop tab 2 is the selected one.
        for (int tab = 0; tab < 3; ++tab)
            window->selectTab(tab);
        // The script expression is shown as written, read-only.
        QCOMPARE(window->stkEditor->currentWidget(), window->edtHtml);
        QVERIFY(window->edtHtml->isReadOnly());
        QCOMPARE(window->edtHtml->toPlainText(), QStringLiteral("tabsText()"));
        window->selectTab(0);
        QCOMPARE(window->edtRich->document()->toPlainText(), QStringLiteral("Shouted tags"));
        // Selecting the tabs, tab 0 shown in the rich editor included, left the page text byte for
        // byte as it was.
        QCOMPARE(m_main->pageText(), page);
        QVERIFY(!m_main->holdsUnsavedContent());

        window->edtRich->setFocus();
        window->edtRich->selectAll();
        // Emptying tab 0 turns it into the placeholder: the reader finds no content for it, while
        // tab 2 still holds the script expression.
        QTest::keyClick(window->edtRich, Qt::Key_Delete);
        QCOMPARE(htmlOf(window), QByteArray());
        const PageReadResult read = ReadPageText(m_main->pageText());
        QVERIFY(read.page);
        QVERIFY(!read.page->contents[0]);
        QCOMPARE(read.page->contents[2], std::optional<PanelContent>(PanelContent("tabsText()", true)));
    }

    // Every button is named and tells its shortcut; Tab leaves the editor
    // outside a list and Ctrl+Tab anywhere.
    void buttonsAreNamedAndTabMovesTheFocus()
    {
        // With no titles the window has no tab: the editor and the formatting actions are off.
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        // No tab, nothing to write in.
        QVERIFY(!window->edtRich->isEnabled());
        QVERIFY(!window->actBold->isEnabled());
        // A title arriving enables the editor with no further step.
        m_main->Memo1->setPlainText(QStringLiteral("Home\n"));
        QVERIFY(window->edtRich->isEnabled());
        QVERIFY(testing::activate(window));
        // The window has exactly three toolbars, and every button in them must carry an accessible
        // name.
        const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
        QCOMPARE(bars.size(), 3);
        for (const QToolBar *bar : bars) {
            for (QAction *action : bar->actions()) {
                if (action->isSeparator())
                    continue;
                const QWidget *button = bar->widgetForAction(action);
                QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(action->text()));
                // Where an action has a shortcut, its tooltip must show it in the platform's
                // native text, as in "Bold (Ctrl+B)".
                if (!action->shortcut().isEmpty())
                    QVERIFY2(action->toolTip().contains(action->shortcut().toString(QKeySequence::NativeText)),
                             qPrintable(action->toolTip()));
            }
        }
        QCOMPARE(window->actBold->toolTip(), QStringLiteral("Bold (Ctrl+B)"));

        ContentEdit *edit = window->edtRich;
        edit->setFocus();
        // Outside a list Tab moves the focus on instead of inserting a tab character, so the
        // document stays empty.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->document()->toPlainText(), QString());
        edit->setFocus();
        // Ctrl+Shift+O starts a list; in it Tab indents the item to level 2 and keeps the focus,
        // while Ctrl+Tab leaves the editor even there.
        QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("a"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->textCursor().currentList()->format().indent(), 2);
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!edit->hasFocus());
    }

    // A screenshot has no place in the page: refused, with a message. Our
    // own format loses nothing, and plain text pastes as paragraphs.
    void pastesAreCleanedAndAnImageAloneRefused()
    {
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        ContentEdit *edit = window->edtRich;

        // QClipboard::setMimeData takes ownership of the object, so the data made with new is not
        // deleted here.
        auto *image = new QMimeData;
        // An image alone, with no text or HTML beside it, is the refused case.
        QImage shot(4, 4, QImage::Format_RGB32);
        shot.fill(Qt::red);
        image->setImageData(shot);
        QGuiApplication::clipboard()->setMimeData(image);
        ModalWatch watch;
        // Any message box is expected; its text is compared below.
        watch.expectMessageBox();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        expectNoStrayBoxes(watch);
        QCOMPARE(watch.boxes().value(0),
                 ModalWatch::plainBox(QStringLiteral("An image cannot be pasted: the page has no place for files. "
                                                     "Use the Image button with the image's address instead.")));
        // The refused paste leaves the panel empty.
        QCOMPARE(htmlOf(window), QByteArray());
        // The message box took the activation; the next paste needs the window active again.
        QVERIFY(testing::activate(window));

        auto *html = new QMimeData;
        // Foreign HTML with a style element, an inline weight of 700 and a javascript: link; the
        // paste keeps the weight as <strong> and the link's words, and drops the style sheet and
        // the link itself.
        html->setHtml(QStringLiteral("<style>p{color:red}</style><p style=\"font-weight:700\">Loud "
                                     "<a href=\"javascript:alert(1)\">here</a></p>"));
        html->setText(QStringLiteral("Loud here"));
        QGuiApplication::clipboard()->setMimeData(html);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray("<p><strong>Loud here</strong></p>"));

        // Copied and pasted inside the editor, the link stays.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Deleting all text leaves the cursor with the bold format of what was deleted; resetting
        // it keeps "see " plain.
        edit->setCurrentCharFormat(QTextCharFormat());
        QTest::keyClicks(edit, QStringLiteral("see "));
        auto *link = new QMimeData;
        // A foreign link with an https address is kept on paste.
        link->setHtml(QStringLiteral("<a href=\"https://example.com/\">there</a>"));
        QGuiApplication::clipboard()->setMimeData(link);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        edit->selectAll();
        // Copying inside the editor puts the editor's own MIME format on the clipboard, and
        // pasting that restores the link unchanged.
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-velliton-content")));
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        // Pasted in a new paragraph, the copy appears as a second paragraph identical to the
        // first.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray("<p>see <a href=\"https://example.com/\">there</a></p>\r\n"
                                            "<p>see <a href=\"https://example.com/\">there</a></p>"));

        // As plain text: the words alone.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        html = new QMimeData;
        html->setHtml(QStringLiteral("<p><b>One</b></p>"));
        // Ctrl+Shift+V takes the text, not the HTML: the bold is ignored, and the blank line
        // between One and Two gives two paragraphs, not three.
        html->setText(QStringLiteral("One\n\nTwo"));
        QGuiApplication::clipboard()->setMimeData(html);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(htmlOf(window), QByteArray("<p>One</p>\r\n<p>Two</p>"));
    }

    // The Image button asks for the address and the alt text, and the editor
    // shows the image as a box; the table is made with its header row.
    void imageAndTableFromTheirDialogs()
    {
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);

        ModalWatch watch;
        // Builds a handler for the Image dialog: its fields are found by object name, and OK is
        // clicked from a zero timer, once the dialog runs its own event loop.
        const auto fillImage = [](const QString &address, const QString &alt) {
            return [address, alt](QWidget *widget) {
                widget->findChild<QLineEdit *>(QStringLiteral("edtImageAddress"))->setText(address);
                widget->findChild<QLineEdit *>(QStringLiteral("edtImageAlt"))->setText(alt);
                QTimer::singleShot(0, widget->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                   &QAbstractButton::click);
            };
        };
        watch.expect(fillImage(QStringLiteral("img/cat.png"), QStringLiteral("A cat")));
        window->actImage->trigger();
        expectNoStrayBoxes(watch);
        // The document also holds a valid image resource under the same address.
        QCOMPARE(htmlOf(window), QByteArray("<p><img src=\"img/cat.png\" alt=\"A cat\"></p>"));
        QVERIFY(window->edtRich->document()
                    ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("img/cat.png")))
                    .isValid());

        // The image is removed so the table becomes the only content.
        window->edtRich->selectAll();
        QTest::keyClick(window->edtRich, Qt::Key_Delete);
        watch.expect([](QWidget *widget) {
            // A 2 by 2 table; its first row is the header, as the <thead> below shows.
            widget->findChild<QSpinBox *>(QStringLiteral("spnRows"))->setValue(2);
            widget->findChild<QSpinBox *>(QStringLiteral("spnColumns"))->setValue(2);
            ModalWatch::acceptLater(qobject_cast<QDialog *>(widget));
        });
        window->actTable->trigger();
        expectNoStrayBoxes(watch);
        // The cursor lands in the first header cell, so "Name" goes there; adding a column gives
        // three, each row gaining an empty cell.
        QTest::keyClicks(window->edtRich, QStringLiteral("Name"));
        window->actAddColumn->trigger();
        QCOMPARE(htmlOf(window), QByteArray("<table>\r\n<thead>\r\n<tr><th>Name</th><th></th><th></th></tr>\r\n"
                                            "</thead>\r\n<tbody>\r\n<tr><td></td><td></td><td></td></tr>\r\n"
                                            "</tbody>\r\n</table>"));
    }

    // Typing, a format change and a list, each undone and redone with the
    // keys and with the toolbar's buttons: the panel's HTML follows each
    // step, and so do Undo's and Redo's enabled states.
    void undoAndRedoFollowThePanelsHtml()
    {
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        ContentEdit *edit = window->edtRich;
        // A fresh panel has nothing to undo or redo.
        QVERIFY(!window->actUndo->isEnabled());
        QVERIFY(!window->actRedo->isEnabled());
        // The toolbar named tbrInsert holds the Undo and Redo buttons clicked below.
        auto *bar = window->findChild<QToolBar *>(QStringLiteral("tbrInsert"));
        QWidget *undoButton = bar->widgetForAction(window->actUndo);
        QWidget *redoButton = bar->widgetForAction(window->actRedo);

        // Ctrl plus key, with any further modifiers given, always pressed in the rich editor.
        const auto ctrl = [edit](Qt::Key key, Qt::KeyboardModifiers more = {}) {
            QTest::keyClick(edit, key, Qt::ControlModifier | more);
        };
        // One step: its name for failure messages, what it does, and the panel's HTML right after
        // it.
        struct Step {
            const char *name;
            std::function<void()> make;
            QByteArray html;
        };
        const Step steps[] = {
            {"typing", [edit] { QTest::keyClicks(edit, QStringLiteral("Plain words")); }, "<p>Plain words</p>"},
            {"bold",
             [&] {
                 // Ctrl+Shift+Left selects the last word, then Ctrl+B makes it bold.
                 ctrl(Qt::Key_Left, Qt::ShiftModifier);
                 ctrl(Qt::Key_B);
             },
             "<p>Plain <strong>words</strong></p>"},
            {"list", [&] { ctrl(Qt::Key_L, Qt::ShiftModifier); }, "<ul>\r\n<li>Plain <strong>words</strong></li>\r\n</ul>"},
        };
        // The HTML expected after undoing the current step; it starts empty and takes each step's
        // HTML in turn.
        QByteArray before;
        for (const Step &step : steps) {
            step.make();
            QVERIFY2(htmlOf(window) == step.html, step.name);
            // A new step enables Undo and clears Redo.
            QVERIFY2(window->actUndo->isEnabled() && !window->actRedo->isEnabled(), step.name);
            // The keys undo and redo the step first; the toolbar buttons then do the same once
            // more.
            ctrl(Qt::Key_Z);
            QCOMPARE(htmlOf(window), before);
            QVERIFY2(window->actRedo->isEnabled(), step.name);
            ctrl(Qt::Key_Z, Qt::ShiftModifier);
            QCOMPARE(htmlOf(window), step.html);
            QVERIFY2(!window->actRedo->isEnabled(), step.name);
            QTest::mouseClick(undoButton, Qt::LeftButton);
            QCOMPARE(htmlOf(window), before);
            QTest::mouseClick(redoButton, Qt::LeftButton);
            QCOMPARE(htmlOf(window), step.html);
            before = step.html;
        }
        // Clicking the toolbar buttons left the focus in the editor.
        QVERIFY(edit->hasFocus());
        // All the way back, and forward again.
        for (int step = std::size(steps); step-- > 0;)
            ctrl(Qt::Key_Z);
        QCOMPARE(htmlOf(window), QByteArray());
        QVERIFY(!window->actUndo->isEnabled());
        QVERIFY(window->actRedo->isEnabled());
        // Redoes all three steps, ending at the list's HTML.
        for (std::size_t step = 0; step < std::size(steps); ++step)
            ctrl(Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(htmlOf(window), steps[std::size(steps) - 1].html);
        QVERIFY(window->actUndo->isEnabled());
        QVERIFY(!window->actRedo->isEnabled());
    }

    // The ids a save gives headings change nothing the author sees: Ctrl+Z
    // after the save undoes the last edit (with them), Redo brings both back,
    // and a panel with only the ids to undo has nothing to undo.
    void undoAfterASaveUndoesTheLastEdit()
    {
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        ContentEdit *edit = window->edtRich;
        // A level-2 heading "News" and a paragraph, in a window whose only title is Home.
        QTest::keyClick(edit, Qt::Key_2, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("News"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("Words"));
        ModalWatch watch;
        // The page has no file yet, so the first save asks for undo.html.
        watch.expect(chooseFile(m_dir->filePath("undo.html")));
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        expectNoStrayBoxes(watch);
        // The save wrote an id into the heading; the window now matches the file, so the main
        // window is not marked modified.
        const QByteArray saved("<h2 id=\"news\">News</h2>\r\n<p>Words</p>");
        QCOMPARE(htmlOf(window), saved);
        QVERIFY(!m_main->isWindowModified());

        QVERIFY(testing::activate(window));
        // One Ctrl+Z takes away both the last edit, the paragraph, and the id the save added.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray("<h2>News</h2>"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(htmlOf(window), saved);
        // Redo brought both back, and nothing is left to redo.
        QVERIFY(!window->actRedo->isEnabled());
        // The right click's Undo and Redo are the same commands.
        const std::unique_ptr<QMenu> menu(edit->contextMenu({}));
        const QList<QAction *> items = menu->actions();
        QVERIFY(items.contains(window->actUndo) && items.contains(window->actRedo));
        // Exactly one item has Undo in its text, so the menu holds the window's action and no
        // second Undo beside it.
        QCOMPARE(std::ranges::count_if(items, [](const QAction *item) { return item->text().contains("Undo"); }), 1);
        window->actUndo->trigger();
        QCOMPARE(htmlOf(window), QByteArray("<h2>News</h2>"));
        window->actRedo->trigger();
        QCOMPARE(htmlOf(window), saved);

        // Opened again: the ids are the page's own, nothing to undo; a
        // heading typed then gets its id at the next save, and Ctrl+Z takes
        // the heading away with it.
        auto again = std::make_unique<TMain>(testing::kFontsWithTheWindowsFont, nullptr);
        QVERIFY(again->openPage(QFile::encodeName(m_dir->filePath("undo.html")).toStdString()));
        again->show();
        again->showContentWindow();
        ContentWindow *second = again->contentWindow();
        QVERIFY(testing::activate(second));
        QVERIFY(!second->actUndo->isEnabled());
        second->edtRich->setFocus();
        QTest::keyClick(second->edtRich, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(second->edtRich, Qt::Key_Return);
        // Ctrl+3 makes the new block a level-3 heading, "More".
        QTest::keyClick(second->edtRich, Qt::Key_3, Qt::ControlModifier);
        QTest::keyClicks(second->edtRich, QStringLiteral("More"));
        // What Ctrl+Z does before the save, it does after it.
        QTest::keyClick(second->edtRich, Qt::Key_Z, Qt::ControlModifier);
        // What one Ctrl+Z gives before the save, kept to compare with the Ctrl+Z after it.
        const QByteArray undone = htmlOf(second);
        QVERIFY(!undone.contains("More"));
        QTest::keyClick(second->edtRich, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // The page is already a file, so Ctrl+S saves without a dialog; the new heading gets the
        // id more.
        QTest::keyClick(second->edtRich, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(htmlOf(second), saved + "\r\n<h3 id=\"more\">More</h3>");
        QVERIFY(testing::activate(second));
        // After the save Ctrl+Z returns to the same HTML as before it: the id goes away with the
        // heading.
        QTest::keyClick(second->edtRich, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(htmlOf(second), undone);
        QTest::keyClick(second->edtRich, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(htmlOf(second), saved + "\r\n<h3 id=\"more\">More</h3>");
    }

    // Undo belongs to the panel it was made in: after the tabs' list moves to
    // another tab, Ctrl+Z there changes neither panel.
    void undoStaysInItsOwnPanel()
    {
        // Two tabs: Home is selected and gets "First".
        ContentWindow *window = windowOver(QStringLiteral("Home\nNews\n"));
        QVERIFY(window);
        ContentEdit *edit = window->edtRich;
        QTest::keyClicks(edit, QStringLiteral("First"));
        QVERIFY(window->actUndo->isEnabled());

        window->lstTabs->setFocus();
        // Down in the tab list selects tab 1; the first panel's history does not follow, so Undo
        // and Redo are off.
        QTest::keyClick(window->lstTabs, Qt::Key_Down);
        QCOMPARE(window->currentTab(), 1);
        QVERIFY(!window->actUndo->isEnabled());
        QVERIFY(!window->actRedo->isEnabled());
        // Pressed in the list as well as in the editor: the shortcut is the window's.
        QTest::keyClick(window->lstTabs, Qt::Key_Z, Qt::ControlModifier);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray());
        QCOMPARE(edit->document()->toPlainText(), QString());
        // Typing "Second" is one undo step: the first Ctrl+Z empties the panel, the second has
        // nothing left, and one redo brings it back.
        QTest::keyClicks(edit, QStringLiteral("Second"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(htmlOf(window), QByteArray("<p>Second</p>"));

        window->lstTabs->setFocus();
        // Back on tab 0 its earlier typing can no longer be undone: Ctrl+Z leaves "First" in
        // place.
        QTest::keyClick(window->lstTabs, Qt::Key_Up);
        QCOMPARE(window->currentTab(), 0);
        QVERIFY(!window->actUndo->isEnabled());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray("<p>First</p>"));
        // Tab 1 kept its redone text through the switch.
        window->selectTab(1);
        QCOMPARE(htmlOf(window), QByteArray("<p>Second</p>"));

        // In the HTML view the rich editor's Undo and Redo are off, and
        // Ctrl+Z is the HTML editor's own.
        window->chbHtmlView->setFocus();
        // The HTML view shows tab 1's HTML; text appended at its end follows the paragraph with
        // nothing between them.
        QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
        QVERIFY(!window->actUndo->isEnabled());
        QVERIFY(!window->actRedo->isEnabled());
        window->edtHtml->setFocus();
        QTest::keyClick(window->edtHtml, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window->edtHtml, QStringLiteral("<p>Third</p>"));
        QCOMPARE(htmlOf(window), QByteArray("<p>Second</p><p>Third</p>"));
        // Ctrl+Z in the plain-text editor undoes the typed paragraph only.
        QTest::keyClick(window->edtHtml, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(htmlOf(window), QByteArray("<p>Second</p>"));
    }

    // The main window's page commands, pressed in the content window's
    // editor, take the content as typed there, before anything else has
    // taken the editor's text into its panel.
    void pageCommandsTakeTheContentAsTyped_data()
    {
        QTest::addColumn<QString>("command");
        // Typed in the HTML view rather than the rich editor.
        QTest::addColumn<bool>("asHtml");
        // The first column is matched in the test; F12, Save HTML and Copy Page each take their
        // own branch.
        QTest::newRow("Show in Browser (F12)") << "F12" << false;
        QTest::newRow("Show in Browser (F12), in the HTML view") << "F12" << true;
        QTest::newRow("Save HTML... (Ctrl+Shift+S)") << "Save HTML" << false;
        QTest::newRow("Copy Page (Ctrl+Shift+C)") << "Copy Page" << false;
        QTest::newRow("Copy Page (Ctrl+Shift+C), in the HTML view") << "Copy Page" << true;
    }

    void pageCommandsTakeTheContentAsTyped()
    {
        QFETCH(QString, command);
        QFETCH(bool, asHtml);
        ContentWindow *window = windowOver(QStringLiteral("Home\nNews\n"));
        QVERIFY(window);
        // Tab 1 is written in, so the page shows it selected with its content, while tab 0 keeps
        // the placeholder.
        window->selectTab(1);
        QWidget *edit = window->edtRich;
        // In the HTML view the HTML itself is typed; in the rich editor the same content comes
        // from keys, the bold through Ctrl+B.
        if (asHtml) {
            window->chbHtmlView->setFocus();
            QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
            edit = window->edtHtml;
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("<p>As <strong>typed</strong></p>"));
        } else {
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("As "));
            QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("typed"));
        }

        // Collects the page as the command produced it, to compare with the page text below.
        QByteArray shown;
        ModalWatch watch;
        if (command == QLatin1String("F12")) {
            // standIn records what F12 launches; its first argument is an encoded URL whose local
            // file is then read.
            XdgOpenStandIn standIn;
            QTest::keyClick(edit, Qt::Key_F12);
            // The launch completes asynchronously, so this waits for it.
            QTRY_VERIFY(standIn.done());
            shown = readFile(QUrl::fromEncoded(standIn.arguments().value(0)).toLocalFile());
            QVERIFY(shown.startsWith("<meta charset=\"utf-8\">\r\n"));
            // The shown file starts with a charset line the page text lacks; it is stripped before
            // comparing.
            shown.remove(0, qstrlen("<meta charset=\"utf-8\">\r\n"));
        } else if (command == QLatin1String("Save HTML")) {
            const QString path = m_dir->filePath("typed.html");
            watch.expect(chooseFile(path));
            // No file yet, so Save HTML asks for a name.
            QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            expectNoStrayBoxes(watch);
            shown = readFile(path);
            // With the page open now, it asks for the name again.
            const QString other = m_dir->filePath("other.html");
            watch.expect(chooseFile(other));
            QVERIFY(testing::activate(window));
            // A second Save HTML still asks, though the page now has a file, and writes the same
            // bytes.
            QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            expectNoStrayBoxes(watch);
            QCOMPARE(readFile(other), shown);
        } else {
            // Copy Page puts the same page text on the clipboard as both HTML and plain text.
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            QCOMPARE(data->html().toUtf8(), data->text().toUtf8());
            shown = data->text().toUtf8();
        }
        expectNoStrayBoxes(watch);
        // The page text marks tab 1 selected and holds the typed content with each '<' escaped as
        // \x3C; tab 0 still has its placeholder sentence.
        QVERIFY(shown.contains("    aTabs1.className  = 'selected';\r\n"
                               "    tabsContents = '\\x3Cp>As \\x3Cstrong>typed\\x3C/strong>\\x3C/p>';\r\n"));
        QVERIFY(shown.contains("    tabsContents = 'Enter your text to this Tab (0)';\r\n"));
        // What the command produced equals the page text the main window builds now.
        QCOMPARE(shown, QByteArray::fromStdString(m_main->pageText()));
        // The panel stays in the view it was typed in.
        QCOMPARE(window->stkEditor->currentWidget(), edit);
    }

    // Ctrl+C in the editor is the editor's own copy: the selection, in the
    // content's own format besides text, never the page.
    void editorsCopyIsTheSelection()
    {
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        ContentEdit *edit = window->edtRich;
        QTest::keyClicks(edit, QStringLiteral("Keep these words"));
        // Ctrl+Shift+Left selects the last word, "words".
        QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral("words"));
        // The selection goes to the clipboard as text and in the editor's own format; the panel is
        // unchanged.
        QVERIFY(data->hasFormat(QStringLiteral("application/x-velliton-content")));
        QCOMPARE(htmlOf(window), QByteArray("<p>Keep these words</p>"));
    }

    // The Image dialog refuses, with its reason, an address a page must not
    // load as an image (judged as a browser reads it) and an image with no
    // alternative text that is not marked decorative; the dialog stays open
    // for the user to mend it. Decorative writes an empty alt.
    void imageDialogRefusesWhatThePageMustNotHold_data()
    {
        // Columns: what is put in each dialog field, the error text expected (empty when accepted)
        // and the panel's HTML afterwards.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<bool>("decorative");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QByteArray>("html");
        // The error for a refused address.
        const QString address = QStringLiteral("An image's address is an http or https address, or one relative "
                                               "to the page.");
        // The error for a missing alt text.
        const QString alt = QStringLiteral("An image needs its alternative text, or is marked decorative.");
        const QString cat = QStringLiteral("A cat");
        QTest::newRow("javascript:") << "javascript:alert(1)" << cat << false << address << QByteArray();
        QTest::newRow("javascript: in capitals") << "JavaScript:alert(1)" << cat << false << address << QByteArray();
        QTest::newRow("data:") << "data:image/png;base64,iVBORw0KGgo=" << cat << false << address << QByteArray();
        QTest::newRow("file:") << "file:///etc/passwd" << cat << false << address << QByteArray();
        // Each of these rows hides javascript: behind characters placed before or inside the
        // scheme; all get the address error.
        QTest::newRow("blanks and controls before the scheme")
            << QStringLiteral(" \x01\x1f\tjavascript:alert(1)") << cat << false << address << QByteArray();
        QTest::newRow("a tab inside the scheme") << "java\tscript:alert(1)" << cat << false << address << QByteArray();
        QTest::newRow("a line break inside the scheme") << "java\nscript:alert(1)" << cat << false << address
                                                        << QByteArray();
        // Empty or blank addresses get the same address error.
        QTest::newRow("empty") << "" << cat << false << address << QByteArray();
        QTest::newRow("blanks only") << " \t " << cat << false << address << QByteArray();
        QTest::newRow("no alt text") << "img/cat.png" << "" << false << alt << QByteArray();
        // Alt text made of spaces counts as none.
        QTest::newRow("blank alt text") << "img/cat.png" << "  " << false << alt << QByteArray();
        QTest::newRow("decorative") << "img/cat.png" << "" << true << "" << QByteArray("<p><img src=\"img/cat.png\" alt=\"\"></p>");
        // Decorative writes alt="" even when alt text was typed before the box was checked.
        QTest::newRow("decorative, alt text typed before") << "img/cat.png" << cat << true << ""
                                                           << QByteArray("<p><img src=\"img/cat.png\" alt=\"\"></p>");
        // Blanks around an allowed address are trimmed, as the src shows.
        QTest::newRow("blanks around an https address")
            << "  https://example.com/cat.png " << cat << false << ""
            << QByteArray("<p><img src=\"https://example.com/cat.png\" alt=\"A cat\"></p>");
    }

    void imageDialogRefusesWhatThePageMustNotHold()
    {
        QFETCH(QString, address);
        QFETCH(QString, alt);
        QFETCH(bool, decorative);
        QFETCH(QString, refusal);
        QFETCH(QByteArray, html);
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);

        ModalWatch watch;
        // QPointer becomes null if the dialog is deleted, so the timer below never touches a
        // destroyed dialog.
        QPointer<QDialog> dialog;
        watch.expect([&](QWidget *widget) {
            dialog = qobject_cast<QDialog *>(widget);
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>(QStringLiteral("edtImageAddress"))->setText(address);
            dialog->findChild<QLineEdit *>(QStringLiteral("edtImageAlt"))->setText(alt);
            dialog->findChild<QCheckBox *>(QStringLiteral("chbDecorative"))->setChecked(decorative);
            // OK is clicked from a zero timer, after the handler returns and the dialog's own
            // event loop runs.
            QTimer::singleShot(0, dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                               &QAbstractButton::click);
        });
        // Once the refusal is answered: whether the dialog is still there.
        bool stayedOpen = false;
        // Polls with a zero interval until a refusal box has been recorded and the dialog is again
        // the active modal widget, that is, the box has closed with the dialog still up; it then
        // notes whether the dialog is visible and rejects it so trigger returns.
        QTimer afterRefusal;
        afterRefusal.setInterval(0);
        QObject::connect(&afterRefusal, &QTimer::timeout, [&] {
            if (watch.boxes().isEmpty() || !dialog || QApplication::activeModalWidget() != dialog)
                return;
            afterRefusal.stop();
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        // Started only for rows that expect a refusal; an accepted dialog closes by itself.
        if (!refusal.isEmpty()) {
            watch.expectMessageBox();
            afterRefusal.start();
        }
        window->actImage->trigger();
        expectNoStrayBoxes(watch);
        if (!refusal.isEmpty()) {
            // The only box is the error with the row's text.
            QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{ModalWatch::errorBox(refusal)});
            QVERIFY(stayedOpen);
        }
        // A refused dialog, rejected above, inserts nothing, so html is empty for those rows.
        QCOMPARE(htmlOf(window), html);
    }

    // The link dialog refuses an address whose scheme runs script or
    // carries a document of its own, with its reason; the text stays as it
    // was, and the dialog asks again with what was typed. An allowed one
    // links the selection.
    void linkDialogRefusesUnsafeAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("html");
        // The panel when the address is refused: the selected word stays unlinked.
        const QByteArray unlinked = "<p>see here</p>";
        QTest::newRow("javascript:") << "javascript:alert(1)" << unlinked;
        // A leading blank and a tab inside the scheme do not get the address past the check.
        QTest::newRow("blanks and a tab inside the scheme") << " java\tscript:alert(1)" << unlinked;
        QTest::newRow("vbscript:") << "VBScript:msgbox(1)" << unlinked;
        QTest::newRow("data:") << "data:text/html,<script>alert(1)</script>" << unlinked;
        QTest::newRow("file:") << "file:///etc/passwd" << unlinked;
        QTest::newRow("mailto:") << "mailto:news@example.com"
                                 << QByteArray("<p>see <a href=\"mailto:news@example.com\">here</a></p>");
    }

    void linkDialogRefusesUnsafeAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, html);
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        ContentEdit *edit = window->edtRich;
        QTest::keyClicks(edit, QStringLiteral("see here"));
        // Ctrl+Shift+Left selects "here", the word the link goes on.
        QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);

        ModalWatch watch;
        watch.expect(linkAddress(address));
        // A row expects a refusal exactly when its HTML has no link.
        const bool refused = !html.contains("<a ");
        QString askedAgainWith;
        if (refused) {
            watch.expectMessageBox();
            // Asked again with what was typed, so that it can be mended; cancelled here.
            watch.expect([&askedAgainWith](QWidget *widget) {
                auto *dialog = qobject_cast<QInputDialog *>(widget);
                QVERIFY(dialog);
                askedAgainWith = dialog->textValue();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            });
        }
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
        // Handlers run from the event loop, so this waits until all of them have run.
        QTRY_VERIFY(watch.allHandled());
        expectNoStrayBoxes(watch);
        // The address in the error is trimmed: " java\tscript:alert(1)" appears as
        // java\tscript:alert(1), the inner tab kept, since trimmed strips only the ends.
        if (refused)
            QCOMPARE(watch.boxes(),
                     QList<ModalWatch::Box>{ModalWatch::errorBox(
                         "\"" + address.trimmed() +
                         "\" cannot be a link's address: a link takes http, https, mailto and tel addresses, "
                         "relative addresses and # targets.")});
        // The dialog is offered again with the same trimmed address.
        if (refused)
            QCOMPARE(askedAgainWith, address.trimmed());
        QCOMPARE(htmlOf(window), html);
    }

    // Written and then deleted to the last character, a panel is the
    // placeholder again: the page saved is the one saved with no content
    // there, and the editor, empty, shows the sentence as its placeholder.
    void anEmptiedPanelIsThePlaceholderAgain_data()
    {
        // Columns: classic or accessible markup, whether a page file is opened first, and the kind
        // of content written.
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<bool>("opened");
        // What the panel was written as: a paragraph, a heading, a list, or HTML.
        QTest::addColumn<QString>("kind");
        QTest::newRow("classic") << false << false << "paragraph";
        QTest::newRow("accessible") << true << false << "paragraph";
        QTest::newRow("the opened page's own content") << false << true << "paragraph";
        QTest::newRow("a heading") << false << false << "heading";
        QTest::newRow("a list") << true << false << "list";
        QTest::newRow("a quote") << false << false << "quote";
        QTest::newRow("in the HTML view") << false << false << "html";
    }

    void anEmptiedPanelIsThePlaceholderAgain()
    {
        QFETCH(bool, accessible);
        QFETCH(bool, opened);
        QFETCH(QString, kind);
        const QString path = m_dir->filePath("emptied.html");
        // The page with both titles and no content; every row must end with exactly these bytes.
        const QByteArray without = QByteArray::fromStdString(
            BuildPageInMarkup(accessible ? PageMarkup::Accessible : PageMarkup::Classic, StartNonSelectedStyle(),
                              StartSelectedStyle(), {"Home", "News"}));
        if (opened) {
            // An opened page whose tab 1 already holds content, so emptying removes content the
            // page had, not only typed text.
            writeFile(path, QByteArray::fromStdString(BuildPageInMarkup(
                                PageMarkup::Classic, StartNonSelectedStyle(), StartSelectedStyle(), {"Home", "News"},
                                {}, {std::nullopt, PanelContent("<p>Old news</p>")})));
            QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        } else {
            // Titles with no trailing newline; the markup is chosen through its action, and the
            // page text must equal without before anything is written.
            m_main->Memo1->setPlainText(QStringLiteral("Home\nNews"));
            m_main->actAccessibleMarkup->setChecked(accessible);
            QCOMPARE(QByteArray::fromStdString(m_main->pageText()), without);
        }
        // without carries the placeholder sentence for tab 1.
        QVERIFY(without.contains("Enter your text to this Tab (1)"));
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        QVERIFY(testing::activate(window));
        window->selectTab(1);
        ContentEdit *edit = window->edtRich;
        edit->setFocus();
        // Ctrl+End puts the cursor after any content; for three kinds a format key comes first, so
        // the text is written as a heading, a list or a quote.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        if (kind == QLatin1String("heading"))
            QTest::keyClick(edit, Qt::Key_2, Qt::ControlModifier);
        else if (kind == QLatin1String("list"))
            QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        else if (kind == QLatin1String("quote"))
            QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral(" Gone"));
        // Where the emptying and Ctrl+S keys go: the rich editor, or the HTML view for the html
        // kind.
        QWidget *typed = edit;
        if (kind == QLatin1String("html")) {
            window->chbHtmlView->setFocus();
            QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
            typed = window->edtHtml;
            typed->setFocus();
        }
        // Written in, tab 1 no longer has the placeholder sentence in the page text.
        QVERIFY(!QByteArray::fromStdString(m_main->pageText()).contains("Enter your text to this Tab (1)"));

        // Ctrl+A and Backspace empty the panel whatever block format it held; the page text then
        // equals without byte for byte.
        QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typed, Qt::Key_Backspace);
        QCOMPARE(htmlOf(window), QByteArray());
        QCOMPARE(QByteArray::fromStdString(m_main->pageText()), without);
        ModalWatch watch;
        // A fresh window asks for a file; an opened page is written in place.
        if (!opened)
            watch.expect(chooseFile(path));
        QTest::keyClick(typed, Qt::Key_S, Qt::ControlModifier);
        expectNoStrayBoxes(watch);
        // The file holds exactly the page with no content.
        QCOMPARE(readFile(path), without);
        QVERIFY(!window->holdsUnsavedContent());

        // Shown again, the panel is empty, with the sentence as the editor's placeholder.
        QVERIFY(testing::activate(window));
        window->lstTabs->setFocus();
        // Up then Down selects tab 0 and then tab 1 again, so the panel is shown afresh.
        QTest::keyClick(window->lstTabs, Qt::Key_Up);
        QTest::keyClick(window->lstTabs, Qt::Key_Down);
        QCOMPARE(window->currentTab(), 1);
        // For the html kind the HTML view is still on and empty; it is switched off to check the
        // rich editor.
        if (kind == QLatin1String("html")) {
            QCOMPARE(window->edtHtml->toPlainText(), QString());
            window->chbHtmlView->setFocus();
            QTest::keyClick(window->chbHtmlView, Qt::Key_Space);
        }
        QCOMPARE(window->stkEditor->currentWidget(), window->edtRich);
        QVERIFY(edit->document()->isEmpty());
        QCOMPARE(edit->placeholderText(), QStringLiteral("Enter your text to this Tab (1)"));
        QCOMPARE(htmlOf(window), QByteArray());
    }

    // The main window's closing takes the content window with it, whichever
    // way it is closed; a close the user cancels leaves both open, the
    // content as it was.
    void mainWindowsCloseTakesTheContentWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        // Discard closes; Cancel, through the Close button or a close() call, keeps both windows;
        // -1 saves first so there is nothing to ask.
        QTest::newRow("Close, Discard") << "Close" << int(QMessageBox::Discard);
        QTest::newRow("Close, Cancel") << "Close" << int(QMessageBox::Cancel);
        QTest::newRow("close button, Cancel") << "close button" << int(QMessageBox::Cancel);
        QTest::newRow("nothing to ask about") << "Close" << -1;
    }

    void mainWindowsCloseTakesTheContentWindow()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        ContentWindow *window = windowOver(QStringLiteral("Home\n"));
        QVERIFY(window);
        QTest::keyClicks(window->edtRich, QStringLiteral("Kept"));
        ModalWatch watch;
        // A negative answer saves first, so closing needs no question.
        if (answer < 0) {
            watch.expect(chooseFile(m_dir->filePath("kept.html")));
            QTest::keyClick(window->edtRich, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!m_main->hasWorkNowhereElse());
        } else {
            watch.expectMessageBox(QMessageBox::StandardButton(answer));
        }
        if (how == QLatin1String("Close"))
            QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        else
            m_main->close();
        expectNoStrayBoxes(watch);
        // The windows close unless the answer was Cancel; -1 counts as closing.
        const bool closes = answer != QMessageBox::Cancel;
        QCOMPARE(m_main->isVisible(), !closes);
        QCOMPARE(window->isVisible(), !closes);
        // The content stays in the window in every row, closed or not.
        QCOMPARE(htmlOf(window), QByteArray("<p>Kept</p>"));
    }

private:
    // The content window over these titles, shown and active, its rich
    // editor with the focus; null when the window could not be activated.
    ContentWindow *windowOver(const QString &titles)
    {
        // Setting the titles box makes the tabs; showContentWindow creates the window or shows the
        // one already made.
        m_main->Memo1->setPlainText(titles);
        m_main->showContentWindow();
        ContentWindow *window = m_main->contentWindow();
        // Without activation the keys would go elsewhere, so null tells the caller to stop.
        if (!testing::activate(window))
            return nullptr;
        window->edtRich->setFocus();
        return window;
    }

    // Made afresh in init for each test; chosen files are written here.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The main window under test, made in init and destroyed in cleanup.
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

// Generates main: it calls TestContentWindow::initMain, creates the application and runs each test
// slot with init and cleanup around it.
QTEST_MAIN(velliton::TestContentWindow)
#include "TestContentWindow.moc"
