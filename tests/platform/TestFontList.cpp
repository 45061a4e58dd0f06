#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ColorBox.h"
#include "platform/FontList.h"
#include "tests/support/FailOnQtWarnings.h"

namespace velliton {

using Names = std::vector<std::string>;

class TestFontList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::FailOnQtWarnings(); }
    void buildsTheListByTheRules_data();
    void buildsTheListByTheRules();
    void readsTheScreenFontsOnce();
    void defaultStandsForThePlatformFont();
    void fontBoxStartsAndRefillsWithoutASelection();
    void fontBoxTypingSelectsTheFirstEntryThatBegins();
};

void TestFontList::buildsTheListByTheRules_data()
{
    QTest::addColumn<Names>("reported");
    QTest::addColumn<Names>("list");

    QTest::newRow("nothing reported") << Names{} << Names{"Default"};
    QTest::newRow("sorted among the families")
        << Names{"Zapf", "Arial", "Courier New"} << Names{"Arial", "Courier New", "Default", "Zapf"};
    QTest::newRow("one family per character set in a row")
        << Names{"Arial", "Arial", "ARIAL", "Tahoma", "tahoma"} << Names{"Arial", "Default", "Tahoma"};
    QTest::newRow("reported again after another stays twice")
        << Names{"Arial", "Tahoma", "Arial"} << Names{"Arial", "Arial", "Default", "Tahoma"};
    QTest::newRow("sorted ignoring case, keeping the spelling")
        << Names{"courier", "Bitstream", "arial", "DejaVu"} << Names{"arial", "Bitstream", "courier", "Default", "DejaVu"};
    QTest::newRow("a family like the entry before it")
        << Names{"default", "Arial"} << Names{"Arial", "Default"};
    QTest::newRow("nothing else filtered out")
        << Names{"3D Font", ""} << Names{"", "3D Font", "Default"};
}

void TestFontList::buildsTheListByTheRules()
{
    QFETCH(Names, reported);
    QFETCH(Names, list);
    QCOMPARE(BuildFontList(reported), list);
}

void TestFontList::readsTheScreenFontsOnce()
{
    const Names &names = ScreenFontNames();
    QCOMPARE(&ScreenFontNames(), &names);
    QVERIFY(std::find(names.begin(), names.end(), "Default") != names.end());
    for (const auto &family : QFontDatabase::families())
        QVERIFY2(std::find(names.begin(), names.end(), family.toStdString()) != names.end(), qPrintable(family));
}

void TestFontList::defaultStandsForThePlatformFont()
{
    QCOMPARE(applicableFontFamily("Default"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(applicableFontFamily("Courier New"), QStringLiteral("Courier New"));
}

void TestFontList::fontBoxStartsAndRefillsWithoutASelection()
{
    FontBox box;
    QVERIFY(!box.isEditable());
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentText(), QString());

    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    box.setNames({"Arial", "Default", "Tahoma"});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.currentText(), QString());
    box.setCurrentIndex(2);
    box.setNames({"Courier"});
    QCOMPARE(box.currentText(), QString());
    QCOMPARE(changes.count(), 1);
}

void TestFontList::fontBoxTypingSelectsTheFirstEntryThatBegins()
{
    QWidget window;
    auto *box = new FontBox(&window);
    box->setNames({"Arial", "Arial Black", "Courier", "courier new", "Default"});
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();

    std::int64_t now = 0;
    box->findChild<ListTypeAhead *>()->setClockForTesting([&now] { return now; });
    QSignalSpy changes(box, &QComboBox::currentIndexChanged);

    struct Step {
        std::int64_t at;
        const char *keys;
        const char *entry;
        int changes;
    };
    const Step steps[] = {
        {1000, "a", "Arial", 1},
        {1100, "rial b", "Arial Black", 2},
        {1600, "C", "Courier", 3},
        {1700, "ourier N", "courier new", 4},
        {2199, "z", "courier new", 4},
        {2699, "d", "Default", 5},
    };
    for (const auto &step : steps) {
        now = step.at;
        QTest::keyClicks(box, step.keys);
        QCOMPARE(box->currentText(), QString::fromLatin1(step.entry));
        QCOMPARE(changes.count(), step.changes);
    }
}

}  // namespace velliton

QTEST_MAIN(velliton::TestFontList)
#include "TestFontList.moc"
