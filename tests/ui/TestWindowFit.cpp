// The window in every shipped language, with the test suite's font: no
// control moves from where the C locale has it, and every label, button and
// check box has room for its text.

#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "platform/MainWindow.h"
#include "platform/WindowTranslations.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

namespace velliton {
namespace {

// Where each named widget of the window is, labels aside: a label, and a
// check box's text, may widen into the room to their right.
std::map<QString, QRect> controlGeometries(const TMain &main)
{
    std::map<QString, QRect> placed;
    for (const QWidget *widget : main.findChildren<QWidget *>()) {
        if (qobject_cast<const QLabel *>(widget) || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString path = widget->parentWidget()->objectName() + QLatin1Char('/') + widget->objectName();
        QRect geometry(widget->mapTo(&main, QPoint(0, 0)), widget->size());
        if (qobject_cast<const QCheckBox *>(widget))
            geometry.setWidth(0);
        placed[path] = geometry;
    }
    return placed;
}

// Each text that does not fit its control, named by the control.
QStringList textsThatDoNotFit(const TMain &main)
{
    QStringList cut;
    const auto note = [&cut](const QWidget *widget, const QString &text, QSize needed) {
        cut << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                   .arg(widget->objectName(), text)
                   .arg(needed.width())
                   .arg(needed.height())
                   .arg(widget->width())
                   .arg(widget->height());
    };
    for (const QLabel *label : main.findChildren<QLabel *>()) {
        // The previews show the tabs as the page does and cut them by design.
        if (label == main.lblSelected || label == main.lblNonSelected || label->text().isEmpty())
            continue;
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height > label->height())
                note(label, label->text(), QSize(label->width(), height));
        } else if (label->sizeHint().width() > label->width() || label->sizeHint().height() > label->height()) {
            note(label, label->text(), label->sizeHint());
        }
    }
    for (const QAbstractButton *button : main.findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty() || button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (button->sizeHint().width() > button->width())
            note(button, button->text(), button->sizeHint());
    }
    for (const QGroupBox *group : main.findChildren<QGroupBox *>()) {
        // The title starts after the frame's own indent, as wide again on the right.
        const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 2 * 8;
        if (needed > group->width())
            note(group, group->title(), QSize(needed, group->height()));
    }
    const QTabBar *tabs = main.PageControl1->tabBar();
    if (tabs->sizeHint().width() > main.PageControl1->width())
        note(main.PageControl1, tabs->tabText(0) + QStringLiteral(" | ") + tabs->tabText(1), tabs->sizeHint());
    // The maker's notice ends its last line before the web link, which
    // continues that line.
    const QString notice = main.lblCopyrights->text();
    const int lastLineEnd = main.lblCopyrights->x() +
                            main.lblCopyrights->fontMetrics().horizontalAdvance(notice.section(QLatin1Char('\n'), -1));
    if (lastLineEnd >= main.lVisitWebSite->x())
        note(main.lblCopyrights, notice, QSize(lastLineEnd - main.lblCopyrights->x(), main.lblCopyrights->height()));
    return cut;
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keepsEveryControlAndFitsEveryText_data();
    void keepsEveryControlAndFitsEveryText();
    void cutsALabelLongerThanItsRoom();
    void cleanupTestCase();

private:
    std::map<QString, QRect> m_cGeometries;
};

void TestWindowFit::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    LoadWindowTranslations();
    const auto window = testing::shownMainWindow();
    m_cGeometries = controlGeometries(*window);
    QVERIFY(m_cGeometries.size() > 20);
    const QStringList cut = textsThatDoNotFit(*window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    SetMainWindow(nullptr);
}

void TestWindowFit::keepsEveryControlAndFitsEveryText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("saveButton");
    QTest::newRow("de") << "de" << "Speichern...";
    QTest::newRow("es") << "es" << "Guardar...";
    QTest::newRow("fr") << "fr" << "Enregistrer...";
    QTest::newRow("ru") << "ru" << "Сохранить...";
}

void TestWindowFit::keepsEveryControlAndFitsEveryText()
{
    QFETCH(QString, language);
    QFETCH(QString, saveButton);
    QLocale::setDefault(QLocale(language));
    LoadWindowTranslations();
    const auto window = testing::shownMainWindow();
    // The language is loaded, or the rest would prove nothing.
    QCOMPARE(window->btnCreate->text(), saveButton);

    const std::map<QString, QRect> placed = controlGeometries(*window);
    for (const auto &[path, geometry] : m_cGeometries)
        QVERIFY2(placed.count(path) && placed.at(path) == geometry, qPrintable(path));
    const QStringList cut = textsThatDoNotFit(*window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    SetMainWindow(nullptr);
}

// A translation longer than the room left of its box: the boxes stay where
// the C locale has them, and the label ends before its box.
void TestWindowFit::cutsALabelLongerThanItsRoom()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile ts(folder.filePath(QStringLiteral("velliton_de.ts")));
    QVERIFY(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TTabEditor</name>
    <message>
        <source>Font:</source>
        <translation>Die Schriftart, in der die Tabs gezeigt werden:</translation>
    </message>
</context>
</TS>
)");
    ts.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral(VELLITON_LRELEASE), {ts.fileName()});
    QVERIFY(lrelease.waitForFinished());
    QCOMPARE(lrelease.exitCode(), 0);

    QLocale::setDefault(QLocale(QLocale::German));
    LoadWindowTranslations(folder.path());
    const auto window = testing::shownMainWindow();
    const TTabEditor *panel = window->TabEditor_Selected;
    QCOMPARE(panel->lblFont->text(), QStringLiteral("Die Schriftart, in der die Tabs gezeigt werden:"));
    QVERIFY(controlGeometries(*window) == m_cGeometries);
    QVERIFY(panel->lblFont->sizeHint().width() > panel->lblFont->width());
    QCOMPARE(panel->lblFont->geometry().right() + 1 + 10, panel->cbxFont->x());
    SetMainWindow(nullptr);
}

void TestWindowFit::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
    LoadWindowTranslations();
}

}  // namespace velliton

QTEST_MAIN(velliton::TestWindowFit)
#include "TestWindowFit.moc"
