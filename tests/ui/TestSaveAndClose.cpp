// "Save" and "Save HTML...", the caption's modified mark, and the question
// before the window closes (or the session ends) with work that exists
// nowhere else.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "document/OpenedPage.h"
#include "page/PageText.h"
#include "platform/ApplicationTitle.h"
#include "platform/ColorBox.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;
using velliton::testing::readFile;
using velliton::testing::shownCaption;
using velliton::testing::writeFile;

namespace velliton {
namespace {

const TabStyle kNonSelected{0x800000, "Tahoma", "12", 0x123456, false, true, false};
const TabStyle kSelected{0x0A0B0C, "Verdana", "14", 0xFFFFFF, true, false, true};
const std::vector<std::string> kTitles{"Home", "News"};

// The selected tabs' background the tests change to, and the page it makes.
constexpr TColor kChangedBackground = 0x0000FF;
QByteArray changedPage(const std::vector<std::string> &titles = kTitles)
{
    TabStyle selected = kSelected;
    selected.BackgroundColor = kChangedBackground;
    return QByteArray::fromStdString(BuildPageText(kNonSelected, selected, titles));
}

ModalWatch::Box closeQuestion(const QString &text) { return {"Velliton", text, QMessageBox::Warning, 3}; }

}  // namespace

class TestSaveAndClose : public QObject {
    Q_OBJECT

public:
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase()
    {
        SetApplicationTitle("Velliton");
        // A closed window must not end the test's own event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        QFile::remove(testing::settingsFile());
        m_dir = std::make_unique<QTemporaryDir>();
        m_main = testing::shownMainWindow();
        QVERIFY(activate());
    }

    void cleanup()
    {
        m_main.reset();
        m_dir.reset();
    }

