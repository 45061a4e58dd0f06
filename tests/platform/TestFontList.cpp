/*
 * Tests how font families are collected, mapped and drawn: the rules that turn reported names into
 * the sorted list with its "Default" entry, the one-time reading of screen fonts, how preview
 * names and generic names pick a family and style hint, what replaces a family that is not
 * installed, and FontBox, a combo box of family names. initTestCase installs one fixture font
 * under two foundries so Qt reports the same family twice with bracketed tags; other tests rely on
 * that pair. FontBox tests check that boxes share one list model while keeping their own
 * selections, and that type-ahead follows an injected clock.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ColorBox.h"
#include "platform/FontList.h"
#include "tests/support/FailOnQtWarnings.h"
#include "tests/support/RenamedFont.h"

namespace velliton {

using Names = std::vector<std::string>;

using testing::renamedFont;

class TestFontList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::FailOnQtWarnings();
        // One family from two foundries, as Qt reports it: "Twofold Ink [AAAA]", "Twofold Ink [BBBB]".
        for (const char *vendor : {"AAAA", "BBBB"})
            QVERIFY(QFontDatabase::addApplicationFontFromData(
                        renamedFont(testing::kFixtureFontFile, "Twofold Ink", vendor)) >= 0);
        // Qt tags a family made by several foundries with the foundry in brackets; this confirms
        // the pair was installed that way before the list tests strip the tags.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Twofold Ink [BBBB]")));
    }
    void buildsTheListByTheRules_data();
    void buildsTheListByTheRules();
    void readsTheScreenFontsOnce();
    void defaultStandsForThePlatformFont();
    void previewDrawsGenericsByStyleHintAndListsByTheirFirstInstalledFamily();
    void drawsAMissingFamilyAsTheSystemWould_data();
    void drawsAMissingFamilyAsTheSystemWould();
    void fontBoxStartsAndRefillsWithoutASelection();
    void fontBoxesShareOneListAndKeepTheirOwnSelection();
    void fontBoxTypingSelectsTheFirstEntryThatBegins();
};

void TestFontList::buildsTheListByTheRules_data()
{
    QTest::addColumn<Names>("reported");
    QTest::addColumn<Names>("list");

    // The expected lists fit this reading: "Default" is put ahead of the reported names, a name
    // equal, ignoring case, to the one just before it is dropped, keeping the first spelling, and
    // the rest is sorted stably, ignoring case.
    QTest::newRow("nothing reported") << Names{} << Names{"Default"};
    QTest::newRow("sorted among the families")
        << Names{"Zapf", "Arial", "Courier New"} << Names{"Arial", "Courier New", "Default", "Zapf"};
    QTest::newRow("one family per character set in a row")
        << Names{"Arial", "Arial", "ARIAL", "Tahoma", "tahoma"} << Names{"Arial", "Default", "Tahoma"};
    QTest::newRow("reported again after another stays twice")
        << Names{"Arial", "Tahoma", "Arial"} << Names{"Arial", "Arial", "Default", "Tahoma"};
    QTest::newRow("sorted ignoring case, keeping the spelling")
        << Names{"courier", "Bitstream", "arial", "DejaVu"} << Names{"arial", "Bitstream", "courier", "Default", "DejaVu"};
    // Here "default" directly follows the added "Default" and is dropped; in the next row "Arial"
    // sits between them, so both stay, ordered as they came.
    QTest::newRow("a family like the entry before it")
        << Names{"default", "Arial"} << Names{"Arial", "Default"};
    QTest::newRow("a family like the entry further on, in order")
        << Names{"Arial", "default"} << Names{"Arial", "Default", "default"};
    // The empty name sorts first and is kept, like any other name.
    QTest::newRow("nothing else filtered out")
        << Names{"3D Font", ""} << Names{"", "3D Font", "Default"};
}

void TestFontList::buildsTheListByTheRules()
{
    QFETCH(Names, reported);
    QFETCH(Names, list);
    QCOMPARE(BuildFontList(reported), list);
}

// Read once: a font installed while the program runs (here one the
// application adds) leaves the list as it was first read.
void TestFontList::readsTheScreenFontsOnce()
{
    const Names names = ScreenFontNames();
    QVERIFY(std::find(names.begin(), names.end(), "Default") != names.end());
    // Each family by its name, without the foundry Qt tags it with where
    // several make it; reported twice, it is listed once, as any name is.
    for (const auto &family : QFontDatabase::families()) {
        // indexOf returns -1 for an untagged family and left(-1) gives the whole string, so only
        // tagged names are shortened.
        const QString name = family.left(family.indexOf(QStringLiteral(" [")));
        QVERIFY2(std::find(names.begin(), names.end(), name.toStdString()) != names.end(), qPrintable(family));
    }
    // The two foundry entries of the fixture family collapse into one plain name.
    QCOMPARE(std::count(names.begin(), names.end(), "Twofold Ink"), 1);
    QVERIFY(std::none_of(names.begin(), names.end(), [](const std::string &name) { return name.ends_with(']'); }));

    const int id = QFontDatabase::addApplicationFontFromData(
        renamedFont(testing::kFixtureFontFile, "Added Later"));
    QVERIFY(id >= 0);
    const auto removeFont = qScopeGuard([id] { QFontDatabase::removeApplicationFont(id); });
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Added Later"});
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Added Later")));
    // The added family is known to Qt, but the second call returns the same list as the first.
    QCOMPARE(ScreenFontNames(), names);
}

void TestFontList::defaultStandsForThePlatformFont()
{
    QCOMPARE(applicableFontFamily("Default"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(applicableFontFamily("Courier New"), QStringLiteral("Courier New"));
}

void TestFontList::previewDrawsGenericsByStyleHintAndListsByTheirFirstInstalledFamily()
{
    const auto hinted = [](QFont::StyleHint hint) {
        QFont font;
        font.setStyleHint(hint);
        return font.defaultFamily();
    };
    // Guard: if the serif and monospace hints gave the same family, the generic cases below could
    // not tell the two apart.
    QVERIFY(hinted(QFont::Serif) != hinted(QFont::Monospace));
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const struct {
        const char *fontName;
        QString family;
        QFont::StyleHint hint;
    } cases[] = {
        {"DejaVu Serif", "DejaVu Serif", QFont::AnyStyle},
        {"Default", system, QFont::AnyStyle},
        {"serif", hinted(QFont::Serif), QFont::Serif},
        {"MONOSPACE", hinted(QFont::Monospace), QFont::Monospace},
        {"ui-monospace", hinted(QFont::Monospace), QFont::Monospace},
        {"cursive", hinted(QFont::Cursive), QFont::Cursive},
        {"system-ui", system, QFont::AnyStyle},
        {"No Such Family, DejaVu Serif, monospace", "DejaVu Serif", QFont::AnyStyle},
        {"No Such Family, monospace, DejaVu Serif", hinted(QFont::Monospace), QFont::Monospace},
        {"No Such Family, Nor This One", "No Such Family", QFont::AnyStyle},
        {"\"serif\"", "serif", QFont::AnyStyle},
        {"A Family Name Longer Than Thirty-One Letters", "A Family Name Longer Than Thirt", QFont::AnyStyle},
    };
    for (const auto &c : cases) {
        // Each case starts from DejaVu Sans with the Fantasy hint, so both family and hint must be
        // set by SetPreviewFamily.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::Fantasy);
        // 31 is the longest family name kept; the last case is cut to its first 31 characters.
        SetPreviewFamily(font, QString::fromUtf8(c.fontName), 31);
        QVERIFY2(font.family() == c.family, c.fontName);
        QVERIFY2(font.styleHint() == c.hint, c.fontName);
        // Only an installed family is checked as the one actually used for drawing.
        if (QFontDatabase::hasFamily(c.family))
            QVERIFY2(QFontInfo(font).family() == c.family, c.fontName);
    }
}

void TestFontList::drawsAMissingFamilyAsTheSystemWould_data()
{
    QTest::addColumn<Names>("list");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("listed");
    QTest::newRow("window font listed") << Names{"Arial", "MS Sans Serif"} << "MS Sans Serif" << 8 << true;
    QTest::newRow("listed in other case") << Names{"ms sans serif"} << "MS Sans Serif" << 8 << true;
    QTest::newRow("window font missing") << Names{"Arial", "MS Sans"} << "MS Sans Serif" << 8 << false;
    QTest::newRow("titles font missing") << Names{"Arial"} << "Courier New" << 10 << false;
    QTest::newRow("no such family") << Names{} << "Velliton No Such Family" << 12 << false;
    // Qt has it though the list does not: Qt draws it without a search.
    const QString installed = QFontDatabase::families().value(0);
    QTest::newRow("installed, not listed") << Names{"Arial"} << installed << 8 << true;
}

void TestFontList::drawsAMissingFamilyAsTheSystemWould()
{
    QFETCH(Names, list);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, listed);
    QObject owner;
    // The model is parented to owner, so it is deleted with it at the end of the test.
    const QAbstractItemModel *model = NewFontListModel(list, &owner);
    const QString drawn = DrawnFamily(model, family);
    // The deferred form must yield the same family as the direct one.
    QCOMPARE(DrawnFamilyLater(model, family).get(), drawn);
    if (listed) {
        QCOMPARE(drawn, family);
        return;
    }
    // A family expected to be missing that is installed here cannot exercise the substitution.
    if (QFontDatabase::hasFamily(family))
        QSKIP("the family is installed here");
    // A family Qt has, so that Qt draws it without a search of its own...
    QVERIFY2(drawn != family && QFontDatabase::hasFamily(drawn), qPrintable(drawn));
    // ...and the very face that search finds for the missing name.
    QCOMPARE(QFontInfo(QFont(drawn, points)).family(), QFontInfo(QFont(family, points)).family());
    // Renders a fixed line of text in the given family, so the two fonts are compared pixel by
    // pixel.
    const auto shot = [points](const QString &name) {
        QLabel label(QStringLiteral("Velliton 1.0, the tab row writer. 0123456789"));
        label.setFont(QFont(name, points));
        label.resize(label.sizeHint());
        return label.grab().toImage();
    };
    QCOMPARE(shot(drawn), shot(family));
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
    // Filling the box leaves no entry selected, so currentText stays empty.
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.currentText(), QString());
    box.setCurrentIndex(2);
    box.setNames({"Courier"});
    QCOMPARE(box.currentText(), QString());
    // The refill clears the selection without raising the count, so only the explicit selection of
    // index 2 was signalled.
    QCOMPARE(changes.count(), 1);
}

void TestFontList::fontBoxesShareOneListAndKeepTheirOwnSelection()
{
    QObject owner;
    // QPointer becomes null if the model is deleted, which the later check relies on.
    QPointer<QAbstractItemModel> list = NewFontListModel({"Arial", "Default", "Tahoma"}, &owner);
    FontBox first;
    auto second = std::make_unique<FontBox>();
    first.setNames(list);
    second->setNames(list);
    QCOMPARE(second->count(), 3);
    QCOMPARE(second->currentIndex(), -1);

    QSignalSpy changes(second.get(), &QComboBox::currentIndexChanged);
    first.setCurrentIndex(first.findText("Tahoma"));
    // MatchFixedString matches ignoring case, so "arial" finds the "Arial" entry.
    second->setCurrentIndex(second->findText("arial", Qt::MatchFixedString));
    QCOMPARE(first.currentText(), QStringLiteral("Tahoma"));
    QCOMPARE(second->currentText(), QStringLiteral("Arial"));
    // The spy is on the second box only: its single change shows the first box's selection did not
    // reach it.
    QCOMPARE(changes.count(), 1);

    // A box that gets another list, or goes, leaves the shared one whole.
    second->setNames({"Courier"});
    second.reset();
    // The model survives both the second box taking another list and its destruction, and still
    // has its three rows.
    QVERIFY(list);
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(first.currentText(), QStringLiteral("Tahoma"));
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
    // The type-ahead reads time from this clock, so the gaps between key presses are set exactly
    // by the steps below.
    box->findChild<ListTypeAhead *>()->setClockForTesting([&now] { return now; });
    QSignalSpy changes(box, &QComboBox::currentIndexChanged);

    struct Step {
        std::int64_t at;
        const char *keys;
        const char *entry;
        int changes;
    };
    // A gap of 500 ticks starts a new search: "C" at 1600 finds Courier, "d" at 2699 finds
    // Default. A gap of 499 keeps the typed text, so "z" at 2199 extends it to "courier nz",
    // matches nothing and leaves the selection and the count as they were.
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
        // Matching ignores case: "Courier N" selects the entry spelled "courier new".
        QCOMPARE(box->currentText(), QString::fromLatin1(step.entry));
        QCOMPARE(changes.count(), step.changes);
    }
}

}  // namespace velliton

QTEST_MAIN(velliton::TestFontList)
#include "TestFontList.moc"
