/*
 * Qt Test suite that drives the main window as a user would, with clicks, keys and answers to the
 * dialogs it opens, and checks what it shows and what it writes. Each test gets a fresh shown
 * window from init() and drops it in cleanup(), so no test sees another's state. Modal dialogs are
 * answered by a ModalWatch set up before the action that opens them; its unexpected() list catches
 * any dialog nobody expected. Tests that change process-wide state, such as the application font,
 * the palette, registered fonts or a file size limit, undo it with a scope guard or a scoped
 * object before the next test runs.
 */
#include <QtTest>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>


#include "platform/ApplicationTitle.h"
#include "platform/ColorBox.h"
#include "platform/FontList.h"
#include "platform/MainWindow.h"
#include "platform/QtColor.h"
#include "shell/ClewIO.h"
#include "tests/support/FailOnQtWarnings.h"
#include "tests/support/PickEntry.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/RenamedFont.h"
#include "tests/support/XdgOpenStandIn.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::readFile;
using velliton::testing::writeFile;
using velliton::testing::FileSizeLimit;
using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;
using velliton::testing::pickWithMouse;
using velliton::testing::kFontsWithTheWindowsFont;
using velliton::testing::XdgOpenStandIn;

namespace velliton {
namespace {

// Reads the background role, where the preview labels keep their tab colour.
QColor background(const QLabel *label) { return label->palette().color(QPalette::Window); }
// Reads the text role, where the preview labels keep their font colour.
QColor textColor(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

// Samples the middle pixel of an entry's swatch icon, drawn at 16x12, so the pixel read is (8, 6);
// this checks the colour the box actually paints, not the value it holds.
QColor swatchColor(const ColorBox *box, const QString &entry)
{
    const QImage image = box->itemIcon(box->findText(entry)).pixmap(QSize(16, 12)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// True when at least one pixel of the widget as drawn matches colour exactly; a shaded or blended
// pixel does not count.
bool drawnWith(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage();
    // Walks every pixel, so the cost grows with widget area; the scan stops at the first match.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// Puts text into the titles box as the user would: each '\n' is Enter and
// each U+2028 Shift+Enter, and the text between them is pasted.
void typeTitles(QPlainTextEdit *box, const QString &text)
{
    // Focus first, because the key clicks below go to the focused box.
    box->setFocus();
    QString piece;
    for (const QChar c : text) {
        // Ordinary characters build up into one piece, so each run between breaks goes in with a
        // single paste instead of one key per character.
        if (c != QLatin1Char('\n') && c != QChar::LineSeparator) {
            piece += c;
            continue;
        }
        // Flush the text typed so far before the break key, so the break lands after it; for
        // "A\nB" this pastes "A", presses Enter, and the final paste below adds "B".
        box->insertPlainText(piece);
        piece.clear();
        // U+2028 becomes Shift+Enter and '\n' plain Enter, letting the titles tests check how the
        // box turns each kind of break into lines.
        QTest::keyClick(box, Qt::Key_Return, c == QChar::LineSeparator ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // Text after the last break, or all of it when there is no break, is pasted here; an empty
    // piece pastes nothing.
    box->insertPlainText(piece);
}

// Confirms colour in the colour dialog, or cancels it when colour is invalid.
ModalWatch::Handler answerColorDialog(const QColor &colour)
{
    // The colour is captured by value, because the handler runs later when the dialog appears,
    // after the caller's argument may be gone.
    return [colour](QWidget *widget) {
        auto *dialog = qobject_cast<QColorDialog *>(widget);
        // A handler that is handed anything other than a colour dialog fails the running test
        // here.
        QVERIFY(dialog);
        // An invalid QColor, as from QColor(), is the signal to cancel, so one helper covers both
        // confirming and cancelling.
        if (colour.isValid()) {
            dialog->setCurrentColor(colour);
            ModalWatch::acceptLater(dialog);
        } else {
            ModalWatch::rejectLater(dialog);
        }
    };
}

// The ways a colour box's value changes.
enum class Way { MouseOnWhite, TypingW, EnterOnClosedCustom, MouseOnCustom, AssignedAsAPageIs };

}  // namespace

// Test class; m_main holds the window under test, built by init() before each test and destroyed
// by cleanup() after it.
class TestMainWindow : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this before the QApplication exists, so the window reads and writes its
    // settings only in a private folder, never in the user's own.
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase()
    {
        // From here on a Qt warning fails the test, so a layout or signal problem cannot pass
        // unnoticed.
        testing::FailOnQtWarnings();
        // Set once for the whole run; windowHasItsFixedLook expects exactly this title.
        SetApplicationTitle("Velliton");
    }

    void init()
    {
        // Each test starts from a newly built window that is already on screen.
        m_main = testing::shownMainWindow();
        // The window must be active for key clicks and focus checks to reach it.
        QVERIFY(testing::activate(m_main.get()));
    }

    // Destroying the window after each test keeps focus, dialogs and widget state from leaking
    // into the next test.
    void cleanup() { m_main.reset(); }

    void windowHasItsFixedLook()
    {
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));
        // Equal minimum and maximum sizes fix the window at 496x326, so it cannot be resized.
        QCOMPARE(m_main->minimumSize(), QSize(496, 326));
        QCOMPARE(m_main->maximumSize(), QSize(496, 326));
        const Qt::WindowFlags flags = m_main->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // With the maximize button absent the fixed size cannot be got around by maximizing.
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_main->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(m_main->font().pointSize(), 8);
        // The titles box: "Courier New" at 10 points, or the face the system
        // draws for that name where it is missing.
        QCOMPARE(m_main->Memo1->font().pointSize(), 10);
        // QFontInfo gives the family actually used for drawing, so the test passes both where the
        // requested face is installed and where the system substitutes another.
        QCOMPARE(QFontInfo(m_main->Memo1->font()).family(), QFontInfo(QFont(QStringLiteral("Courier New"), 10)).family());
        // Window and text colours come from the system colour table, looked up by the same indices
        // the window uses.
        QCOMPARE(m_main->palette().color(QPalette::Window), ToQColor(SystemColor(15)));
        QCOMPARE(m_main->palette().color(QPalette::WindowText), ToQColor(SystemColor(8)));
        QCOMPARE(m_main->lVisitWebSite->text(), QStringLiteral("https://velliton.example/"));
        // The link is drawn in pure blue, underlined, with a pointing hand, so it reads as a link.
        QCOMPARE(textColor(m_main->lVisitWebSite), QColor(0, 0, 255));
        QVERIFY(m_main->lVisitWebSite->font().underline());
        QCOMPARE(m_main->lVisitWebSite->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(m_main->PageControl1->tabText(0), QStringLiteral("SelectedTab"));
        QCOMPARE(m_main->PageControl1->tabText(1), QStringLiteral("NonselectedTab"));
    }

    void startsWithTheSelectedPageTheFocusOnCloseAndBothPreviews()
    {
        QCOMPARE(m_main->PageControl1->currentWidget(), m_main->TabSheet1);
        // Focus starts on Close, which is why enterOnCloseAndCloseEndTheProgram can press Enter at
        // start and close the program.
        QCOMPARE(QApplication::focusWidget(), m_main->btnClose);

        // The label colour (0x00, 0x80, 0x80) matches the stored style value 0x808000 below: the
        // integer keeps red in its lowest byte and blue in its highest.
        QCOMPARE(background(m_main->lblSelected), QColor(0x00, 0x80, 0x80));
        QCOMPARE(textColor(m_main->lblSelected), QColor(0, 0, 0));
        // Likewise 0xF0CAA6 in the style shows as red 0xA6, green 0xCA, blue 0xF0.
        QCOMPARE(background(m_main->lblNonSelected), QColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(textColor(m_main->lblNonSelected), QColor(0xFF, 0xFF, 0xFF));
        for (const QLabel *label : {m_main->lblSelected, m_main->lblNonSelected}) {
            QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(label->font().pointSize(), 12);
            QVERIFY(!label->font().bold());
            QVERIFY(!label->font().italic());
            QVERIFY(!label->font().underline());
        }
        QCOMPARE(m_main->lblSelected->text(), QStringLiteral("Selected"));
        QCOMPARE(m_main->lblNonSelected->text(), QStringLiteral("NonSelected"));
        QVERIFY(m_main->Memo1->toPlainText().isEmpty());

        // The fields run background colour, font name, size text, font colour, then bold, italic
        // and underline, matching the preview checks above.
        const TabStyle selected{0x808000, "MS Sans Serif", "12", 0x000000, false, false, false};
        const TabStyle nonSelected{0xF0CAA6, "MS Sans Serif", "12", 0xFFFFFF, false, false, false};
        QCOMPARE(m_main->TabEditor_Selected->tabStyle(), selected);
        QCOMPARE(m_main->TabEditor_NonSelected->tabStyle(), nonSelected);
        for (const TTabEditor *panel : {m_main->TabEditor_Selected, m_main->TabEditor_NonSelected}) {
            QCOMPARE(panel->cbxFontSize->currentIndex(), panel->cbxFontSize->findText("12"));
            // An index past kCustomIndex means a named colour entry is selected rather than the
            // custom one.
            QCOMPARE(panel->clbxBackgroundColor->currentIndex() > ColorBox::kCustomIndex, true);
        }
    }

    // Rows give the font list the window is built from and the text both font boxes should then
    // show.
    void fontBoxesStayEmptyWithoutTheWindowsFont_data()
    {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("font missing") << QStringList{"Arial", "Default", "Tahoma"} << QString();
        // The window's font name is matched without regard to case, and the box then shows the
        // spelling from the list.
        QTest::newRow("other case") << QStringList{"Arial", "ms sans serif"} << QStringLiteral("ms sans serif");
        // With an empty list the boxes are empty and nothing is selected.
        QTest::newRow("no fonts") << QStringList{} << QString();
    }
    void fontBoxesStayEmptyWithoutTheWindowsFont()
    {
        QFETCH(QStringList, fonts);
        QFETCH(QString, expected);
        std::vector<std::string> names;
        for (const QString &font : fonts)
            names.push_back(font.toStdString());
        // Built directly from the row's list, so the result does not depend on the fonts installed
        // on the test machine.
        TMain window(names, nullptr);
        for (const TTabEditor *panel : {window.TabEditor_Selected, window.TabEditor_NonSelected}) {
            QCOMPARE(panel->cbxFont->count(), fonts.size());
            QCOMPARE(panel->cbxFont->currentText(), expected);
            // An index of -1, meaning nothing chosen, goes with empty text.
            QCOMPARE(panel->cbxFont->currentIndex() >= 0, !expected.isEmpty());
        }
        // The window asks for its font only where the list has it, and the
        // labels keep the window's font when the box is empty.
        QCOMPARE(window.font().family() == QStringLiteral("MS Sans Serif"), !expected.isEmpty());
        QCOMPARE(window.lblSelected->font().family(), expected.isEmpty() ? window.font().family() : expected);
    }

    // The window built from the screen's real font list, whatever this
    // machine has installed: both boxes hold all of it, in its order.
    void fontBoxesFollowTheScreensFonts()
    {
        TMain window;
        // Drawn in the face the system draws for the window's font name.
        QCOMPARE(QFontInfo(window.font()).family(), QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family());
        // Whether this machine lists the window's font decides below whether the boxes should
        // select it or stay empty.
        const bool hasFont = window.TabEditor_Selected->cbxFont->findText("MS Sans Serif", Qt::MatchFixedString) >= 0;
        for (const TTabEditor *panel : {window.TabEditor_Selected, window.TabEditor_NonSelected}) {
            std::vector<std::string> entries;
            for (int i = 0; i < panel->cbxFont->count(); ++i)
                entries.push_back(panel->cbxFont->itemText(i).toStdString());
            // The boxes list the fonts in the same order as ScreenFontNames() returns them, with
            // nothing added or dropped.
            QCOMPARE(entries, ScreenFontNames());
            QCOMPARE(panel->cbxFont->currentText().compare("MS Sans Serif", Qt::CaseInsensitive) == 0, hasFont);
            QCOMPARE(panel->cbxFont->currentText().isEmpty(), !hasFont);
        }
    }

    // A desktop with a large font: the panel's fit to it keeps every control
    // inside the panel with room to show, the panel on its own as well as
    // the window's two.
    void panelsKeepEveryControlInsideWithALargeFont_data()
    {
        // 0 tests a panel on its own; 1 and 2 test the window's panels, each on its own page.
        QTest::addColumn<int>("panel");
        QTest::newRow("a panel on its own") << 0;
        QTest::newRow("the window's selected panel") << 1;
        QTest::newRow("the window's non-selected panel") << 2;
    }
    void panelsKeepEveryControlInsideWithALargeFont()
    {
        QFETCH(int, panel);
        const QFont desktop = QApplication::font();
        // The guard puts the old application font back even if a check below fails, so later tests
        // keep the normal font size.
        const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
        QFont large = desktop;
        large.setPointSize(20);
        // Widgets built after this call start at 20 points, which is what the panels must fit
        // around.
        QApplication::setFont(large);

        // Both widgets are built under the large font whatever the row; the row only chooses which
        // one is shown and checked.
        TTabEditor alone;
        TMain window(kFontsWithTheWindowsFont, nullptr);
        TTabEditor *p = &alone;
        if (panel == 0) {
            alone.show();
        } else {
            window.show();
            QWidget *page = panel == 1 ? window.TabSheet1 : window.TabSheet_NonActive;
            // The page holding the panel is made current, so the panel is laid out and exposed
            // before its geometry is read.
            window.PageControl1->setCurrentWidget(page);
            p = panel == 1 ? window.TabEditor_Selected : window.TabEditor_NonSelected;
        }
        // Geometry is read only after the window is on screen, once layouts have run.
        QVERIFY(QTest::qWaitForWindowExposed(p->window()));
        const QWidget *controls[] = {p->lblBackgroundColor, p->lblFont,         p->GroupBox1,  p->chbBold,
                                     p->chbItalic,          p->chbUnderline,    p->lblFontSize, p->cbxFontSize,
                                     p->cbxFont,            p->clbxBackgroundColor, p->Label1,  p->clbxFontColor};
        for (const QWidget *control : controls) {
            // The control's rectangle is mapped into the panel's coordinates, so controls nested
            // inside the group box are checked against the panel as well.
            const QRect placed(control->mapTo(p, QPoint(0, 0)), control->size());
            // A control of size zero fails as much as one sticking out; the message gives its
            // name, position and size next to the panel size.
            QVERIFY2(!placed.isEmpty() && p->rect().contains(placed),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(control->objectName())
                                    .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                                    .arg(p->width()).arg(p->height())));
        }
    }

    void tabOrderRunsFromCloseThroughThePanelToTheTitles()
    {
        const TTabEditor *s = m_main->TabEditor_Selected;
        // Focus starts on Close, so the first Tab goes to Create and the cycle wraps back to Close
        // at the end.
        const QList<QWidget *> expected = {m_main->btnCreate,   m_main->PageControl1->tabBar(),
                                           s->clbxBackgroundColor, s->cbxFontSize,
                                           s->cbxFont,             s->clbxFontColor,
                                           s->chbBold,             s->chbItalic,
                                           s->chbUnderline,        m_main->Memo1,
                                           m_main->lVisitWebSite,  m_main->btnClose};
        for (QWidget *next : expected) {
            // Each Tab goes to whatever holds focus now, so one wrong step changes all the steps
            // after it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }

        // The other page keeps the panel's own order: font box before size box.
        const TTabEditor *n = m_main->TabEditor_NonSelected;
        m_main->PageControl1->setCurrentWidget(m_main->TabSheet_NonActive);
        // The order is checked starting from the background box instead of running the whole cycle
        // again.
        n->clbxBackgroundColor->setFocus();
        for (QWidget *next : QList<QWidget *>{n->cbxFont, n->cbxFontSize, n->clbxFontColor, n->chbBold}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void enterOnCloseAndCloseEndTheProgram_data()
    {
        // 0 presses Enter with focus on Close, 1 clicks Close, 2 closes the window directly.
        QTest::addColumn<int>("how");
        QTest::newRow("Enter at start") << 0;
        QTest::newRow("Close clicked") << 1;
        QTest::newRow("window closed") << 2;
    }
    // Run inside the application's own event loop, which closing the window
    // must end; if it did not, exec() would not return.
    void enterOnCloseAndCloseEndTheProgram()
    {
        QFETCH(int, how);
        // Counting lastWindowClosed proves the window's close is what ends the event loop, and
        // that it happens only once.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // Titles in the box check that closing does not stop to ask about them.
        m_main->Memo1->setPlainText("Home");
        // A zero-delay timer only fires once exec() is running, so the close happens inside the
        // loop it has to end.
        QTimer::singleShot(0, m_main.get(), [this, how] {
            if (how == 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (how == 1)
                QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
            else
                m_main->close();
        });
        // Zero is the loop's exit code.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!m_main->isVisible());
        QCOMPARE(lastClosed.count(), 1);
    }

    void titleListTakesEveryLineButAnEmptyLastOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        // An empty box gives no titles at all, not one empty title.
        QTest::newRow("empty box") << QString() << QStringList{};
        QTest::newRow("A, B and a break") << "A\nB\n" << QStringList{"A", "B"};
        QTest::newRow("A, B without a break") << "A\nB" << QStringList{"A", "B"};
        // An empty line between two titles is kept as an empty title.
        QTest::newRow("empty line between") << "A\n\nB" << QStringList{"A", "", "B"};
        // Of two breaks at the end, only the final empty line is dropped, so "A\n\n" gives "A" and
        // "".
        QTest::newRow("two breaks at the end") << "A\n\n" << QStringList{"A", ""};
        QTest::newRow("a lone break") << "\n" << QStringList{""};
        // Leading and trailing spaces and tabs are kept as typed.
        QTest::newRow("blanks kept") << "  A \t\n B" << QStringList{"  A \t", " B"};
        QTest::newRow("no-break space kept") << u"Caf\u00E9\u00A0Bar"_qs << QStringList{u"Caf\u00E9\u00A0Bar"_qs};
        QTest::newRow("Shift+Enter breaks the line") << u"A\u2028B"_qs << QStringList{"A", "B"};
        QTest::newRow("Shift+Enter at the end") << u"A\u2028"_qs << QStringList{"A"};
        // Shift+Enter then Enter gives two breaks, so an empty title sits between A and B.
        QTest::newRow("Shift+Enter, then Enter") << u"A\u2028\nB"_qs << QStringList{"A", "", "B"};
        const QString longLine(5000, QLatin1Char('x'));
        // A 5000-character line is kept whole in one title.
        QTest::newRow("5000 characters kept whole") << longLine + "\nB" << QStringList{longLine, "B"};
    }
    void titleListTakesEveryLineButAnEmptyLastOne()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        // Typed, not assigned, so the line breaks reach the box the way Enter and Shift+Enter make
        // them.
        typeTitles(m_main->Memo1, text);
        std::vector<std::string> expected;
        for (const QString &title : titles)
            expected.push_back(title.toStdString());
        // Titles go through the same two steps a save uses: the box's text is taken out, then
        // split into the title list.
        QCOMPARE(TitleList(TitlesText(*m_main->Memo1)), expected);
    }

    // Every character of a title reaches the page in its UTF-8 bytes; a
    // line broken with Shift+Enter is two titles.
    void savingKeepsEveryCharacterOfTheTitles()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("tabs.html");
        // One line broken with Shift+Enter, so the page should have exactly two tab links, at
        // indices 0 and 1.
        typeTitles(m_main->Memo1, u"Caf\u00E9\u00A0Bar\u2028News"_qs);
        ModalWatch watch;
        // The file dialog is answered with the temporary path, so the page lands in a folder this
        // test owns.
        watch.expect(chooseFile(path));
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        const QByteArray page = readFile(path);
        QVERIFY(page.contains("     HREF=\"javascript:activeTab(0);\">Caf\xC3\xA9\xC2\xA0" "Bar</A>\r\n"));
        QVERIFY(page.contains("     HREF=\"javascript:activeTab(1);\">News</A>\r\n"));
        // No third link, so the Shift+Enter break is one break and adds no empty title.
        QVERIFY(!page.contains("activeTab(2)"));
    }

    void savingWritesThePageForTwoTitles()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("tabs.html");
        // Text set directly: the final break leaves an empty last line, which the title list
        // drops, leaving two titles.
        m_main->Memo1->setPlainText("Home\nNews\n");
        ModalWatch watch;
        QString firstFolder;
        watch.expect([&](QWidget *widget) {
            // The folder is read before the name is chosen, so it shows where the dialog opens on
            // its first use.
            firstFolder = static_cast<QFileDialog *>(widget)->directory().absolutePath();
            chooseFile(path)(widget);
        });
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        // The first save dialog opens in the program's own folder.
        QCOMPARE(firstFolder, QDir(QCoreApplication::applicationDirPath()).absolutePath());

        const QByteArray page = readFile(path);
        QCOMPARE(page.size(), 2165);
        // 85 "\r\n" pairs and 85 '\n' in all mean every line ends in CR LF and no bare LF occurs.
        QCOMPARE(page.count("\r\n"), 85);
        QCOMPARE(page.count('\n'), 85);
        QVERIFY(page.contains("  font-family      : \"MS Sans Serif\";\r\n"));
        QVERIFY(page.contains("     HREF=\"javascript:activeTab(0);\">Home</A>\r\n"));
        QVERIFY(page.contains("     HREF=\"javascript:activeTab(1);\">News</A>\r\n"));
        QVERIFY(page.endsWith("</TABLE>\r\n<SPAN ID=\"tabsSpan\" NAME=\"tabsSpan\" CLASS=\"tabs\"></SPAN>\r\n"));
        // The whole page, byte for byte: the digest of the page the generator's
        // tests spell out line by line.
        QCOMPARE(QCryptographicHash::hash(page, QCryptographicHash::Sha256).toHex(),
                 QByteArray("f8808ac004e4bf876e2169d9c76c6a7e94d8f30e05cda400c850ef8e745510fb"));
        // Saving leaves the window open.
        QVERIFY(m_main->isVisible());
    }

    void cancellingWritesNothingAndChangesNothing()
    {
        QTemporaryDir dir;
        // Bold is switched on first, so the check below shows that cancelling does not reset
        // styles that were changed.
        m_main->Memo1->setPlainText("Home\nNews");
        m_main->TabEditor_Selected->chbBold->click();
        const TabStyle selected = m_main->TabEditor_Selected->tabStyle();
        const TabStyle nonSelected = m_main->TabEditor_NonSelected->tabStyle();
        ModalWatch watch;
        watch.expect([&](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            // Folder and name are filled in and then rejected, so only the cancel stops the file
            // being written.
            chooser->setDirectory(dir.path());
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText("tabs.html");
            ModalWatch::rejectLater(chooser);
        });
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        // Exactly one dialog, the file dialog, appears; cancelling brings up nothing more.
        QCOMPARE(watch.handled(), 1);
        QVERIFY(watch.unexpected().isEmpty());
        // An empty folder means nothing was written, not even an empty or partial file.
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(m_main->TabEditor_Selected->tabStyle(), selected);
        QCOMPARE(m_main->TabEditor_NonSelected->tabStyle(), nonSelected);
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\nNews"));
        // A cancelled dialog leaves the remembered file name empty.
        QCOMPARE(m_main->dSave.fileName(), std::string());
        QVERIFY(m_main->isVisible());
    }

    // Replacing an existing, longer file after the question; the next save
    // offers that name and filter again.
    void savingOverAnExistingFileAsksAndReplacesIt()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("tabs.htm");
        // The old file is much longer than the page, so any leftover bytes past the page's end
        // would show up in the size.
        writeFile(path, QByteArray(10000, 'o'));
        ModalWatch watch;
        watch.expect(chooseFile(path, QStringLiteral("HTML (*.htm)")));
        // The replace question is answered Yes.
        watch.expectMessageBox(QMessageBox::Yes);
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QCOMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first().text, QStringLiteral("tabs.htm already exists.\nDo you want to replace it?"));
        const QByteArray page = readFile(path);
        // The file is exactly the page's 1245 bytes, so none of the old 10000 are left.
        QCOMPARE(page.size(), 1245);
        QVERIFY(page.startsWith("<STYLE TYPE=\"text/css\">"));

        QString offeredName;
        QString offeredFilter;
        watch.expect([&](QWidget *widget) {
            auto *chooser = static_cast<QFileDialog *>(widget);
            // The second dialog is inspected, not answered: its first selected file and its filter
            // show what it remembered from the save before.
            offeredName = chooser->selectedFiles().value(0);
            offeredFilter = chooser->selectedNameFilter();
            ModalWatch::rejectLater(chooser);
        });
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QCOMPARE(offeredName, path);
        QCOMPARE(offeredFilter, QStringLiteral("HTML (*.htm)"));
        QVERIFY(watch.unexpected().isEmpty());
    }

    void aFailedSaveSaysWhyAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("old.html");
        // Known old content, so the check at the end shows a failed save leaves the file
        // untouched.
        writeFile(path, "old content");
        m_main->Memo1->setPlainText("Home\nNews");

        ModalWatch watch;
        watch.expect(chooseFile(path));
        // Two boxes are expected in order: the replace question, answered Yes, then the error box,
        // which is dismissed.
        watch.expectMessageBox(QMessageBox::Yes);
        watch.expectMessageBox();
        {
            // A file size limit below the page's size makes the write fail.
            const FileSizeLimit limit(1000);
            QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        }

        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.boxes().size(), 2);
        // The error text names the path and the reason from the failed write.
        QCOMPARE(watch.boxes().at(1),
                 ModalWatch::errorBox(QStringLiteral("The page could not be saved as \"%1\":\nFile too large").arg(path)));
        // The old file keeps its bytes even though the replace question was answered Yes.
        QCOMPARE(readFile(path), QByteArray("old content"));
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\nNews"));
        QVERIFY(m_main->isVisible());
    }

