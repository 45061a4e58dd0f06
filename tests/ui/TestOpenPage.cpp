#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "document/OpenedPage.h"
#include "page/AccessiblePage.h"
#include "page/PageText.h"
#include "platform/ApplicationTitle.h"
#include "platform/ColorBox.h"
#include "platform/MainWindow.h"
#include "platform/QtColor.h"
#include "tests/support/FaultShim.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::kFontsWithTheWindowsFont;
using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;
using velliton::testing::readFile;
using velliton::testing::writeFile;

namespace velliton {
namespace {

// Accepts the save dialog as it comes, after noting the file it offers, and
// confirms replacing that file. The saves of an opened page below go through
// "Save HTML...", which always asks, offering the opened file.
void expectSaveOverOffered(ModalWatch &watch, QString &offered)
{
    watch.expect([&offered](QWidget *widget) {
        auto *chooser = qobject_cast<QFileDialog *>(widget);
        QVERIFY(chooser);
        offered = chooser->selectedFiles().value(0);
        ModalWatch::acceptLater(chooser);
    });
    watch.expectMessageBox(QMessageBox::Yes);
}

// Everything a page can set that the window shows: a list colour, custom
// colours, a family this machine lacks, a size that is no number, the style
// flags, titles with markup and non-ASCII bytes, and a panel the author filled.
const TabStyle kNonSelected{0x800000, "Tahoma", "012", 0x123456, false, true, false};
const TabStyle kSelected{0x0A0B0C, "No Such Family", "$C", 0xFFFFFF, true, false, true};
const std::vector<std::string> kTitles{"Home", "<b>News</b>", "Gr\xC3\xBC\xC3\x9F" "e"};

// Sends a drag and drop of data onto target, as the desktop delivers it.
bool drop(QWidget *target, const QMimeData &data)
{
    const QPointF at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// Puts the box's cursor at the start of line (from 0) with key presses.
void goToLine(QPlainTextEdit *box, int line)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < line; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Home);
}

QStringList boxLines(const QPlainTextEdit *box)
{
    QStringList lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QMimeData *filesData(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

}  // namespace

class TestOpenPage : public QObject {
    Q_OBJECT

public:
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase() { SetApplicationTitle("Velliton"); }

    void init()
    {
        QFile::remove(testing::settingsFile());
        m_dir = std::make_unique<QTemporaryDir>();
        m_main = testing::shownMainWindow();
        QVERIFY(testing::activate(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_dir.reset();
    }

    void ctrlOOpensAPageThatSavesBackByteForByte()
    {
        const PanelContents contents{std::nullopt, "<p>Our <i>news</i></p>", std::nullopt};
        const QByteArray page = QByteArray::fromStdString(
            BuildPageInMarkup(PageMarkup::Accessible, kNonSelected, kSelected, kTitles, {}, contents));
        const QString path = file("tabs.html");
        writeFile(path, page);

        ModalWatch watch;
        watch.expect(chooseFile(path));
        QTest::keyClick(m_main->Memo1, Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));

        QCOMPARE(testing::shownCaption(m_main.get()), QStringLiteral("tabs.html - Velliton"));
        QVERIFY(m_main->actAccessibleMarkup->isChecked());
        QVERIFY(m_main->actCopySecurityPolicy->isEnabled());
        const TTabEditor *n = m_main->TabEditor_NonSelected;
        const TTabEditor *s = m_main->TabEditor_Selected;
        QCOMPARE(n->clbxBackgroundColor->currentText(), QStringLiteral("Navy"));
        QCOMPARE(n->clbxFontColor->currentIndex(), ColorBox::kCustomIndex);
        QCOMPARE(n->clbxFontColor->Selected(), 0x123456);
        QCOMPARE(s->clbxBackgroundColor->currentIndex(), ColorBox::kCustomIndex);
        // White is a list colour and selects its entry, not a system colour of that value.
        QCOMPARE(s->clbxFontColor->currentText(), QStringLiteral("White"));
        QCOMPARE(n->cbxFont->currentText(), QStringLiteral("Tahoma"));
        QCOMPARE(n->cbxFont->count(), 5);
        QCOMPARE(s->cbxFont->currentText(), QStringLiteral("No Such Family"));
        QCOMPARE(s->cbxFont->itemText(s->cbxFont->currentIndex() - 1), QStringLiteral("MS Sans Serif"));
        QCOMPARE(n->cbxFontSize->currentText(), QStringLiteral("012"));
        QCOMPARE(s->cbxFontSize->currentText(), QStringLiteral("$C"));
        QVERIFY(s->chbBold->isChecked() && !s->chbItalic->isChecked() && s->chbUnderline->isChecked());
        QVERIFY(m_main->lblSelected->font().bold() && m_main->lblSelected->font().underline());
        QCOMPARE(TitlesText(*m_main->Memo1), std::string("Home\n<b>News</b>\nGr\xC3\xBC\xC3\x9F" "e\n"));
        QCOMPARE(QByteArray::fromStdString(m_main->pageText()), page);

        // The page's markup is this window's; the stored choice stays. The
        // file is written whole once the page is among the recent ones.
        QTRY_VERIFY(readFile(testing::settingsFile()).contains("[RecentFiles]"));
        QVERIFY(!readFile(testing::settingsFile()).contains("accessibleMarkup"));

        QString offered;
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(offered, path);
        QCOMPARE(readFile(path), page);
    }

    // Titles the box cannot show as they are (a byte that is no UTF-8, a
    // line break an editor put in) are written back as they were until the
    // titles are edited.
    // So are a family and a size text that are no UTF-8, until changed.
    void titlesTheBoxCannotShowAreKeptUntilEdited()
    {
        const QString path = file("latin1.html");
        TabStyle latin1 = kSelected;
        latin1.FontName = "Caf\xE9 Sans";
        latin1.FontSizeText = "1\xB2";
        const QByteArray page =
            QByteArray::fromStdString(BuildPageText(kNonSelected, latin1, {"Caf\xE9", "Two\r\nlines"}));
        writeFile(path, page);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(QByteArray::fromStdString(m_main->pageText()), page);

        m_main->Memo1->setPlainText(QStringLiteral("Tea\n"));
        m_main->TabEditor_Selected->cbxFontSize->setEditText(QStringLiteral("14"));
        const QByteArray edited = QByteArray::fromStdString(m_main->pageText());
        QVERIFY(edited.contains(">Tea</A>"));
        QVERIFY(edited.contains("font-size        : 14px;"));
        QVERIFY(edited.contains("Caf\xE9 Sans"));
    }

    // An HTML formatter's titles ("<A ...>\r\n  Home\r\n</A>"): each shows
    // on one line with its breaks drawn as marks, and keeps its bytes while
    // another title is edited and saved. Edited itself, its line is read by
    // the box's rules, each mark a CR LF.
    void titlesHoldingLineBreaksKeepTheirBytesWhileOthersAreEdited_data()
    {
        QTest::addColumn<PageMarkup>("markup");
        QTest::addColumn<QString>("content");
        QTest::addRow("classic") << PageMarkup::Classic << QStringLiteral("'Welcome'");
        QTest::addRow("accessible") << PageMarkup::Accessible << QStringLiteral("<p>Welcome</p>");
    }

    void titlesHoldingLineBreaksKeepTheirBytesWhileOthersAreEdited()
    {
        QFETCH(PageMarkup, markup);
        QFETCH(QString, content);
        const std::string home = "\r\n  Home\r\n";
        const PanelContents contents{content.toStdString(), std::nullopt};
        const QString path = file("formatted.html");
        writeFile(path, QByteArray::fromStdString(
                            BuildPageInMarkup(markup, kNonSelected, kSelected, {home, "News"}, {}, contents)));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QPlainTextEdit *box = m_main->Memo1;
        QCOMPARE(boxLines(box), (QStringList{u"\u2424  Home\u2424"_qs, "News", ""}));

        // Each mark, and nothing else, is drawn in the grey text colour.
        const QList<QTextLayout::FormatRange> formats = box->document()->firstBlock().layout()->formats();
        QCOMPARE(formats.size(), 2);
        for (const auto &[range, at] : {std::pair{formats.at(0), 0}, std::pair{formats.at(1), 7}}) {
            QCOMPARE(range.start, at);
            QCOMPARE(range.length, 1);
            QCOMPARE(range.format.foreground().color(), ToQColor(SystemColor(17)));
        }
        QVERIFY(ToQColor(SystemColor(17)) != box->palette().color(QPalette::Text));

        goToLine(box, 1);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "room");
        const std::vector<std::string> saved{home, "Newsroom"};
        QCOMPARE(m_main->titles(), saved);
        ModalWatch watch;
        QString offered;
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), QByteArray::fromStdString(
                                     BuildPageInMarkup(markup, kNonSelected, kSelected, saved, {}, contents)));

        goToLine(box, 0);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "!");
        QCOMPARE(m_main->titles(), (std::vector<std::string>{"\r\n  Home!", "Newsroom"}));
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(m_main->titles(), (std::vector<std::string>{"\r\n  Home!", "", "Newsroom"}));
    }

    // Every title the box cannot show as it is keeps its bytes on its line
    // while other lines are edited or inserted above it, and when it is
    // removed and the removal undone: each kind of break, a NUL, a byte that
    // is no UTF-8.
    void titlesTheBoxCannotShowAreKeptOnTheirLine_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("shown");
        QTest::addRow("LF") << QByteArray("One\nTwo") << u"One\u2424Two"_qs;
        QTest::addRow("lone CR") << QByteArray("One\rTwo") << u"One\u2424Two"_qs;
        QTest::addRow("CR LF, twice") << QByteArray("One\r\n\r\nTwo") << u"One\u2424\u2424Two"_qs;
        QTest::addRow("U+2028, U+2029") << QByteArray("One\xE2\x80\xA8Two\xE2\x80\xA9") << u"One\u2424Two\u2424"_qs;
        QTest::addRow("NUL") << QByteArray("A\0B", 3) << QStringLiteral("AB");
        QTest::addRow("no UTF-8") << QByteArray("Caf\xE9") << u"Caf\uFFFD"_qs;
        QTest::addRow("frame character") << QByteArray("A\xEF\xB7\x90" "B") << u"A\uFFFDB"_qs;
    }

    void titlesTheBoxCannotShowAreKeptOnTheirLine()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, shown);
        // The page's own rules write every break as CR LF: the title is put in afterwards.
        QByteArray page = QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Odd", "Plain"}));
        page.replace(">Odd</A>", ">" + title + "</A>");
        const QString path = file("odd.html");
        writeFile(path, page);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(boxLines(m_main->Memo1), (QStringList{shown, "Plain", ""}));
        QCOMPARE(m_main->titles(), (std::vector<std::string>{title.toStdString(), "Plain"}));

        QPlainTextEdit *box = m_main->Memo1;
        goToLine(box, 1);
        QTest::keyClick(box, Qt::Key_Delete);
        const std::vector<std::string> kept{"Intro", title.toStdString(), "lain"};
        QCOMPARE(m_main->titles(), std::vector<std::string>(kept.begin() + 1, kept.end()));
        // Enter at the start of a line moves its text to a new block.
        goToLine(box, 0);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClicks(box, "Intro");
        QCOMPARE(m_main->titles(), kept);
        goToLine(box, 1);
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(m_main->titles(), (std::vector<std::string>{"Intro", "lain"}));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_main->titles(), kept);
    }

    // Two titles the box shows alike keep each its own bytes when the first
    // line is removed.
    void linesShownAlikeKeepTheirOwnBytes()
    {
        const QString path = file("alike.html");
        writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Caf\xE9", "Caf\xE8"})));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(boxLines(m_main->Memo1), (QStringList{u"Caf\uFFFD"_qs, u"Caf\uFFFD"_qs, ""}));
        goToLine(m_main->Memo1, 0);
        QTest::keyClick(m_main->Memo1, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(m_main->Memo1, Qt::Key_Delete);
        QCOMPARE(m_main->titles(), std::vector<std::string>{"Caf\xE8"});
    }

    // A page file dropped anywhere opens, the titles box too; dropped text
    // stays text, and other files are not taken.
    void droppingAPageFileOpensIt()
    {
        const QString path = file("dropped.htm");
        writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Dropped"})));
        const std::unique_ptr<QMimeData> other(filesData({file("notes.txt")}));
        QVERIFY(!drop(m_main.get(), *other));

        const std::unique_ptr<QMimeData> text(new QMimeData);
        text->setText(QStringLiteral("Typed"));
        m_main->Memo1->setFocus();
        QVERIFY(drop(m_main->Memo1->viewport(), *text));
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Typed"));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));

        ModalWatch watch;
        for (QWidget *target : {static_cast<QWidget *>(m_main.get()), m_main->Memo1->viewport()}) {
            // Emptied, the titles of the page opened first are a change not saved.
            m_main->Memo1->clear();
            if (target == m_main->Memo1->viewport())
                watch.expectMessageBox(QMessageBox::Yes);
            m_main->setWindowTitle(QStringLiteral("Velliton"));
            const std::unique_ptr<QMimeData> files(filesData({file("notes.txt"), path}));
            QVERIFY(drop(target, *files));
            QTRY_COMPARE(testing::shownCaption(m_main.get()), QStringLiteral("dropped.htm - Velliton"));
            QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Dropped\n"));
            QCOMPARE(m_main->TabEditor_Selected->cbxFontSize->currentText(), QStringLiteral("$C"));
        }
        QCOMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first().icon, QMessageBox::Question);

        // The save dialog offers the file under its own type.
        QString offered;
        QString filter;
        watch.expect([&](QWidget *widget) {
            auto *chooser = qobject_cast<QFileDialog *>(widget);
            QVERIFY(chooser);
            offered = chooser->selectedFiles().value(0);
            filter = chooser->selectedNameFilter();
            ModalWatch::rejectLater(chooser);
        });
        activate();
        m_main->actSave->trigger();
        QCOMPARE(offered, path);
        QCOMPARE(filter, QStringLiteral("HTML (*.htm)"));
    }

    // Opening a page puts it in place of the window's own settings: changes
    // made since the window started, or since a page was opened or saved,
    // are asked about first.
    void openingOverChangesNotSavedAsksFirst()
    {
        const QString path = file("tabs.html");
        writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Theirs"})));
        const QString question = "Opening \"" + path +
                                 "\" drops the changes made in this window that are not saved.\nOpen it all the same?";
        m_main->Memo1->setPlainText(QStringLiteral("Mine"));

        ModalWatch watch;
        watch.expect(chooseFile(path));
        watch.expectMessageBox(QMessageBox::No);
        QTest::keyClick(m_main->Memo1, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{(ModalWatch::Box{"Velliton", question, QMessageBox::Question, 2})});
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Mine"));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));

        watch.expectMessageBox(QMessageBox::Yes);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Theirs\n"));

        // Nothing changed since it was opened, or since the change was saved: no question.
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->TabEditor_Selected->chbItalic->click();
        QString offered;
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QVERIFY(m_main->TabEditor_Selected->chbItalic->isChecked());
        QCOMPARE(watch.boxes().size(), 3);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QVERIFY(watch.allHandled());
    }

    // A page pasted into a site page: a change saves the whole document with
    // only the page's bytes replaced, and content stays with its title.
    void aPageInsideADocumentSavesBackIntoIt()
    {
        const QByteArray before = "<html><body>\n<h1>Site</h1>\n";
        const QByteArray after = "\n<p>Footer</p>\n</body></html>\n";
        const PanelContents contents{"'Welcome'", "'Latest'"};
        const QString path = file("site.html");
        writeFile(path, before + QByteArray::fromStdString(
                                     BuildPageText(kNonSelected, kSelected, {"Home", "News"}, contents)).chopped(2) +
                            after);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));

        // A title renamed keeps its content; a new one gets the placeholder.
        m_main->Memo1->setPlainText(QStringLiteral("Start\nNews\nMore"));
        m_main->TabEditor_Selected->clbxBackgroundColor->setSelected(0x0000FF);
        TabStyle selected = kSelected;
        selected.BackgroundColor = 0x0000FF;
        const QByteArray page = QByteArray::fromStdString(
            BuildPageText(kNonSelected, selected, {"Start", "News", "More"}, {"'Welcome'", "'Latest'"}));
        QCOMPARE(QByteArray::fromStdString(m_main->pageText()), page);

        ModalWatch watch;
        QString offered;
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), before + page.chopped(2) + after);
    }

    // Content the author wrote is not dropped without asking, naming its tabs.
    void droppingContentAsksFirst()
    {
        const QString path = file("tabs.html");
        const QByteArray original = QByteArray::fromStdString(
            BuildPageText(kNonSelected, kSelected, {"A", "B", "C"}, {"'a'", "'b'", std::nullopt}));
        writeFile(path, original);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->Memo1->setPlainText(QStringLiteral("A\n"));
        const QString question = QStringLiteral(
            "Saving drops what you wrote in the panels of these tabs: \"B\".\nTheir titles are no longer in the "
            "titles box.\nSave all the same?");

        ModalWatch watch;
        watch.expectMessageBox(QMessageBox::No);
        m_main->actSave->trigger();
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{(ModalWatch::Box{"Velliton", question, QMessageBox::Question, 2})});
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), original);

        QString offered;
        watch.expectMessageBox(QMessageBox::Yes);
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A"}, {"'a'"})));

        // The other markup holds the panels' HTML as well: nothing is asked.
        m_main->Memo1->setPlainText(QStringLiteral("A\nB\n"));
        m_main->actAccessibleMarkup->trigger();
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), QByteArray::fromStdString(BuildPageInMarkup(PageMarkup::Accessible, kNonSelected,
                                                                             kSelected, {"A", "B"}, {}, {"'a'"})));
    }

    // A classic script expression is what the accessible page cannot hold: it
    // is named and asked about before it is dropped.
    void droppingAScriptExpressionAsksFirst()
    {
        const QString path = file("tabs.html");
        const QByteArray original =
            QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A", "B"}, {PanelContent{"greeting", true}}));
        writeFile(path, original);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->actAccessibleMarkup->trigger();
        const QString question = QStringLiteral(
            "Saving drops the script expressions written in the panels of these tabs: \"A\".\nThe accessible markup "
            "holds HTML only.\nSave all the same?");
        ModalWatch watch;
        watch.expectMessageBox(QMessageBox::No);
        activate();
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{(ModalWatch::Box{"Velliton", question, QMessageBox::Question, 2})});
        QCOMPARE(readFile(path), original);
    }

    // A page edited by hand keeps its edits when a colour changes; a new
    // title writes it anew, after asking about the edits that go, and keeps
    // the text after the stylesheet.
    void handEditsAreKeptOrAskedAbout()
    {
        const QString path = file("tabs.html");
        const QByteArray plain = QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A", "B"}));
        const QByteArray original = QByteArray(plain)
                                        .replace("  background-color : #0C0B0A;",
                                                 "  background-color : #0C0B0A;\r\n  border-radius    : 4px;")
                                        .replace("</STYLE>\r\n", "</STYLE>\r\n<!-- tabs -->\r\n");
        writeFile(path, original);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->TabEditor_Selected->clbxBackgroundColor->setSelected(0x0000FF);

        ModalWatch watch;
        QString offered;
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), QByteArray(original).replace("#0C0B0A", "#FF0000"));

        m_main->Memo1->setPlainText(QStringLiteral("A\nB\nC"));
        watch.expectMessageBox(QMessageBox::No);
        activate();
        m_main->actSave->trigger();
        const QString question = QStringLiteral(
            "Saving writes the page anew and drops what was edited by hand: an extra declaration in TD.selected.\n"
            "Save all the same?");
        QCOMPARE(watch.boxes().last(), (ModalWatch::Box{"Velliton", question, QMessageBox::Question, 2}));
        QCOMPARE(readFile(path), QByteArray(original).replace("#0C0B0A", "#FF0000"));

        watch.expectMessageBox(QMessageBox::Yes);
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        TabStyle red = kSelected;
        red.BackgroundColor = 0x0000FF;
        QCOMPARE(readFile(path), QByteArray::fromStdString(BuildPageText(kNonSelected, red, {"A", "B", "C"}))
                                     .replace("</STYLE>\r\n", "</STYLE>\r\n<!-- tabs -->\r\n"));
    }

    // The policy of an opened page hashes its style as it stands in the
    // document, the author's own rule set included.
    void thePolicyOfAnOpenedPageHashesItsStyleAsItStands()
    {
        const QString path = file("tabs.html");
        const QByteArray page =
            QByteArray::fromStdString(BuildPageInMarkup(PageMarkup::Accessible, kNonSelected, kSelected, {"A"}))
                .replace("@media print {", ".tabs-panel p { margin: 0; }\r\n@media print {");
        writeFile(path, page);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->actCopySecurityPolicy->trigger();
        const qsizetype start = page.indexOf("<style>") + 7;
        const QByteArray style = page.mid(start, page.indexOf("</style>") - start).replace("\r\n", "\n");
        const QString policy = QGuiApplication::clipboard()->mimeData()->text();
        QVERIFY2(policy.contains("style-src 'sha256-"
                                 + QCryptographicHash::hash(style, QCryptographicHash::Sha256).toBase64() + "'"),
                 qPrintable(policy));
    }

    // The panels' contents follow the page as it is now: saved, the page
    // holds no more of what it dropped; another page with the same titles
    // brings its own.
    void contentsFollowThePageSavedOrOpened()
    {
        const QString path = file("tabs.html");
        writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A", "B"}, {"'a'", "'b'"})));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->Memo1->setPlainText(QStringLiteral("A\n"));
        const QByteArray saved = QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A"}, {"'a'"}));
        QCOMPARE(QByteArray::fromStdString(m_main->pageText()), saved);

        ModalWatch watch;
        QString offered;
        watch.expectMessageBox(QMessageBox::Yes);
        expectSaveOverOffered(watch, offered);
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), saved);
        QCOMPARE(watch.boxes().size(), 2);

        // Nothing is left to drop: saved again, no question.
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.boxes().size(), 3);
        QCOMPARE(watch.boxes().last(), watch.boxes()[1]);
        QCOMPARE(readFile(path), saved);

        const QString other = file("other.html");
        const QByteArray otherPage = QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A"}, {"'x'"}));
        writeFile(other, otherPage);
        QVERIFY(m_main->openPage(QFile::encodeName(other).toStdString()));
        QCOMPARE(QByteArray::fromStdString(m_main->pageText()), otherPage);
    }

    void aDocumentChangedOnDiskIsNotSavedOver()
    {
        const QString path = file("tabs.html");
        writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"A"})));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        const QByteArray edited = readFile(path) + "<!-- edited elsewhere -->\r\n";
        writeFile(path, edited);

        ModalWatch watch;
        QString offered;
        expectSaveOverOffered(watch, offered);
        watch.expectMessageBox();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.boxes().size(), 2);
        QCOMPARE(watch.boxes().last(), ModalWatch::errorBox("The page could not be saved as \"" + path + "\":\n" +
                                                            kDocumentChanged));
        QCOMPARE(readFile(path), edited);
    }

    // A quote typed into a panel's literal breaks the script: the page is
    // refused, naming the tab, the place and the mend, and the box offers to
    // take the text as written; a save then writes it as a sound literal.
    void aBrokenLiteralOpensWithTheTextAsWritten()
    {
        const QString path = file("tabs.html");
        const QByteArray broken = QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Home", "News"}))
                                      .replace("'Enter your text to this Tab (1)'", "'<p>It's here</p><p>Two</p>'");
        writeFile(path, broken);
        const QString error = "No page could be opened from \"" + path
                              + "\":\ntab 2 (News): the quote at line 60, column 26 ends the text early; write a "
                                "quote inside the text as \\'";
        ModalWatch watch;
        QString text;
        QString action;
        const auto answer = [&](QMessageBox::StandardButton button) {
            watch.expect([&, button](QWidget *widget) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                QAbstractButton *open = box ? box->button(QMessageBox::Open) : nullptr;
                if (!open || !box->button(QMessageBox::Close)) {
                    ModalWatch::rejectLater(widget);
                    return;
                }
                text = box->text();
                action = open->text();
                QTimer::singleShot(0, box->button(button), &QAbstractButton::click);
            });
        };
        answer(QMessageBox::Close);
        QVERIFY(!m_main->openPage(QFile::encodeName(path).toStdString()));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(text, error);
        QCOMPARE(action, QStringLiteral("Open with the Text as Written"));
        QCOMPARE(m_main->Memo1->toPlainText(), QString());

        answer(QMessageBox::Open);
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\nNews\n"));
        QCOMPARE(readFile(path), broken);

        QString offered;
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Home", "News"},
                                                                         {std::nullopt, "<p>It's here</p><p>Two</p>"})));
    }

    // Another program that takes no lock adds to the document while it is
    // saved: its version stays, the box offers to open the file again, and a
    // save from there keeps that program's change.
    void aChangeMadeWhileSavingIsKeptAndOpensAgain()
    {
        const QByteArray before = "<html><body>\n";
        const QByteArray after = "\n</body></html>\n";
        const QByteArray added = "<!-- added elsewhere -->\n";
        const auto document = [&](const std::vector<std::string> &titles) {
            return before + QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, titles)).chopped(2) +
                   after;
        };
        const QString path = file("site.html");
        writeFile(path, document({"Home"}));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews\n"));
        test::ActAfter(test::Call::Fsync, QFile::encodeName(m_dir->path()).toStdString(), [&] {
            QFile other(path);
            QVERIFY(other.open(QIODevice::Append) && other.write(added) == added.size());
        });

        ModalWatch watch;
        QString offered;
        expectSaveOverOffered(watch, offered);
        QString error;
        QString openText;
        int buttons = 0;
        watch.expect([&](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QAbstractButton *open = box ? box->button(QMessageBox::Open) : nullptr;
            if (!open || !box->button(QMessageBox::Close)) {
                ModalWatch::rejectLater(widget);
                return;
            }
            error = box->text();
            openText = open->text();
            buttons = box->buttons().size();
            QTimer::singleShot(0, open, &QAbstractButton::click);
        });
        watch.expectMessageBox(QMessageBox::Yes);
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(error, "The page could not be saved as \"" + path +
                            "\":\nAnother program changed the file while it was being saved; its version was kept "
                            "and this save was not written.");
        QCOMPARE(openText, QStringLiteral("Open Again"));
        QCOMPARE(buttons, 2);
        QCOMPARE(watch.boxes().last().text, "Opening \"" + path +
                                                "\" drops the changes made in this window that are not saved.\nOpen "
                                                "it all the same?");
        QCOMPARE(readFile(path), document({"Home"}) + added);
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\n"));

        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews\n"));
        expectSaveOverOffered(watch, offered);
        activate();
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(readFile(path), document({"Home", "News"}) + added);
    }

    void aDocumentWithTwoPagesOpensTheFirstAndSaysSo()
    {
        const QString path = file("two.html");
        const QByteArray first = QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"First"}));
        writeFile(path, first + QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {"Second"})));
        ModalWatch watch;
        watch.expectMessageBox();
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{ModalWatch::plainBox(
                                    "\"" + path + "\" holds 2 pages of tabs; the first one was opened, and saving "
                                    "changes only that one.")});
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("First\n"));
    }

    void aFileWithoutAPageChangesNothing()
    {
        const QString path = file("plain.html");
        writeFile(path, "<p>No tabs</p>\n");
        const std::string start = m_main->pageText();
        ModalWatch watch;
        watch.expectMessageBox();
        QVERIFY(!m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(watch.boxes().size(), 1);
        QVERIFY(watch.boxes().first().text.startsWith("No page could be opened from \"" + path + "\":\n"));
        QCOMPARE(m_main->pageText(), start);
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));
        QVERIFY(m_main->recentFiles().empty());
    }

    void openRecentKeepsTheLastEight()
    {
        std::vector<std::string> names;
        for (int i = 0; i < 9; ++i) {
            const QString path = file(QStringLiteral("page&%1.html").arg(i));
            writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, {std::to_string(i)})));
            names.insert(names.begin(), QFile::encodeName(path).toStdString());
            QVERIFY(m_main->openPage(names.front()));
        }
        names.resize(8);
        QCOMPARE(m_main->recentFiles(), names);
        QList<QAction *> entries = m_main->mnuOpenRecent->actions();
        QCOMPARE(entries.size(), 10);
        QCOMPARE(entries.at(0)->text(), QString::fromStdString(names[0]).replace("&", "&&"));
        QVERIFY(entries.at(8)->isSeparator());
        QCOMPARE(entries.at(9), m_main->actClearRecent);
        QVERIFY(m_main->actClearRecent->isEnabled());
        // The menu of "Save HTML..." holds it, after "Open HTML...".
        const QList<QAction *> menu = m_main->btnCreate->actions();
        const qsizetype open = menu.indexOf(m_main->actOpen);
        QVERIFY(open >= 0);
        QCOMPARE(menu.value(open + 1), m_main->mnuOpenRecent->menuAction());

        // Kept for the next window.
        m_main.reset();
        m_main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
        SetMainWindow(m_main.get());
        QCOMPARE(m_main->recentFiles(), names);

        // A file gone is taken off the list, and the user is told.
        QVERIFY(QFile::remove(QFile::decodeName(QByteArray::fromStdString(names[2]))));
        ModalWatch watch;
        watch.expectMessageBox();
        m_main->mnuOpenRecent->actions().at(2)->trigger();
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{ModalWatch::plainBox(
                                    "\"" + QString::fromStdString(names[2]) +
                                    "\" is no longer there; it was taken off the recent pages.")});
        names.erase(names.begin() + 2);
        QCOMPARE(m_main->recentFiles(), names);
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));

        // An entry opens its page and goes to the top.
        m_main->mnuOpenRecent->actions().at(3)->trigger();
        QCOMPARE(testing::shownCaption(m_main.get()), QStringLiteral("page&4.html - Velliton"));
        QCOMPARE(m_main->recentFiles().front(), names[3]);

        m_main->actClearRecent->trigger();
        QVERIFY(m_main->recentFiles().empty());
        QVERIFY(!m_main->actClearRecent->isEnabled());
        QCOMPARE(m_main->mnuOpenRecent->actions().size(), 2);
        m_main.reset();
        QVERIFY(!readFile(testing::settingsFile()).contains("RecentFiles"));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    }

    // A name's control characters show as \xHH in the caption and in "Open
    // Recent", so that a line break cannot split either; Qt's "[*]" mark in
    // a name shows as it is. The name itself is kept byte for byte.
    void namesShowTheirControlCharactersEscaped_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::addRow("line break") << QByteArray("two\nlines.html") << QStringLiteral("two\\x0alines.html");
        QTest::addRow("tab, escape, DEL, &")
            << QByteArray("a\tb\x1b\x7f&c.html") << QStringLiteral("a\\x09b\\x1b\\x7f&c.html");
        QTest::addRow("modified mark") << QByteArray("mark[*].html") << QStringLiteral("mark[*].html");
    }

    void namesShowTheirControlCharactersEscaped()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const std::string path = QFile::encodeName(m_dir->path()).toStdString() + '/' + name.toStdString();
        writeFile(QFile::decodeName(QByteArray::fromStdString(path)),
                  QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, kTitles)));
        QVERIFY(m_main->openPage(path));

        QCOMPARE(m_main->windowHandle()->title(), shown + QStringLiteral(" - Velliton"));
        QCOMPARE(m_main->recentFiles(), std::vector<std::string>{path});
        const QString entry = m_dir->path() + '/' + shown;
        QCOMPARE(m_main->mnuOpenRecent->actions().at(0)->text(), QString(entry).replace("&", "&&"));

        // Read back by the next window as it was stored.
        m_main.reset();
        m_main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
        QCOMPARE(m_main->recentFiles(), std::vector<std::string>{path});
        QCOMPARE(m_main->mnuOpenRecent->actions().at(0)->text(), QString(entry).replace("&", "&&"));
    }

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    void activate() { QVERIFY(testing::activate(m_main.get())); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestOpenPage)
#include "TestOpenPage.moc"
