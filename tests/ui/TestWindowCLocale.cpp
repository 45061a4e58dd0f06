// The window under LANG=C, with the translations loaded as the program loads
// them: every text is the one written in the sources, Qt's dialogs included,
// and the contrast sentences are the command line's.

#include <QtTest>

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <string>

#include "page/Contrast.h"
#include "page/StartStyles.h"
#include "platform/ColorBox.h"
#include "platform/WindowTranslations.h"
#include "tests/support/ModalWatch.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ContrastText.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::ModalWatch;

namespace velliton {
namespace {

// The panel's texts, one "name: text" line each.
QStringList panelTexts(const TTabEditor *panel)
{
    // Builds the lines in a fixed order: four labels, the group title, three check boxes, then
    // every entry of the background colour box joined into one line. Only the background box's
    // entries are listed.
    QStringList lines;
    for (const QLabel *label : {panel->lblBackgroundColor, panel->lblFont, panel->lblFontSize, panel->Label1})
        lines << label->objectName() + QStringLiteral(": ") + label->text();
    lines << QStringLiteral("GroupBox1: ") + panel->GroupBox1->title();
    for (const QCheckBox *check : {panel->chbBold, panel->chbItalic, panel->chbUnderline})
        lines << check->objectName() + QStringLiteral(": ") + check->text();
    QStringList colours;
    for (int i = 0; i < panel->clbxBackgroundColor->count(); ++i)
        colours << panel->clbxBackgroundColor->itemText(i);
    lines << QStringLiteral("colours: ") + colours.join(QStringLiteral(", "));
    return lines;
}

}  // namespace

// Every test here runs with the translations loaded once in initTestCase, so each window is built
// under them.
class TestWindowCLocale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheTextsAsWritten();
    void saveDialogAsWritten();
    void contrastSentencesAreTheCommandLines_data();
    void contrastSentencesAreTheCommandLines();

private:
    std::unique_ptr<TMain> m_main;
};

// Loaded before any window exists, as the program does, so every text the tests read has passed
// through the translations.
void TestWindowCLocale::initTestCase() { LoadWindowTranslations(); }

void TestWindowCLocale::init()
{
    m_main = testing::shownMainWindow();
    QVERIFY(testing::activate(m_main.get()));
}

// The main-window setting is cleared before the window is destroyed, so it never names a deleted
// window.
void TestWindowCLocale::cleanup()
{
    SetMainWindow(nullptr);
    m_main.reset();
}

// Actions with empty text show as empty entries between commas in the "commands" line.
void TestWindowCLocale::showsTheTextsAsWritten()
{
    QStringList texts = {
        QStringLiteral("title: ") + m_main->windowTitle(),
        QStringLiteral("btnCreate: ") + m_main->btnCreate->text(),
        QStringLiteral("btnClose: ") + m_main->btnClose->text(),
        QStringLiteral("tabs: ") + m_main->PageControl1->tabText(0) + QStringLiteral(", ") +
            m_main->PageControl1->tabText(1),
        QStringLiteral("lblTabsTitles: ") + m_main->lblTabsTitles->text(),
        QStringLiteral("lblCopyrights: ") + m_main->lblCopyrights->text(),
        QStringLiteral("lblSelected: ") + m_main->lblSelected->text(),
        QStringLiteral("lblNonSelected: ") + m_main->lblNonSelected->text(),
        QStringLiteral("lblSelected tip: ") + m_main->lblSelected->toolTip(),
    };
    QStringList commands;
    for (const QAction *action : m_main->btnCreate->actions())
        commands << action->text();
    texts << QStringLiteral("commands: ") + commands.join(QStringLiteral(", "));
    texts << panelTexts(m_main->TabEditor_Selected);
    // The two panels must show identical texts, so only the selected panel's lines go into the
    // list.
    QCOMPARE(panelTexts(m_main->TabEditor_NonSelected), panelTexts(m_main->TabEditor_Selected));

    const QStringList expected = {
        QStringLiteral("title: Velliton"),
        QStringLiteral("btnCreate: Save HTML..."),
        QStringLiteral("btnClose: Close"),
        QStringLiteral("tabs: SelectedTab, NonselectedTab"),
        QStringLiteral("lblTabsTitles: Tabs Titles:"),
        QStringLiteral("lblCopyrights: Velliton 1.0, the tab row writer.\nVisit the web site:"),
        QStringLiteral("lblSelected: Selected"),
        QStringLiteral("lblNonSelected: NonSelected"),
        QStringLiteral("lblSelected tip: Text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1).\nThe tabs "
                       "differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: make the "
                       "selected tab bold or underlined."),
        QStringLiteral("commands: Save, Save HTML..., Copy Page, Show in Browser, , Accessible markup, Page Options..., "
                       "Copy Security Policy, Check Contrast, , Open HTML..., Open Recent, , Panel Content..."),
        QStringLiteral("lblBackgroundColor: Background Tab Color:"),
        QStringLiteral("lblFont: Font:"),
        QStringLiteral("lblFontSize: Font Size:"),
        QStringLiteral("Label1: Font Color:"),
        QStringLiteral("GroupBox1: Text Attributes"),
        QStringLiteral("chbBold: Bold"),
        QStringLiteral("chbItalic: Italic"),
        QStringLiteral("chbUnderline: Underline"),
        QStringLiteral("colours: Custom..., Black, Maroon, Green, Olive, Navy, Purple, Teal, Gray, Silver, Red, Lime, "
                       "Yellow, Blue, Fuchsia, Aqua, White, Money Green, Sky Blue, Cream, Medium Gray, Active Border, "
                       "Active Caption, Application Workspace, Background, Button Face, Button Highlight, Button "
                       "Shadow, Button Text, Caption Text, Gradient Active Caption, Gradient Inactive Caption, Gray "
                       "Text, Highlight Background, Highlight Text, Hot Light, Inactive Border, Inactive Caption, "
                       "Inactive Caption Text, Info Background, Info Text, Menu Background, Menu Bar, Menu Highlight, "
                       "Menu Text, Scroll Bar, 3D Dark Shadow, 3D Light, Window Background, Window Frame, Window "
                       "Text"),
    };
    // Comparing the whole list at once shows every text that differs in a single failure message.
    QCOMPARE(texts, expected);
    QCOMPARE(m_main->btnCreate->toolTip(),
             QStringLiteral("Save HTML... (Ctrl+Shift+S) asks for a file name; Save (Ctrl+S) writes the opened page back.\n"
                            "Copy Page (Ctrl+Shift+C)\nShow in Browser (F12)\nOpen HTML... (Ctrl+O)\n"
                            "Right-click, Shift+F10 or F10 for more commands."));
}