    void aSaveIntoAMissingFolderSaysWhy()
    {
        QTemporaryDir dir;
        // The parent folder does not exist, so the write fails before any file can be made.
        const QString path = QDir(dir.path()).filePath("missing/tabs.html");
        ModalWatch watch;
        watch.expect(chooseFile(path));
        watch.expectMessageBox();
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.boxes().size(), 1);
        // Only the start of the message is checked, because the reason after it comes from the
        // system.
        QVERIFY(watch.boxes().first().text.startsWith(
            QStringLiteral("The page could not be saved as \"%1\":\n").arg(path)));
        // A failed save leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }

    void sizeTextIsReadAsAWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        // A nonzero value is the expected point size after clamping.
        QTest::addColumn<int>("points");  // 0: not a whole number
        QTest::newRow("leading blank") << " 12" << 12;
        QTest::newRow("plus sign") << "+12" << 12;
        QTest::newRow("leading zero") << "012" << 12;
        // Hex is accepted with a "$", "0x" or "x" prefix, so "$C" and "0x0C" both give 12.
        QTest::newRow("dollar hex") << "$C" << 12;
        QTest::newRow("0x hex") << "0x0C" << 12;
        QTest::newRow("x hex") << "x0c" << 12;
        // Whole numbers below 1 are accepted and drawn at 1 point.
        QTest::newRow("zero, drawn at 1") << "0" << 1;
        QTest::newRow("lowest, drawn at 1") << "-2147483648" << 1;
        // Eight hex digits read as a negative 32-bit number, here -1, which is then drawn at 1.
        QTest::newRow("eight hex digits, negative") << "$FFFFFFFF" << 1;
        // The largest 32-bit value is accepted and drawn at 400 points, the top of the range.
        QTest::newRow("highest, drawn at 400") << "2147483647" << 400;
        // A trailing blank is refused even though a leading one is accepted.
        QTest::newRow("trailing blank") << "12 " << 0;
        QTest::newRow("fraction") << "1.5" << 0;
        QTest::newRow("unit") << "12pt" << 0;
        QTest::newRow("lone minus") << "-" << 0;
        QTest::newRow("lone dollar") << "$" << 0;
        QTest::newRow("empty") << "" << 0;
        // One past the 32-bit maximum does not fit, so it is refused rather than wrapped.
        QTest::newRow("past the highest") << "2147483648" << 0;
    }
    void sizeTextIsReadAsAWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, points);
        for (TTabEditor *panel : {m_main->TabEditor_Selected, m_main->TabEditor_NonSelected}) {
            const bool selected = panel == m_main->TabEditor_Selected;
            QLabel *label = selected ? m_main->lblSelected : m_main->lblNonSelected;
            m_main->PageControl1->setCurrentWidget(selected ? m_main->TabSheet1 : m_main->TabSheet_NonActive);
            // A known size of 20 first, so a refused text can be seen leaving the label's size
            // alone.
            panel->cbxFontSize->setEditText("20");
            QCOMPARE(label->font().pointSize(), 20);
            // Focus is moved away so the focus check below shows the size box taking focus back
            // after a refusal.
            m_main->btnClose->setFocus();

            ModalWatch watch;
            // Only a refused text should bring up a box; an accepted one shows none.
            if (points == 0)
                watch.expectMessageBox();
            // Setting the edit text alone is enough to start the check; no focus change or Enter
            // is needed.
            panel->cbxFontSize->setEditText(text);
            QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
            if (points == 0) {
                QCOMPARE(watch.boxes().size(), 1);
                QCOMPARE(watch.boxes().first(), ModalWatch::plainBox("Font Size must be an integer!"));
                QCOMPARE(label->font().pointSize(), 20);
                // Focus comes back to the size box a little after the box closes, so the check is
                // retried until it holds.
                QTRY_COMPARE(QApplication::focusWidget(), panel->cbxFontSize);
            } else {
                QCOMPARE(watch.handled(), 0);
                QCOMPARE(label->font().pointSize(), points);
            }
        }
    }

    void backspacingTheSizeReportsTheEmptyTextAndCompletesTen()
    {
        QComboBox *size = m_main->TabEditor_Selected->cbxFontSize;
        size->setFocus();
        // The cursor goes to the end, after "12", so Backspace removes the last digit.
        size->lineEdit()->end(false);
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(size->currentText(), QStringLiteral("1"));
        // "1" is a valid size and is applied right away.
        QCOMPARE(m_main->lblSelected->font().pointSize(), 1);

        ModalWatch watch;
        watch.expectMessageBox();
        // Removing the last digit leaves empty text, which is refused with the message box.
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().first(), ModalWatch::plainBox("Font Size must be an integer!"));
        QCOMPARE(size->currentText(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), size);
        // The empty text leaves the last good size, 1, in place.
        QCOMPARE(m_main->lblSelected->font().pointSize(), 1);

        // With the box empty, typing "1" is completed to the first list entry starting with it,
        // "10", and that size is applied.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        QCOMPARE(size->currentText(), QStringLiteral("10"));
        QCOMPARE(m_main->lblSelected->font().pointSize(), 10);
        QVERIFY(watch.unexpected().isEmpty());
    }

    void anEmptySizeIsReportedAgainOnAnotherFont()
    {
        TTabEditor *panel = m_main->TabEditor_NonSelected;
        ModalWatch watch;
        watch.expectMessageBox();
        // The empty size is refused once here, leaving the text empty.
        panel->cbxFontSize->setEditText("");
        watch.expectMessageBox();
        // Changing the font refreshes the preview, which reads the still-empty size again and
        // reports it a second time.
        panel->cbxFont->setCurrentIndex(panel->cbxFont->findText("Arial"));
        QCOMPARE(watch.boxes().size(), 2);
        QCOMPARE(watch.boxes().at(1), ModalWatch::plainBox("Font Size must be an integer!"));
        // Steps before the size still took effect.
        QCOMPARE(m_main->lblNonSelected->font().family(), QStringLiteral("Arial"));
        QCOMPARE(m_main->lblNonSelected->font().pointSize(), 12);
        QVERIFY(watch.unexpected().isEmpty());
    }

    void fontChoiceShowsInThePreview()
    {
        TTabEditor *panel = m_main->TabEditor_Selected;
        panel->cbxFont->setCurrentIndex(panel->cbxFont->findText("Tahoma"));
        QCOMPARE(m_main->lblSelected->font().family(), QStringLiteral("Tahoma"));
        panel->cbxFont->setCurrentIndex(panel->cbxFont->findText("Default"));
        // "Default" is shown as whatever family applicableFontFamily maps it to, not as a family
        // named "Default".
        QCOMPARE(m_main->lblSelected->font().family(), applicableFontFamily("Default"));
        // Only the panel that was changed affects its own preview; the other keeps its font.
        QCOMPARE(m_main->lblNonSelected->font().family(), QStringLiteral("MS Sans Serif"));
    }

    // A family that two foundries make, listed by its family name: the
    // preview draws that family and the page names it so.
    void aFamilyOfTwoFoundriesIsDrawnAndWrittenByName()
    {
        std::vector<int> fonts;
        // The fonts are removed even if a check fails, so the family does not stay registered for
        // later tests.
        const auto removeFonts = qScopeGuard([&fonts] {
            for (const int id : fonts)
                QFontDatabase::removeApplicationFont(id);
        });
        // The same fixture font is registered twice under one family name with two vendor tags,
        // giving one family from two foundries.
        for (const char *vendor : {"AAAA", "BBBB"})
            fonts.push_back(QFontDatabase::addApplicationFontFromData(
                testing::renamedFont(testing::kFixtureFontFile, "Twofold Ink", vendor)));
        // Qt lists each foundry's copy with the foundry in brackets, which is the naming the
        // window has to cope with.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Twofold Ink [AAAA]")));
        std::vector<std::string> names = kFontsWithTheWindowsFont;
        names.push_back("Twofold Ink");
        // A new window replaces the one from init(), built from a list that names the family
        // without a foundry.
        m_main = std::make_unique<TMain>(BuildFontList(names), nullptr);

        TTabEditor *panel = m_main->TabEditor_Selected;
        panel->cbxFont->setCurrentIndex(panel->cbxFont->findText(QStringLiteral("Twofold Ink")));
        // Qt names the face it draws with its foundry.
        const QString drawn = QFontInfo(m_main->lblSelected->font()).family();
        QVERIFY2(drawn.startsWith(QStringLiteral("Twofold Ink [")), qPrintable(drawn));
        // The page takes the bare family name from the list, without the bracketed foundry Qt
        // gives the face.
        QVERIFY(QByteArray::fromStdString(m_main->pageText()).contains("  font-family      : \"Twofold Ink\";\r\n"));
    }

    void checkBoxesSwitchTheirOwnStyle()
    {
        const TTabEditor *s = m_main->TabEditor_Selected;
        // Bold is clicked twice and italic once, so only italic ends up on.
        s->chbBold->click();
        s->chbItalic->click();
        s->chbBold->click();
        QFont font = m_main->lblSelected->font();
        QVERIFY(!font.bold());
        QVERIFY(font.italic());
        QVERIFY(!font.underline());

        const TTabEditor *n = m_main->TabEditor_NonSelected;
        n->chbUnderline->click();
        font = m_main->lblNonSelected->font();
        QVERIFY(font.underline());
        QVERIFY(!font.bold());
        QVERIFY(!font.italic());
        // Underlining the non-selected preview leaves the selected one as it was.
        QVERIFY(!m_main->lblSelected->font().underline());

        // A refresh leaves the styles alone.
        n->cbxFontSize->setEditText("14");
        QVERIFY(m_main->lblNonSelected->font().underline());
    }

    // The font colour boxes refresh on the change that follows a pick, not
    // on the click before it: a cancelled custom colour leaves the text as
    // it was, a confirmed one shows at once. (The background boxes' flows
    // follow.)
    void fontColourShowsWhenItChanges_data()
    {
        QTest::addColumn<bool>("selectedPanel");
        QTest::newRow("selected") << true;
        QTest::newRow("non-selected") << false;
    }
    void fontColourShowsWhenItChanges()
    {
        QFETCH(bool, selectedPanel);
        TTabEditor *panel = selectedPanel ? m_main->TabEditor_Selected : m_main->TabEditor_NonSelected;
        QLabel *label = selectedPanel ? m_main->lblSelected : m_main->lblNonSelected;
        QLabel *other = selectedPanel ? m_main->lblNonSelected : m_main->lblSelected;
        // Saved first, so the end of the test can show the other panel's text colour was not
        // touched.
        const QColor otherText = textColor(other);
        m_main->PageControl1->setCurrentWidget(selectedPanel ? m_main->TabSheet1 : m_main->TabSheet_NonActive);
        ColorBox *box = panel->clbxFontColor;

        // A named colour shows in the preview as soon as it is picked.
        pickWithMouse(box, box->findText("Red"));
        QCOMPARE(textColor(label), QColor(255, 0, 0));

        ModalWatch watch;
        watch.expect(answerColorDialog(QColor()));
        // Picking Custom opens the colour dialog; the watch cancels it.
        pickWithMouse(box, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 1);
        // After the cancel the box holds the custom entry's value, black, but the label keeps the
        // red it had.
        QCOMPARE(box->Selected(), 0x000000);
        QCOMPARE(textColor(label), QColor(255, 0, 0));

        watch.expect(answerColorDialog(QColor(0, 0, 255)));
        // Confirming blue makes the label show blue at once.
        pickWithMouse(box, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 2);
        QCOMPARE(textColor(label), QColor(0, 0, 255));
        QCOMPARE(textColor(other), otherText);
        QVERIFY(watch.unexpected().isEmpty());
    }

    void selectedCustomBackgroundShowsTheOldCustomColourFirst()
    {
        ColorBox *box = m_main->TabEditor_Selected->clbxBackgroundColor;
        ModalWatch watch;
        watch.expect(answerColorDialog(QColor(255, 0, 0)));
        // Custom is chosen and red confirmed in the dialog.
        pickWithMouse(box, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 1);
        // The box holds red as 0x0000FF, red in the lowest byte, the same layout as the styles.
        QCOMPARE(box->Selected(), 0x0000FF);
        // The selected label first shows the custom entry's earlier black, not the red just
        // chosen.
        QCOMPARE(background(m_main->lblSelected), QColor(0, 0, 0));
        // The next refresh, here from a size change, shows the red.
        m_main->TabEditor_Selected->cbxFontSize->setEditText("14");
        QCOMPARE(background(m_main->lblSelected), QColor(255, 0, 0));
        QVERIFY(watch.unexpected().isEmpty());
    }

    // Where a label shows an earlier colour than its box holds, its tooltip
    // still judges the box's colour: the one the page is written with.
    void tooltipsJudgeTheColourThePageGets()
    {
        // Only the first line of the tooltip, the contrast verdict, is compared.
        const auto tipStart = [](const QLabel *label) { return label->toolTip().section(QLatin1Char('\n'), 0, 0); };
        ColorBox *selected = m_main->TabEditor_Selected->clbxBackgroundColor;
        ModalWatch watch;
        watch.expect(answerColorDialog(QColor(255, 255, 255)));
        pickWithMouse(selected, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 1);
        // The label still shows black while the box holds the white just chosen.
        QCOMPARE(background(m_main->lblSelected), QColor(0, 0, 0));
        // The tip judges black text on white, ratio 21.00:1, the colour the page gets, not the
        // black on show.
        QCOMPARE(tipStart(m_main->lblSelected),
                 QStringLiteral("Text contrast 21.00:1 meets WCAG AA for 12 px text (needs 4.5:1)."));

        // Cancelled: sky blue stays on show, the page gets the custom black.
        ColorBox *nonSelected = m_main->TabEditor_NonSelected->clbxBackgroundColor;
        m_main->PageControl1->setCurrentWidget(m_main->TabSheet_NonActive);
        watch.expect(answerColorDialog(QColor()));
        // The non-selected box's Custom is picked and the dialog cancelled, so the box takes the
        // custom black.
        pickWithMouse(nonSelected, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 2);
        QCOMPARE(background(m_main->lblNonSelected), QColor(0xA6, 0xCA, 0xF0));
        // The verdict for black behind that panel's white text is also 21.00:1.
        QCOMPARE(tipStart(m_main->lblNonSelected),
                 QStringLiteral("Text contrast 21.00:1 meets WCAG AA for 12 px text (needs 4.5:1)."));
        QVERIFY(watch.unexpected().isEmpty());
    }

    // However a background box's value changes, its tooltip judges the new
    // value at once; the label keeps its own rule (here: white chosen, and
    // the label on teal, sky blue or the earlier custom black).
    void tooltipsFollowEveryChangeOfABackground_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("selectedPanel");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QString>("tip");

        const QColor teal(0, 0x80, 0x80);
        const QString blackOnWhite = QStringLiteral("Text contrast 21.00:1 meets WCAG AA for 12 px text (needs 4.5:1).");
        // Way is stored as an int because the data column is an int; the test casts it back.
        QTest::newRow("mouse on a named colour") << int(Way::MouseOnWhite) << true << QColor(Qt::white) << blackOnWhite;
        QTest::newRow("typing") << int(Way::TypingW) << true << QColor(Qt::white) << blackOnWhite;
        // Selected panel: the label keeps teal while the tip judges black text on white.
        QTest::newRow("Enter on the closed Custom...") << int(Way::EnterOnClosedCustom) << true << teal << blackOnWhite;
        QTest::newRow("Enter on the closed Custom..., non-selected panel")
            << int(Way::EnterOnClosedCustom) << false << QColor(0xA6, 0xCA, 0xF0)
            << QStringLiteral("Text contrast 1.00:1 fails WCAG AA for 12 px text (needs 4.5:1).");
        // Through the mouse the selected label shows the earlier custom black.
        QTest::newRow("mouse on Custom...") << int(Way::MouseOnCustom) << true << QColor(Qt::black) << blackOnWhite;
        // Assigning a style with white leaves the label teal, yet the tip still judges white.
        QTest::newRow("assigned as an opened page is") << int(Way::AssignedAsAPageIs) << true << teal << blackOnWhite;
    }
    void tooltipsFollowEveryChangeOfABackground()
    {
        QFETCH(int, way);
        QFETCH(bool, selectedPanel);
        QFETCH(QColor, shown);
        QFETCH(QString, tip);
        TTabEditor *panel = selectedPanel ? m_main->TabEditor_Selected : m_main->TabEditor_NonSelected;
        QLabel *label = selectedPanel ? m_main->lblSelected : m_main->lblNonSelected;
        m_main->PageControl1->setCurrentWidget(selectedPanel ? m_main->TabSheet1 : m_main->TabSheet_NonActive);
        ColorBox *box = panel->clbxBackgroundColor;
        // Focus on the box so typing and Enter reach it directly.
        box->setFocus();

        ModalWatch watch;
        switch (static_cast<Way>(way)) {
        case Way::MouseOnWhite:
            pickWithMouse(box, box->findText("White"));
            break;
        case Way::TypingW:
            // Typing "w" makes the box jump to the first entry starting with that letter, White in
            // these lists.
            QTest::keyClicks(box, "w");
            break;
        case Way::EnterOnClosedCustom:
            // Setting the index does not open the dialog; Enter on the closed box does.
            box->setCurrentIndex(ColorBox::kCustomIndex);
            watch.expect(answerColorDialog(QColor(Qt::white)));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(watch.handled(), 1);
            break;
        case Way::MouseOnCustom:
            watch.expect(answerColorDialog(QColor(Qt::white)));
            pickWithMouse(box, ColorBox::kCustomIndex);
            QCOMPARE(watch.handled(), 1);
            break;
        case Way::AssignedAsAPageIs: {
            // The current style is copied so only the background changes when it is assigned back.
            TabStyle style = panel->tabStyle();
            style.BackgroundColor = 0xFFFFFF;
            panel->setTabStyle(style);
            break;
        }
        }
        QVERIFY(watch.unexpected().isEmpty());
        // Every way ends with white in the box, so the rows differ only in what the label shows.
        QCOMPARE(box->Selected(), 0xFFFFFF);
        QCOMPARE(background(label), shown);
        QCOMPARE(label->toolTip().section(QLatin1Char('\n'), 0, 0), tip);
    }

    void nonSelectedCustomBackgroundShowsTheChosenColour()
    {
        ColorBox *box = m_main->TabEditor_NonSelected->clbxBackgroundColor;
        m_main->PageControl1->setCurrentWidget(m_main->TabSheet_NonActive);
        ModalWatch watch;
        watch.expect(answerColorDialog(QColor(255, 0, 0)));
        pickWithMouse(box, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 1);
        // Unlike the selected panel, the non-selected label shows the chosen custom colour at
        // once.
        QCOMPARE(background(m_main->lblNonSelected), QColor(255, 0, 0));
        QVERIFY(watch.unexpected().isEmpty());
    }

    // Cancelled: the label stays sky blue, but the page is written with the
    // box's value, the custom black.
    void nonSelectedCustomBackgroundCancelledSavesTheBoxValue()
    {
        ColorBox *box = m_main->TabEditor_NonSelected->clbxBackgroundColor;
        m_main->PageControl1->setCurrentWidget(m_main->TabSheet_NonActive);
        ModalWatch watch;
        watch.expect(answerColorDialog(QColor()));
        pickWithMouse(box, ColorBox::kCustomIndex);
        QCOMPARE(watch.handled(), 1);
        // The cancel leaves Custom selected, holding its earlier value, black.
        QCOMPARE(box->currentIndex(), ColorBox::kCustomIndex);
        QCOMPARE(box->Selected(), 0x000000);
        QCOMPARE(background(m_main->lblNonSelected), QColor(0xA6, 0xCA, 0xF0));

        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("tabs.html");
        watch.expect(chooseFile(path));
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QVERIFY(watch.unexpected().isEmpty());
        const QByteArray page = readFile(path);
        // The page is written from the box's value, black, not from the sky blue the label still
        // shows.
        QVERIFY(page.contains("TD.nonSelected {\r\n  background-color : #000000;"));
    }

    // A new desktop colour scheme while the program runs: every system colour
    // on show takes its new look, and the page is saved in it.
    void systemColoursFollowANewColourScheme()
    {
        const QPalette old = QApplication::palette();
        // The guard puts back both the palette and the system colour table, so later tests see the
        // usual colours.
        const auto restore = qScopeGuard([&old] {
            QApplication::setPalette(old);
            SetSysColorTable(ClassicSysColors());
        });
        ColorBox *box = m_main->TabEditor_Selected->clbxBackgroundColor;
        // An entry that stands for a system colour; its value is looked up by index, not fixed.
        pickWithMouse(box, box->findText("Info Background"));
        QCOMPARE(box->Selected(), SystemColor(24));

        const QColor info(0x12, 0x34, 0x56);
        const QColor face(0x65, 0x43, 0x21);
        QPalette scheme = old;
        scheme.setColor(QPalette::ToolTipBase, info);
        // Two roles get new colours, reaching both the info entry and the button-face entry.
        scheme.setColor(QPalette::Button, face);
        QApplication::setPalette(scheme);
        // Qt tells the window of the change through its event queue.
        QTRY_COMPARE(m_main->palette().color(QPalette::Window), face);

        for (const TTabEditor *panel : {m_main->TabEditor_Selected, m_main->TabEditor_NonSelected}) {
            // The swatches in both panels' boxes are drawn again in the new colours.
            QCOMPARE(swatchColor(panel->clbxBackgroundColor, "Info Background"), info);
            QCOMPARE(swatchColor(panel->clbxFontColor, "Info Background"), info);
            QCOMPARE(swatchColor(panel->clbxFontColor, "Button Face"), face);
        }
        // The selected box, showing that entry, is drawn with the new info colour somewhere on it.
        QVERIFY(drawnWith(box, info));
        QCOMPARE(background(m_main->lblSelected), info);
        // Besides the palette, a pixel of the label as drawn is checked, so it is really painted
        // in the new colour.
        QCOMPARE(m_main->lblSelected->grab().toImage().pixelColor(2, 2), info);
        // The non-selected label has no system colour in use and stays sky blue.
        QCOMPARE(background(m_main->lblNonSelected), QColor(0xA6, 0xCA, 0xF0));
        // The tooltip judges the colour the page now gets.
        QCOMPARE(m_main->lblSelected->toolTip().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Text contrast 1.65:1 fails WCAG AA for 12 px text (needs 4.5:1)."));

        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("tabs.html");
        ModalWatch watch;
        watch.expect(chooseFile(path));
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QVERIFY(watch.unexpected().isEmpty());
        // The page is written with the new info colour, shown as #123456.
        QVERIFY(readFile(path).contains("TD.selected {\r\n  background-color : #123456;"));
    }

    void linkOpensTheWebAddress()
    {
        // XdgOpenStandIn takes the place of the system's opener for this test and records the
        // arguments it gets.
        XdgOpenStandIn standIn;
        ModalWatch watch;
        QTest::mouseClick(m_main->lVisitWebSite, Qt::LeftButton);
        // The opener runs in the background, so the test waits until LinkOpening() reports it has
        // finished.
        QTRY_VERIFY(!LinkOpening());
        // The address is passed as one argument, exactly as the link shows it.
        QCOMPARE(standIn.arguments(), QList<QByteArray>({"https://velliton.example/"}));
        QCOMPARE(watch.handled(), 0);
        QVERIFY(watch.unexpected().isEmpty());
    }

    void aRefusedLinkShowsTheErrorBox()
    {
        XdgOpenStandIn standIn;
        // A nonzero exit code tells the window the link could not be opened.
        standIn.setExitCode(4);
        ModalWatch watch;
        watch.expectMessageBox();
        QTest::mouseClick(m_main->lVisitWebSite, Qt::LeftButton);
        // The error box appears only after the opener finishes, so its arrival is waited for.
        QTRY_COMPARE(watch.boxes().size(), 1);
        QVERIFY(standIn.called());
        // The box repeats the address after a CR LF line break.
        QCOMPARE(watch.boxes().first(), ModalWatch::errorBox("Web-site not found:(\r\nhttps://velliton.example/"));
        QVERIFY(watch.unexpected().isEmpty());
    }

private:
    // Owned by the test so cleanup() can destroy the window;
    // aFamilyOfTwoFoundriesIsDrawnAndWrittenByName replaces it mid-test.
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

// QTEST_MAIN creates the application, calls initMain first, then runs every private slot in order.
QTEST_MAIN(velliton::TestMainWindow)
#include "TestMainWindow.moc"