    // Ctrl+S writes an opened page back into its document at once, with the
    // caption's mark from the first change until then; the document's own
    // bytes around the page stay, and a document changed on disk since it
    // was opened is refused as "Save HTML..." refuses it.
    void saveWritesAnOpenedPageBackWithoutADialog()
    {
        const QByteArray before = "<html><body>\n<h1>Site</h1>\n";
        const QByteArray after = "\n</body></html>\n";
        const auto document = [&](const QByteArray &page) { return before + page.chopped(2) + after; };
        const QString path = m_dir->filePath("site.html");
        writeFile(path, document(QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, kTitles))));
        QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString()));
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("site.html - Velliton"));
        QVERIFY(!m_main->isWindowModified());

        m_main->TabEditor_Selected->clbxBackgroundColor->setSelected(kChangedBackground);
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("site.html* - Velliton"));
        ModalWatch watch;
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.handled(), 0);
        QCOMPARE(readFile(path), document(changedPage()));
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("site.html - Velliton"));

        // The titles box marks the caption too, and a second save finds the
        // document as the first one left it.
        m_main->Memo1->setFocus();
        QTest::keyClick(m_main->Memo1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(m_main->Memo1, "More");
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("site.html* - Velliton"));
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFile(path), document(changedPage({"Home", "News", "More"})));
        QCOMPARE(watch.handled(), 0);

        const QByteArray edited = readFile(path) + "<!-- edited elsewhere -->\n";
        writeFile(path, edited);
        m_main->TabEditor_Selected->chbItalic->click();
        watch.expectMessageBox();
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{ModalWatch::errorBox(
                                    "The page could not be saved as \"" + path + "\":\n" + kDocumentChanged)});
        QCOMPARE(readFile(path), edited);
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("site.html* - Velliton"));
    }

    // With no page open, Save asks for the name; the saved file is the
    // opened page from then on, whichever command saved it. "Save HTML..."
    // still asks each time.
    void saveWithNoPageAsksForTheNameAndTheFileBecomesTheOpenedPage()
    {
        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews"));
        const QString path = m_dir->filePath("tabs.html");
        ModalWatch watch;
        watch.expect(chooseFile(path));
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.handled(), 1);
        const QByteArray first = readFile(path);
        QCOMPARE(first, QByteArray::fromStdString(m_main->pageText()));
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("tabs.html - Velliton"));

        m_main->Memo1->setPlainText(QStringLiteral("Home\nNews\nMore"));
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("tabs.html* - Velliton"));
        QVERIFY(activate());
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.handled(), 1);
        const QByteArray second = readFile(path);
        QCOMPARE(second, QByteArray::fromStdString(m_main->pageText()));
        QVERIFY(second.contains(">More</A>"));
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("tabs.html - Velliton"));

        // The button asks each time, offering the file saved; the page goes
        // on to be that file's.
        QString offered;
        watch.expect([&offered](QWidget *widget) {
            auto *chooser = qobject_cast<QFileDialog *>(widget);
            QVERIFY(chooser);
            offered = chooser->selectedFiles().value(0);
            ModalWatch::acceptLater(chooser);
        });
        watch.expectMessageBox(QMessageBox::Yes);
        m_main->TabEditor_Selected->chbItalic->click();
        QTest::mouseClick(m_main->btnCreate, Qt::LeftButton);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QVERIFY(watch.allHandled());
        QCOMPARE(offered, path);
        const QByteArray third = readFile(path);
        QCOMPARE(third, QByteArray::fromStdString(m_main->pageText()));
        QVERIFY(third != second);
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("tabs.html - Velliton"));
        m_main->TabEditor_Selected->chbItalic->click();
        QVERIFY(activate());
        QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watch.handled(), 3);
        QCOMPARE(readFile(path), second);
    }

    // A window with no page opened or saved keeps its caption exactly, and
    // closes without asking: what was typed there is not asked about.
    void aFreshWindowKeepsItsCaptionAndClosesAtOnce()
    {
        m_main->Memo1->setFocus();
        QTest::keyClicks(m_main->Memo1, "Home");
        m_main->TabEditor_Selected->chbItalic->click();
        m_main->TabEditor_NonSelected->clbxFontColor->setSelected(kChangedBackground);
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));
        QCOMPARE(shownCaption(m_main.get()), QStringLiteral("Velliton"));
        QVERIFY(!m_main->hasWorkNowhereElse());
        ModalWatch watch;
        QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        QVERIFY(watch.unexpected().isEmpty());
        QVERIFY(!m_main->isVisible());
    }

    // Every way of closing asks about an opened page's changes; Save writes
    // them back and closes, Discard closes leaving the file, Cancel keeps
    // the window, and so does a save that fails. At the end of the session
    // the answer decides whether it goes on, and the close that follows
    // asks nothing again.
    void closingWithChangesAsks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("changedOnDisk");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        for (const QString how : {"Close", "close button", "session end"}) {
            const QByteArray name = how.toUtf8();
            QTest::addRow("%s, Save", name.constData()) << how << int(QMessageBox::Save) << false << true << true;
            QTest::addRow("%s, Discard", name.constData())
                << how << int(QMessageBox::Discard) << false << true << false;
            QTest::addRow("%s, Cancel", name.constData()) << how << int(QMessageBox::Cancel) << false << false << false;
        }
        QTest::addRow("Close, Save fails") << "Close" << int(QMessageBox::Save) << true << false << false;
        QTest::addRow("session end, Save fails") << "session end" << int(QMessageBox::Save) << true << false << false;
    }

    void closingWithChangesAsks()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, changedOnDisk);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        const QString path = openPage();
        m_main->TabEditor_Selected->clbxBackgroundColor->setSelected(kChangedBackground);
        QVERIFY(m_main->hasWorkNowhereElse());
        QByteArray old = readFile(path);
        if (changedOnDisk) {
            old += "<!-- edited elsewhere -->\r\n";
            writeFile(path, old);
        }

        ModalWatch watch;
        watch.expectMessageBox(QMessageBox::StandardButton(answer));
        if (changedOnDisk)
            watch.expectMessageBox();
        bool ended = false;
        if (how == QLatin1String("Close"))
            QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        else if (how == QLatin1String("close button"))
            m_main->close();
        else
            ended = m_main->endSession([] { return true; });
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QVERIFY(watch.allHandled());
        QCOMPARE(watch.boxes().first(),
                 closeQuestion("\"" + path + "\" has changes that are not saved.\nSave them before closing?"));
        QCOMPARE(readFile(path), written ? changedPage() : old);
        if (how == QLatin1String("session end")) {
            QCOMPARE(ended, closes);
            QVERIFY(m_main->isVisible());
            if (!closes)
                return;
            m_main->close();
            QCOMPARE(watch.boxes().size(), 1);
        }
        QCOMPARE(m_main->isVisible(), !closes);
    }

    // No question where nothing would be lost: a page opened and not
    // changed, or changed back (the page is compared at the close), or a
    // session end that gives no leave to ask.
    void closingWithoutWorkToLoseAsksNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("nothing changed") << QString();
        QTest::addRow("changed back") << "back";
        QTest::addRow("session end without leave to ask") << "no leave";
    }

    void closingWithoutWorkToLoseAsksNothing()
    {
        QFETCH(QString, change);
        const QString path = openPage();
        const QByteArray old = readFile(path);
        ModalWatch watch;
        if (change == QLatin1String("back")) {
            m_main->TabEditor_Selected->chbItalic->click();
            m_main->TabEditor_Selected->chbItalic->click();
        } else if (change == QLatin1String("no leave")) {
            m_main->TabEditor_Selected->chbItalic->click();
            QVERIFY(m_main->endSession([] { return false; }));
            QVERIFY(m_main->isVisible());
            QCOMPARE(readFile(path), old);
            // The window itself still asks.
            watch.expectMessageBox(QMessageBox::Cancel);
        }
        QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        QVERIFY(watch.unexpected().isEmpty());
        QVERIFY(watch.allHandled());
        QCOMPARE(m_main->isVisible(), change == QLatin1String("no leave"));
        QCOMPARE(readFile(path), old);
    }

    // The end of the session through the application's own signal, with
    // the session manager the platform gives: offscreen it gives no leave
    // to ask, so nothing is asked or written and the end goes on (it is not
    // cancelled); the window itself still asks when it closes.
    void sessionEndThroughTheSessionManager()
    {
        auto *manager = qGuiApp->findChild<QSessionManager *>();
        QVERIFY(manager);
        QVERIFY(!manager->allowsInteraction());
        const QString path = openPage();
        const QByteArray old = readFile(path);
        m_main->TabEditor_Selected->chbItalic->click();
        QVERIFY(m_main->hasWorkNowhereElse());

        ModalWatch watch;
        emit qGuiApp->commitDataRequest(*manager);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.handled(), 0);
        QCOMPARE(readFile(path), old);
        QVERIFY(m_main->isVisible());

        watch.expectMessageBox(QMessageBox::Cancel);
        QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        QVERIFY(watch.allHandled());
        QVERIFY(m_main->isVisible());
    }

    // Work the panel-content editor reports counts in a window with no page:
    // Save there asks for the name, and a cancelled name keeps the window.
    void contentWorkAsksInAFreshWindow()
    {
        m_main->setContentWorkHook([] { return true; });
        ModalWatch watch;
        watch.expectMessageBox(QMessageBox::Save);
        watch.expect([](QWidget *widget) {
            QVERIFY(qobject_cast<QFileDialog *>(widget));
            ModalWatch::rejectLater(widget);
        });
        QTest::mouseClick(m_main->btnClose, Qt::LeftButton);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QVERIFY(watch.allHandled());
        QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{closeQuestion(
                                    "This window holds work that is not saved anywhere.\nSave it before closing?")});
        QVERIFY(m_main->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Velliton"));
    }

private:
    [[nodiscard]] bool activate() { return testing::activate(m_main.get()); }

    // Writes a page file and opens it; its name.
    QString openPage()
    {
        const QString path = m_dir->filePath("tabs.html");
        writeFile(path, QByteArray::fromStdString(BuildPageText(kNonSelected, kSelected, kTitles)));
        [&] { QVERIFY(m_main->openPage(QFile::encodeName(path).toStdString())); }();
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestSaveAndClose)
#include "TestSaveAndClose.moc"