// With no page opened, clicking the button opens the file dialog. The watcher records the dialog's
// button texts and then rejects it, so nothing is saved.
void TestWindowCLocale::saveDialogAsWritten()
{
    ModalWatch watch;
    QStringList buttons;
    watch.expect([&buttons](QWidget *widget) {
        auto *chooser = qobject_cast<QFileDialog *>(widget);
        QVERIFY(chooser);
        for (const QAbstractButton *button : chooser->findChild<QDialogButtonBox *>()->buttons())
            buttons << button->text();
        ModalWatch::rejectLater(chooser);
    });
    QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
    // The dialog runs its own event loop, so this retries until the watcher has handled it.
    QTRY_VERIFY(watch.allHandled());
    QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    // Sorted so the check does not depend on the order in which the platform places the buttons.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&Save"), QStringLiteral("Cancel")}));
}

void TestWindowCLocale::contrastSentencesAreTheCommandLines_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("background");
    // Each row sets the size text, bold and background for a black text colour; "-1", "$C" and
    // "1.5" are sizes the row names mark as dropped by browsers or as giving no verdict.
    QTest::newRow("normal text, meets") << "12" << false << 0xFFFFFF;
    QTest::newRow("normal text, fails") << "12" << false << 0x808080;
    QTest::newRow("large text, meets") << "24" << false << 0x808080;
    QTest::newRow("large bold text, fails") << "19" << true << 0x404040;
    QTest::newRow("size browsers drop, meets") << "-1" << false << 0xFFFFFF;
    QTest::newRow("size browsers drop, fails") << "$C" << false << 0x606060;
    QTest::newRow("no verdict") << "1.5" << false << 0xFFFFFF;
}

void TestWindowCLocale::contrastSentencesAreTheCommandLines()
{
    QFETCH(QString, size);
    QFETCH(bool, bold);
    QFETCH(int, background);
    TabStyle style = StartSelectedStyle();
    style.FontSizeText = size.toStdString();
    style.Bold = bold;
    style.FontColor = 0x000000;
    style.BackgroundColor = background;
    // The other tab differs in colour alone, close enough for that sentence.
    TabStyle other = style;
    // XOR with 0x010101 changes the lowest bit of each colour byte, so 0xFFFFFF becomes 0xFEFEFE
    // and 0x808080 becomes 0x818181.
    other.BackgroundColor = background ^ 0x010101;
    // The window's tooltip text and the command line's text, built from the same three styles,
    // must be equal.
    QCOMPARE(ContrastTooltipText(style, other, style), QString::fromStdString(ContrastTooltip(style, other, style)));
    // One line break means exactly two lines for every row, including the row with no verdict.
    QCOMPARE(ContrastTooltipText(style, other, style).count(QLatin1Char('\n')), 1);
}

}  // namespace velliton

QTEST_MAIN(velliton::TestWindowCLocale)
#include "TestWindowCLocale.moc"
