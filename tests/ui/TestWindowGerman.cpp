// The window on a German desktop (LANGUAGE=de, as the test's environment
// sets it): the program's own texts and Qt's dialogs speak German.

#include <QtTest>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "platform/ColorBox.h"
#include "platform/WindowTranslations.h"
#include "tests/support/ModalWatch.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::ModalWatch;

namespace velliton {

// Each test gets its own shown, active main window from init, and cleanup drops it, so no test
// sees another's edits or open dialogs.
class TestWindowGerman : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void speaksGerman();
    void saveDialogSpeaksGerman();

private:
    std::unique_ptr<TMain> m_main;
};

// Loaded once, before the first window is made, and with no default locale set here, unlike the
// fit tests.
void TestWindowGerman::initTestCase() { LoadWindowTranslations(); }

void TestWindowGerman::init()
{
    m_main = testing::shownMainWindow();
    // A failure here in init fails the test function about to run.
    QVERIFY(testing::activate(m_main.get()));
}

void TestWindowGerman::cleanup()
{
    // The window stops being the owner of message boxes before it is destroyed, so that owner
    // never points at a deleted window.
    SetMainWindow(nullptr);
    m_main.reset();
}

void TestWindowGerman::speaksGerman()
{
    // Texts from the main window, its menu actions, the page tabs, an editor panel and its colour
    // box all come from the loaded translation.
    QCOMPARE(m_main->btnCreate->text(), QStringLiteral("Speichern..."));
    QCOMPARE(m_main->actSave->text(), QStringLiteral("HTML speichern..."));
    QCOMPARE(m_main->btnClose->text(), QStringLiteral("Schließen"));
    QCOMPARE(m_main->PageControl1->tabText(0), QStringLiteral("Ausgewählter Tab"));
    const TTabEditor *panel = m_main->TabEditor_Selected;
    QCOMPARE(panel->lblBackgroundColor->text(), QStringLiteral("Hintergrundfarbe:"));
    QCOMPARE(panel->chbUnderline->text(), QStringLiteral("Unterstrichen"));
    QCOMPARE(panel->clbxFontColor->itemText(1), QStringLiteral("Schwarz"));
    QCOMPARE(m_main->actOpen->text(), QStringLiteral("HTML öffnen..."));
    // The contrast verdicts, with the German decimal comma.
    QCOMPARE(m_main->lblSelected->toolTip(),
             QStringLiteral("Textkontrast 4,40:1 erfüllt WCAG AA nicht für Text mit 12 px (nötig 4,5:1).\n"
                            "Die Tabs unterscheiden sich nur in der Farbe, und der Kontrast ihrer Hintergründe ist "
                            "2,80:1, weniger als 3:1: setzen Sie den ausgewählten Tab fett oder unterstrichen."));
}

void TestWindowGerman::saveDialogSpeaksGerman()
{
    // The watch expects one modal widget: the handler reads the chooser's button texts and closes
    // it with rejectLater, so the click that opened it can return.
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
    // Waits until the handler has run, since the chooser opens inside the click.
    QTRY_VERIFY(watch.allHandled());
    // Any modal widget beyond the expected one, such as an error box, is listed here.
    QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    // Sorted so the order the platform lays the buttons out in does not matter; "S&peichern" keeps
    // the mnemonic mark of Qt's own translation.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("Abbrechen"), QStringLiteral("S&peichern")}));
}

}  // namespace velliton

QTEST_MAIN(velliton::TestWindowGerman)
#include "TestWindowGerman.moc"
