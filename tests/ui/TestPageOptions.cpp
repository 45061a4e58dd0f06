/*
 * Drives the main window's "Page Options" dialog through the user interface and checks that its
 * choices reach every output of the accessible page. Each test starts with no settings file and a
 * freshly shown window whose text editor holds two tab titles. A ModalWatch is given the dialog's
 * expected handler before the action that opens the dialog is triggered; the handler fills the
 * controls and queues a button press. Results are compared with the page builders called directly
 * with the same styles, titles and options. These outputs are the saved file, the clipboard, the
 * preview file and the security policy. Later tests check that choices persist across a restart
 * and how a hand-written settings file is read back.
 */
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "page/AccessiblePage.h"
#include "page/PageMarkup.h"
#include "page/PageText.h"
#include "platform/ApplicationTitle.h"
#include "platform/MainWindow.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/XdgOpenStandIn.h"
#include "tests/ui/WindowFixture.h"
#include "ui/PageOptionsDialog.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;
using velliton::testing::readFile;
using velliton::testing::XdgOpenStandIn;

// Needed so AccessibleOptions can be a QTest data column and be fetched with QFETCH in the
// data-driven settings test.
Q_DECLARE_METATYPE(velliton::AccessibleOptions)

namespace velliton {
namespace {

// Titles passed to the page builders for the expected pages; they must stay in step with the lines
// startWindow writes into Memo1, since the window builds its page from those lines.
const std::vector<std::string> kTitles = {"Home", "News \xC3\x84"};

// The entries of the dialog's lists, as the user reads them.
const QString kAccessible = QStringLiteral("Accessible");
const QString kClassic = QStringLiteral("Classic");
const QString kPush = QStringLiteral("Adds a history entry (Back returns)");
const QString kNoHistory = QStringLiteral("Leaves the address alone");
const QString kScroll = QStringLiteral("Scroll the row sideways");
const QString kVertical = QStringLiteral("Vertical: a column beside them");
const QString kHorizontal = QStringLiteral("Horizontal: a row above the panels");

// Selects a list entry by its visible text, so a renamed entry fails here with its text as the
// message. QVERIFY2 returns from pick only, but the failure is already recorded for the running
// test.
void pick(QComboBox *box, const QString &entry)
{
    const int index = box->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    box->setCurrentIndex(index);
}

// Fills the "Page Options" dialog, then presses one of its buttons.
ModalWatch::Handler inPageOptions(std::function<void(PageOptionsDialog *)> fill,
                                  QDialogButtonBox::StandardButton button)
{
    // The lambda keeps its own copies of fill and button. The press is queued through the event
    // loop with a zero timer rather than clicked directly, so the handler returns before the
    // dialog closes.
    return [fill, button](QWidget *widget) {
        auto *dialog = qobject_cast<PageOptionsDialog *>(widget);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Page Options"));
        fill(dialog);
        QTimer::singleShot(0, dialog->buttonBox->button(button), &QAbstractButton::click);
    };
}

void verifyAllHandled(const ModalWatch &watch)
{
    // Any modal window no handler took is listed in the failure message, one per line. Then every
    // expected handler must have run.
    QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    QVERIFY(watch.allHandled());
}

}  // namespace

class TestPageOptions : public QObject {
    Q_OBJECT

public:
    // QTest calls initMain before the application object exists, so the settings folder is
    // redirected before anything can read it.
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase()
    {
        SetApplicationTitle("Velliton");
        // Points the runtime folder at a temporary directory that lives as long as the test
        // object.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // Removing the settings file first makes each test start from default choices; the window
    // reads settings when it starts.
    void init()
    {
        QFile::remove(testing::settingsFile());
        startWindow();
    }

    // Destroying the window here is what writes its settings, as the restart test relies on.
    void cleanup() { m_main.reset(); }

    void optionsChosenInTheDialogShapeEveryCommand()
    {
        // Changes the selected tab style away from its start, so the expected page is built from
        // the styles read afterwards, not from defaults.
        m_main->TabEditor_Selected->chbBold->click();
        // Orientation is not touched in the dialog, so Horizontal here is what the dialog keeps
        // untouched.
        const AccessibleOptions chosen{TabHistory::Push, NarrowRow::Scroll, TabOrientation::Horizontal, "faq-"};
        ModalWatch watch;
        watch.expect(inPageOptions(
            [](PageOptionsDialog *dialog) {
                pick(dialog->cbxMarkup, kAccessible);
                pick(dialog->cbxHistory, kPush);
                pick(dialog->cbxNarrow, kScroll);
                QTest::keyClicks(dialog->edtIdPrefix, QStringLiteral("faq-"));
            },
            QDialogButtonBox::Ok));
        m_main->actPageOptions->trigger();
        verifyAllHandled(watch);
        QVERIFY(m_main->actAccessibleMarkup->isChecked());

        const TabStyle nonSelected = m_main->TabEditor_NonSelected->tabStyle();
        const TabStyle selected = m_main->TabEditor_Selected->tabStyle();
        const QByteArray expected =
            QByteArray::fromStdString(BuildPageInMarkup(PageMarkup::Accessible, nonSelected, selected, kTitles, chosen));
        // Guards against an empty test: the chosen options must change the page, or matching
        // output would prove nothing.
        QVERIFY(expected != QByteArray::fromStdString(
                                BuildPageInMarkup(PageMarkup::Accessible, nonSelected, selected, kTitles)));

        QTemporaryDir dir;
        const QString path = dir.filePath("tabs.html");
        // Ctrl+S opens a save dialog that chooseFile answers with this path; the saved bytes must
        // equal the built page exactly.
        watch.expect(chooseFile(path));
        activate();
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        verifyAllHandled(watch);
        QCOMPARE(readFile(path), expected);

        activate();
        // Ctrl+Shift+C puts the same page on the clipboard both as plain text and as HTML.
        QTest::keyClick(m_main.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text().toUtf8(), expected);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->html().toUtf8(), expected);

        XdgOpenStandIn standIn;
        // F12 opens a preview through xdg-open. Its first argument is read as a file URL, and that
        // file is the page with a charset line and CRLF put in front.
        QTest::keyClick(m_main.get(), Qt::Key_F12);
        QTRY_VERIFY(standIn.done());
        const QString preview = QUrl::fromEncoded(standIn.arguments().first()).toLocalFile();
        QCOMPARE(readFile(preview), "<meta charset=\"utf-8\">\r\n" + expected);

        // The policy line, as text only, for the page the options describe.
        const std::string policy = AccessiblePagePolicy(nonSelected, selected, chosen);
        // The policy carries a script hash, and the second check shows the options take part in
        // that hash.
        QVERIFY(policy.starts_with("script-src 'sha256-"));
        QVERIFY(policy != AccessiblePagePolicy(nonSelected, selected));
        m_main->actCopySecurityPolicy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text().toStdString(), policy);
        // The policy is copied as plain text only, unlike the page copy above.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }

    void optionsSurviveARestartAndCancelChangesNothing()
    {
        // Narrow is left at Wrap because the dialog's narrow list is not touched in this test.
        const AccessibleOptions chosen{TabHistory::None, NarrowRow::Wrap, TabOrientation::Vertical, "x_1"};
        ModalWatch watch;
        watch.expect(inPageOptions(
            [](PageOptionsDialog *dialog) {
                pick(dialog->cbxMarkup, kAccessible);
                pick(dialog->cbxHistory, kNoHistory);
                pick(dialog->cbxOrientation, kVertical);
                QTest::keyClicks(dialog->edtIdPrefix, QStringLiteral("x_1"));
            },
            QDialogButtonBox::Ok));
        m_main->actPageOptions->trigger();
        verifyAllHandled(watch);

        // A window that ends has stored its last choices.
        m_main.reset();
        const QByteArray stored = readFile(testing::settingsFile());
        // The stored file is kept raw so the cancelled dialog below can be shown to change no byte
        // of it.
        QVERIFY2(stored.contains("orientation=vertical"), stored.constData());
        startWindow();
        QVERIFY(m_main->actAccessibleMarkup->isChecked());
        const std::string page = m_main->pageText();
        // After the restart the page must be rebuilt from the stored options, not from defaults.
        QCOMPARE(page, BuildPageInMarkup(PageMarkup::Accessible, m_main->TabEditor_NonSelected->tabStyle(),
                                         m_main->TabEditor_Selected->tabStyle(), kTitles, chosen));

        // The reopened dialog must show the stored choices; every control is then changed and
        // Cancel pressed.
        watch.expect(inPageOptions(
            [](PageOptionsDialog *dialog) {
                QCOMPARE(dialog->cbxMarkup->currentText(), kAccessible);
                QCOMPARE(dialog->cbxHistory->currentText(), kNoHistory);
                QCOMPARE(dialog->cbxOrientation->currentText(), kVertical);
                QCOMPARE(dialog->edtIdPrefix->text(), QStringLiteral("x_1"));
                pick(dialog->cbxMarkup, kClassic);
                pick(dialog->cbxHistory, kPush);
                pick(dialog->cbxOrientation, kHorizontal);
                QTest::keyClicks(dialog->edtIdPrefix, QStringLiteral("zz"));
            },
            QDialogButtonBox::Cancel));
        m_main->actPageOptions->trigger();
        verifyAllHandled(watch);
        QVERIFY(m_main->actAccessibleMarkup->isChecked());
        QCOMPARE(m_main->pageText(), page);
        m_main.reset();
        // Destroying the window writes settings again, and after the cancel they must match the
        // earlier bytes.
        QCOMPARE(readFile(testing::settingsFile()), stored);
    }

    void theIdPrefixTakesOnlyWhatAnIdAllows()
    {
        ModalWatch watch;
        watch.expect(inPageOptions(
            [](PageOptionsDialog *dialog) {
                pick(dialog->cbxMarkup, kAccessible);
                QCOMPARE(dialog->lblIdPrefixRule->text(), QStringLiteral("ASCII letters, digits, - and _ only."));
                // Typing filters per character: the blank, slash, non-ASCII key, hash and dot are
                // each dropped, so "a b/", that key and "#c-_9." leave "abc-_9".
                QTest::keyClicks(dialog->edtIdPrefix, QStringLiteral("a b/"));
                QTest::sendKeyEvent(QTest::Click, dialog->edtIdPrefix, Qt::Key_Udiaeresis, QStringLiteral("\u00FC"),
                                    Qt::NoModifier);
                QTest::keyClicks(dialog->edtIdPrefix, QStringLiteral("#c-_9."));
                QCOMPARE(dialog->edtIdPrefix->text(), QStringLiteral("abc-_9"));
                // Pasted text with a blank is refused whole.
                QGuiApplication::clipboard()->setText(QStringLiteral("x y"));
                QTest::keySequence(dialog->edtIdPrefix, QKeySequence::Paste);
                QCOMPARE(dialog->edtIdPrefix->text(), QStringLiteral("abc-_9"));
            },
            QDialogButtonBox::Ok));
        m_main->actPageOptions->trigger();
        verifyAllHandled(watch);
        // The filtered text is what the window keeps after Ok.
        QCOMPARE(m_main->accessibleOptions().idPrefix, "abc-_9");
    }

    // The accessible page's options, and its policy item, are there only
    // while its markup is chosen; the narrow screen choice only for a row.
    // The dialog and the menu's markup item show one setting.
    void classicMarkupDisablesTheAccessibleOptions()
    {
        // The three menu entries must sit next to each other in the order markup, options, policy.
        const QList<QAction *> actions = m_main->btnCreate->actions();
        QCOMPARE(actions.indexOf(m_main->actPageOptions), actions.indexOf(m_main->actAccessibleMarkup) + 1);
        QCOMPARE(actions.indexOf(m_main->actCopySecurityPolicy), actions.indexOf(m_main->actPageOptions) + 1);
        QCOMPARE(m_main->actPageOptions->text(), QStringLiteral("Page Options..."));
        QCOMPARE(m_main->actCopySecurityPolicy->text(), QStringLiteral("Copy Security Policy"));
        QVERIFY(!m_main->actCopySecurityPolicy->isEnabled());

        // The dialog's option controls that can be used, by name.
        const auto enabled = [](const PageOptionsDialog *dialog) {
            QStringList names;
            for (const QWidget *control : std::initializer_list<const QWidget *>{
                     dialog->cbxHistory, dialog->cbxNarrow, dialog->cbxOrientation, dialog->edtIdPrefix})
                if (control->isEnabled())
                    names << control->objectName();
            return names;
        };
        const QStringList all = {"cbxHistory", "cbxNarrow", "cbxOrientation", "edtIdPrefix"};
        const QStringList none;
        ModalWatch watch;
        watch.expect(inPageOptions(
            [&](PageOptionsDialog *dialog) {
                QCOMPARE(dialog->cbxMarkup->currentText(), kClassic);
                QCOMPARE(enabled(dialog), none);
                pick(dialog->cbxMarkup, kAccessible);
                QCOMPARE(enabled(dialog), all);
                pick(dialog->cbxOrientation, kVertical);
                // A vertical tab column turns off only the narrow screen choice, which applies to
                // a row.
                QCOMPARE(enabled(dialog), QStringList({"cbxHistory", "cbxOrientation", "edtIdPrefix"}));
                pick(dialog->cbxMarkup, kClassic);
                QCOMPARE(enabled(dialog), none);
                pick(dialog->cbxMarkup, kAccessible);
                pick(dialog->cbxOrientation, kHorizontal);
                QCOMPARE(enabled(dialog), all);
            },
            QDialogButtonBox::Cancel));
        m_main->actPageOptions->trigger();
        verifyAllHandled(watch);
        QVERIFY(!m_main->actCopySecurityPolicy->isEnabled());

        // The menu's markup item alone is enough to enable the policy copy, without opening the
        // dialog.
        m_main->actAccessibleMarkup->trigger();
        QVERIFY(m_main->actCopySecurityPolicy->isEnabled());
        watch.expect(inPageOptions(
            [&](PageOptionsDialog *dialog) {
                QCOMPARE(dialog->cbxMarkup->currentText(), kAccessible);
                QCOMPARE(enabled(dialog), all);
                // Choosing Classic with Ok clears the menu's markup item, as both show the same
                // setting.
                pick(dialog->cbxMarkup, kClassic);
            },
            QDialogButtonBox::Ok));
        m_main->actPageOptions->trigger();
        verifyAllHandled(watch);
        QVERIFY(!m_main->actAccessibleMarkup->isChecked());
        QVERIFY(!m_main->actCopySecurityPolicy->isEnabled());
    }

    // What a settings file, written by hand or by an older or damaged
    // program, gives; without options every page is the one written before
    // they existed.
    void settingsFileGivesThePage_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<AccessibleOptions>("expected");

        // A default AccessibleOptions is what every unreadable or absent option falls back to.
        const AccessibleOptions defaults;
        QTest::newRow("no file") << QByteArray() << false << defaults;
        QTest::newRow("accessible, no options") << QByteArray("[General]\naccessibleMarkup=true\n") << true << defaults;
        // Options are read even while classic markup is chosen, so they are ready when the
        // accessible markup is switched on.
        QTest::newRow("classic with options")
            << QByteArray("[General]\naccessibleMarkup=false\nhistory=push\nnarrow=scroll\nidPrefix=faq-\n") << false
            << AccessibleOptions{TabHistory::Push, NarrowRow::Scroll, TabOrientation::Horizontal, "faq-"};
        // Option words match in any letter case, while the prefix keeps its case as written.
        QTest::newRow("any case")
            << QByteArray("[General]\naccessibleMarkup=true\nhistory=PUSH\nnarrow=Scroll\norientation=Horizontal\n"
                          "idPrefix=Faq_2\n")
            << true << AccessibleOptions{TabHistory::Push, NarrowRow::Scroll, TabOrientation::Horizontal, "Faq_2"};
        QTest::newRow("vertical")
            << QByteArray("[General]\naccessibleMarkup=true\norientation=VERTICAL\nhistory=None\n") << true
            << AccessibleOptions{TabHistory::None, NarrowRow::Wrap, TabOrientation::Vertical, ""};
        // A word that names no choice, an empty value, or a prefix with a blank gives no change,
        // and every option here ends at its default.
        QTest::newRow("unknown words")
            << QByteArray("[General]\naccessibleMarkup=true\nhistory=back\nnarrow=\norientation=diagonal\n"
                          "idPrefix=a b\n")
            << true << defaults;
        // Near misses such as "push2" and "wraps" are refused, as is a prefix holding bytes
        // outside ASCII.
        QTest::newRow("prefix of other characters")
            << QByteArray("[General]\naccessibleMarkup=true\nhistory=push2\nnarrow=wraps\nidPrefix=caf\xC3\xA9\n")
            << true << defaults;
    }

    void settingsFileGivesThePage()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, accessible);
        QFETCH(AccessibleOptions, expected);
        // The old window is destroyed first, because its shutdown writes settings and would
        // otherwise overwrite the file written below.
        m_main.reset();
        // An empty row leaves no file at all, since init already removed it.
        if (!file.isEmpty()) {
            // The settings folder may not exist yet in the private config location, so it is
            // created before the write.
            QVERIFY(QDir().mkpath(QFileInfo(testing::settingsFile()).path()));
            testing::writeFile(testing::settingsFile(), file);
        }
        startWindow();

        QCOMPARE(m_main->pageMarkup(), accessible ? PageMarkup::Accessible : PageMarkup::Classic);
        QVERIFY(m_main->accessibleOptions() == expected);
        const TabStyle nonSelected = m_main->TabEditor_NonSelected->tabStyle();
        const TabStyle selected = m_main->TabEditor_Selected->tabStyle();
        // A classic page is built without options, so options read from the file must not change
        // it.
        QCOMPARE(m_main->pageText(), accessible
                                         ? BuildAccessiblePageText(nonSelected, selected, kTitles, expected)
                                         : BuildPageText(nonSelected, selected, kTitles));
    }

private:
    // The memo text is set after activation, and its two lines become the tab titles the tests
    // compare against kTitles.
    void startWindow()
    {
        m_main = testing::shownMainWindow();
        activate();
        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews \u00C4"));
    }

    void activate() { QVERIFY(testing::activate(m_main.get())); }

    QTemporaryDir m_runtime;
    // Owns the window under test; resetting it closes the window and writes its settings.
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestPageOptions)
#include "TestPageOptions.moc"
