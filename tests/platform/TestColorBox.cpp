/*
 * Drives a ColorBox in a shown window by mouse, keyboard and direct assignment, then checks its
 * list, its value, its custom colour and its swatch icons. Each test gets a fresh window and box
 * from init(), with the classic system scheme, and cleanup() deletes them. Handlers record
 * clicked() and changed() together with Selected() at that moment, and separately record the
 * colour that each selectedChanged() carries. Colour dialogs opened by the box are answered
 * through ModalWatch, and each expectation must be registered before the action that opens the
 * dialog.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "platform/ColorBox.h"
#include "tests/support/PickEntry.h"
#include "tests/support/FailOnQtWarnings.h"
#include "tests/support/ModalWatch.h"

namespace velliton {
namespace {

// What the box raised, with its value at that moment ("clicked 0x0000FF");
// for selectedChanged() the value it carried.
using Events = std::vector<std::string>;

// Formats a colour as "0x" plus upper-case hex digits, padded to at least six, so 0x0000FF reads
// "0x0000FF" and a system colour keeps all eight digits, e.g. "0xFF00000F". toUpper also turns the
// prefix into "0X", which replace() sets back to "0x".
std::string hex(TColor color)
{
    return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(color), 6, 16, QLatin1Char('0')).toUpper().replace("0X", "0x").toStdString();
}

// Renders the icon at 16x12 and takes the pixel at (8, 6) as the swatch's colour.
QColor pixelAtCentre(const QIcon &icon)
{
    const QImage image = icon.pixmap(QSize(16, 12)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// What a colour dialog showed when it opened: its colour and its first
// custom-colour slot.
struct DialogSeen {
    // The dialog's current colour at the moment it opened.
    QColor preset;
    // QColorDialog's first custom-colour slot, which is static and shared by all dialogs.
    QColor slot0;
};

// Answers a colour dialog: confirms `choice`, or cancels when there is none.
testing::ModalWatch::Handler answerColorDialog(std::optional<QColor> choice, DialogSeen *seen)
{
    // choice is captured by value, but seen is a pointer, so the DialogSeen must outlive the
    // dialog being answered.
    return [choice, seen](QWidget *widget) {
        auto *dialog = qobject_cast<QColorDialog *>(widget);
        QVERIFY(dialog);
        seen->preset = dialog->currentColor();
        seen->slot0 = QColorDialog::customColor(0);
        if (choice) {
            dialog->setCurrentColor(*choice);
            testing::ModalWatch::acceptLater(dialog);
        } else {
            testing::ModalWatch::rejectLater(dialog);
        }
    };
}

}  // namespace

// Every slot runs between init() and cleanup(), so each one sees a newly built box.
class TestColorBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::FailOnQtWarnings(); }
    void init();
    void cleanup();

    void listsTheColoursInOrder();
    void startsOnBlackWithABlackCustomColour();
    void assigningSelectsTheFirstNamedEntryOrTheCustomColour_data();
    void assigningSelectsTheFirstNamedEntryOrTheCustomColour();
    void swatchesShowTheSchemeAndTheCustomColour();
    void notifiesInOrder_data();
    void notifiesInOrder();
    void rePickingCustomWithTheMouseAsksAgain();
    void typingSelectsTheFirstEntryThatBegins();

private:
    // Carried through the data table as an int, then cast back before being passed to perform().
    enum class Action {
        MouseRed,
        MouseCustom,
        ArrowUpToCustom,
        TypeCToCustom,
        EnterInOpenList,
        EnterOnClosedCustom,
        MouseBlack,
    };
    void perform(Action action);

    // Parent of m_box, so deleting the window also destroys the box.
    QWidget *m_window = nullptr;
    ColorBox *m_box = nullptr;
    // Signal records taken in emission order; tests clear them after their own set-up steps.
    Events m_events;
    Events m_selectedChanges;
};

void TestColorBox::init()
{
    // Some tests change the shared scheme and leave it changed, so each test starts by restoring
    // the classic one.
    SetSysColorTable(ClassicSysColors());
    m_window = new QWidget;
    m_box = new ColorBox(m_window);
    m_box->setGeometry(8, 8, 145, 22);
    m_window->resize(200, 60);
    m_window->show();
    // The window must be active, and the box focused, before key clicks reach the box.
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_box->setFocus();
    m_events.clear();
    m_selectedChanges.clear();
    // Connected after construction, so nothing the box emits while being built is recorded.
    connect(m_box, &ColorBox::clicked, this, [this] { m_events.push_back("clicked " + hex(m_box->Selected())); });
    connect(m_box, &ColorBox::changed, this, [this] { m_events.push_back("changed " + hex(m_box->Selected())); });
    // Marks any emission where the carried colour differs from what Selected() returns at that
    // moment.
    connect(m_box, &ColorBox::selectedChanged, this, [this](TColor color) {
        m_selectedChanges.push_back(hex(color) + (color == m_box->Selected() ? "" : " while Selected() differs"));
    });
}

void TestColorBox::cleanup()
{
    // Deleting the window destroys the box with it; both pointers are cleared so none is left
    // dangling.
    delete m_window;
    m_window = nullptr;
    m_box = nullptr;
}

void TestColorBox::listsTheColoursInOrder()
{
    struct Entry {
        const char *name;
        std::uint32_t value;
    };
    // Fifty-one rows: "Custom..." first, then the 16 basic colours, 4 further named colours and 30
    // system colours, each system colour being 0xFF000000 plus its table index.
    const Entry expected[] = {
        {"Custom...", 0x000000},
        {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000}, {"Purple", 0x800080}, {"Teal", 0x808000}, {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF}, {"Lime", 0x00FF00}, {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
        {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
        {"Active Border", 0xFF00000A}, {"Active Caption", 0xFF000002},
        {"Application Workspace", 0xFF00000C}, {"Background", 0xFF000001},
        {"Button Face", 0xFF00000F}, {"Button Highlight", 0xFF000014},
        {"Button Shadow", 0xFF000010}, {"Button Text", 0xFF000012},
        {"Caption Text", 0xFF000009}, {"Gradient Active Caption", 0xFF00001B},
        {"Gradient Inactive Caption", 0xFF00001C}, {"Gray Text", 0xFF000011},
        {"Highlight Background", 0xFF00000D}, {"Highlight Text", 0xFF00000E},
        {"Hot Light", 0xFF00001A}, {"Inactive Border", 0xFF00000B},
        {"Inactive Caption", 0xFF000003}, {"Inactive Caption Text", 0xFF000013},
        {"Info Background", 0xFF000018}, {"Info Text", 0xFF000017},
        {"Menu Background", 0xFF000004}, {"Menu Bar", 0xFF00001E},
        {"Menu Highlight", 0xFF00001D}, {"Menu Text", 0xFF000007},
        {"Scroll Bar", 0xFF000000}, {"3D Dark Shadow", 0xFF000015},
        {"3D Light", 0xFF000016}, {"Window Background", 0xFF000005},
        {"Window Frame", 0xFF000006}, {"Window Text", 0xFF000008},
    };
    // The count is checked first, so the loop cannot read past the end of expected.
    QCOMPARE(m_box->count(), 51);
    for (int i = 0; i < m_box->count(); ++i) {
        const auto &entry = expected[i];
        QCOMPARE(m_box->itemText(i), QString::fromLatin1(entry.name));
        // Compared as hex strings so a failure prints readable values.
        QCOMPARE(hex(m_box->colorAt(i)), hex(static_cast<TColor>(entry.value)));
    }
}

void TestColorBox::startsOnBlackWithABlackCustomColour()
{
    QCOMPARE(m_box->currentText(), QStringLiteral("Black"));
    QCOMPARE(m_box->Selected(), 0);
    QCOMPARE(m_box->customColor(), 0);
}

void TestColorBox::assigningSelectsTheFirstNamedEntryOrTheCustomColour_data()
{
    QTest::addColumn<TColor>("before");
    QTest::addColumn<TColor>("assigned");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<TColor>("custom");
    // selectedChanged() from the second assignment: once for a new value, never for the same.
    QTest::addColumn<Events>("selectedChanges");

    // The custom colour of a fresh box, which is black.
    const TColor none = 0x000000;
    QTest::newRow("sky blue") << none << TColor(0xF0CAA6) << "Sky Blue" << none << Events{"0xF0CAA6"};
    QTest::newRow("a colour no entry has") << none << TColor(0x123456) << "Custom..." << TColor(0x123456)
                                           << Events{"0x123456"};
    // System entry 15 has its own named entry; entry 25 has none, so it falls to "Custom..." and
    // becomes the custom colour.
    QTest::newRow("a system colour") << none << SystemColor(15) << "Button Face" << none << Events{"0xFF00000F"};
    QTest::newRow("a system colour without an entry") << none << SystemColor(25) << "Custom..." << SystemColor(25)
                                                      << Events{"0xFF000019"};
    // Black onto a black box changes nothing, so selectedChanged() stays silent.
    QTest::newRow("black, with a black custom colour") << none << TColor(0x000000) << "Black" << none << Events{};
    // Picking a named entry leaves the earlier custom colour in place.
    QTest::newRow("a named colour keeps the custom colour") << TColor(0x123456) << TColor(0x0000FF) << "Red" << TColor(0x123456)
                                                            << Events{"0x0000FF"};
    QTest::newRow("the custom colour again") << TColor(0x123456) << TColor(0x123456) << "Custom..." << TColor(0x123456)
                                             << Events{};
    QTest::newRow("another custom colour") << TColor(0x123456) << TColor(0x654321) << "Custom..." << TColor(0x654321)
                                           << Events{"0x654321"};
}

void TestColorBox::assigningSelectsTheFirstNamedEntryOrTheCustomColour()
{
    QFETCH(TColor, before);
    QFETCH(TColor, assigned);
    QFETCH(QString, entry);
    QFETCH(TColor, custom);
    QFETCH(Events, selectedChanges);

    // The first assignment only sets up the custom colour; clearing afterwards keeps just the
    // second assignment's signals.
    m_box->setSelected(before);
    m_selectedChanges.clear();
    m_box->setSelected(assigned);
    QCOMPARE(m_box->currentText(), entry);
    QCOMPARE(hex(m_box->Selected()), hex(assigned));
    QCOMPARE(hex(m_box->customColor()), hex(custom));
    // Assigning from code never raises clicked() or changed().
    QVERIFY(m_events.empty());
    QCOMPARE(m_selectedChanges, selectedChanges);
}

void TestColorBox::swatchesShowTheSchemeAndTheCustomColour()
{
    SysColorTable scheme = ClassicSysColors();
    scheme[15] = 0x00112233;
    SetSysColorTable(scheme);
    m_box->setSelected(0x123456);
    // The list is opened and closed once before its icons are read.
    m_box->showPopup();
    m_box->hidePopup();

    // Custom colour 0x123456 shows as red 0x56, green 0x34 and blue 0x12.
    QCOMPARE(pixelAtCentre(m_box->itemIcon(ColorBox::kCustomIndex)), QColor(0x56, 0x34, 0x12));
    // The swatch follows the changed scheme entry 15 (0x00112233), not the classic one.
    QCOMPARE(pixelAtCentre(m_box->itemIcon(m_box->findText("Button Face"))), QColor(0x33, 0x22, 0x11));
    QCOMPARE(pixelAtCentre(m_box->itemIcon(m_box->findText("Sky Blue"))), QColor(0xA6, 0xCA, 0xF0));
    // Opening and closing the list leaves the value unchanged.
    QCOMPARE(m_box->Selected(), 0x123456);
}

void TestColorBox::perform(Action action)
{
    switch (action) {
    case Action::MouseRed:
        testing::pickWithMouse(m_box, m_box->findText("Red"));
        break;
    case Action::MouseCustom:
        testing::pickWithMouse(m_box, ColorBox::kCustomIndex);
        break;
    case Action::ArrowUpToCustom:
        // From "Black" at index 1, Up moves to "Custom..." at index 0.
        QTest::keyClick(m_box, Qt::Key_Up);
        break;
    case Action::TypeCToCustom:
        // "Custom..." is the first entry that begins with "c", ahead of "Caption Text".
        QTest::keyClicks(m_box, "c");
        break;
    case Action::EnterInOpenList:
        m_box->showPopup();
        QTRY_VERIFY(m_box->view()->isVisible());
        // Up moves the highlight from "Black" to "Custom..."; Return then picks it.
        QTest::keyClick(m_box->view(), Qt::Key_Up);
        QTest::keyClick(m_box->view(), Qt::Key_Return);
        break;
    case Action::EnterOnClosedCustom:
        // Selecting directly raises selectedChanged() with the custom colour, which the clear
        // below discards.
        m_box->setCurrentIndex(ColorBox::kCustomIndex);
        // The set-up's own change of value is not the action's.
        m_selectedChanges.clear();
        QTest::keyClick(m_box, Qt::Key_Return);
        break;
    case Action::MouseBlack:
        testing::pickWithMouse(m_box, m_box->findText("Black"));
        break;
    }
}

void TestColorBox::notifiesInOrder_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<std::optional<QColor>>("choice");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<Events>("events");
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Events>("selectedChanges");

    const std::optional<QColor> red = QColor(255, 0, 0);
    const std::optional<QColor> cancel;
    const QString custom = QStringLiteral("Custom...");
    // The box starts on "Black" with the custom colour 0x123456.
    QTest::newRow("mouse on a named colour") << int(Action::MouseRed) << cancel << false
                                             << Events{"clicked 0x0000FF", "changed 0x0000FF"} << TColor(0x0000FF)
                                             << "Red" << Events{"0x0000FF"};
    // The dialog's red, QColor(255, 0, 0), becomes TColor 0x0000FF. clicked() still carries the
    // stored custom colour, and only changed() sees red.
    QTest::newRow("mouse on Custom..., confirmed") << int(Action::MouseCustom) << red << true
                                                   << Events{"clicked 0x123456", "changed 0x0000FF"} << TColor(0x0000FF)
                                                   << custom << Events{"0x123456", "0x0000FF"};
    QTest::newRow("mouse on Custom..., cancelled") << int(Action::MouseCustom) << cancel << true
                                                   << Events{"clicked 0x123456"} << TColor(0x123456)
                                                   << custom << Events{"0x123456"};
    // Moving onto "Custom..." by keyboard opens no dialog and raises both signals with the stored
    // custom colour.
    QTest::newRow("arrow key onto Custom...") << int(Action::ArrowUpToCustom) << cancel << false
                                              << Events{"clicked 0x123456", "changed 0x123456"} << TColor(0x123456)
                                              << custom << Events{"0x123456"};
    QTest::newRow("typing onto Custom...") << int(Action::TypeCToCustom) << cancel << false
                                           << Events{"clicked 0x123456", "changed 0x123456"} << TColor(0x123456)
                                           << custom << Events{"0x123456"};
    QTest::newRow("Enter in the open list on Custom...") << int(Action::EnterInOpenList) << cancel << false
                                                         << Events{"clicked 0x123456", "changed 0x123456"} << TColor(0x123456)
                                                         << custom << Events{"0x123456"};
    // Enter on the closed box opens the dialog but raises neither clicked() nor changed().
    QTest::newRow("Enter on the closed Custom..., confirmed") << int(Action::EnterOnClosedCustom) << red << true
                                                              << Events{} << TColor(0x0000FF)
                                                              << custom << Events{"0x0000FF"};
    QTest::newRow("Enter on the closed Custom..., cancelled") << int(Action::EnterOnClosedCustom) << cancel << true
                                                              << Events{} << TColor(0x123456)
                                                              << custom << Events{};
    // Re-picking the current entry raises both signals, but no selectedChanged(), because the
    // value is the same.
    QTest::newRow("mouse on the entry already selected") << int(Action::MouseBlack) << cancel << false
                                                         << Events{"clicked 0x000000", "changed 0x000000"} << TColor(0x000000)
                                                         << "Black" << Events{};
}

void TestColorBox::notifiesInOrder()
{
    QFETCH(int, action);
    QFETCH(std::optional<QColor>, choice);
    QFETCH(bool, asks);
    QFETCH(Events, events);
    QFETCH(TColor, value);
    QFETCH(QString, entry);
    QFETCH(Events, selectedChanges);

    // Sets the custom colour to 0x123456, then moves to "Black" while keeping that custom colour.
    m_box->setSelected(0x123456);
    m_box->setSelected(0x000000);
    m_events.clear();
    m_selectedChanges.clear();

    testing::ModalWatch watch;
    DialogSeen seen;
    // Registered before perform(), because the dialog opens during the action itself.
    if (asks)
        watch.expect(answerColorDialog(choice, &seen));
    perform(static_cast<Action>(action));

    // No modal opened that was not expected, and every expected one was answered; rows without a
    // dialog expect none.
    QCOMPARE(watch.unexpected(), QStringList());
    QVERIFY(watch.allHandled());
    if (asks) {
        // The dialog opens preset to the custom colour and also places it in the first custom
        // slot.
        QCOMPARE(seen.preset, QColor(0x56, 0x34, 0x12));
        QCOMPARE(seen.slot0, QColor(0x56, 0x34, 0x12));
    }
    QCOMPARE(m_events, events);
    QCOMPARE(m_selectedChanges, selectedChanges);
    QCOMPARE(m_box->currentText(), entry);
    QCOMPARE(hex(m_box->Selected()), hex(value));
    // The custom colour follows the final value only while "Custom..." is selected; otherwise it
    // stays 0x123456.
    QCOMPARE(hex(m_box->customColor()), hex(entry == QLatin1String("Custom...") ? value : 0x123456));
    // After a confirmed dialog, the custom swatch shows the chosen colour.
    if (choice)
        QCOMPARE(pixelAtCentre(m_box->itemIcon(ColorBox::kCustomIndex)), *choice);
}

void TestColorBox::rePickingCustomWithTheMouseAsksAgain()
{
    testing::ModalWatch watch;
    DialogSeen first;
    DialogSeen second;
    // Dialogs are answered in registration order: red for the first pick, then blue.
    watch.expect(answerColorDialog(QColor(255, 0, 0), &first));
    watch.expect(answerColorDialog(QColor(0, 0, 255), &second));
    testing::pickWithMouse(m_box, ColorBox::kCustomIndex);
    testing::pickWithMouse(m_box, ColorBox::kCustomIndex);

    QVERIFY(watch.allHandled());
    QCOMPARE(watch.unexpected(), QStringList());
    // The second dialog opens on the first dialog's choice.
    QCOMPARE(second.preset, QColor(255, 0, 0));
    // Blue, QColor(0, 0, 255), is TColor 0xFF0000.
    QCOMPARE(m_events, (Events{"clicked 0x000000", "changed 0x0000FF", "clicked 0x0000FF", "changed 0xFF0000"}));
    // Moving onto the black "Custom..." from "Black" changes no value; each dialog does.
    QCOMPARE(m_selectedChanges, (Events{"0x0000FF", "0xFF0000"}));
}

void TestColorBox::typingSelectsTheFirstEntryThatBegins()
{
    std::int64_t now = 0;
    auto *typeAhead = m_box->findChild<ListTypeAhead *>();
    QVERIFY(typeAhead);
    // The clock reads now by reference, so setting now before each step fixes the time between
    // keys.
    typeAhead->setClockForTesting([&now] { return now; });

    struct Step {
        std::int64_t at;
        const char *keys;
        const char *entry;
    };
    // "m" selects Maroon, "e" makes "me", which selects Medium Gray, and "n" makes "men", which
    // selects Menu Background; "3" at 3100 comes 500 after 2600 and starts over.
    const Step steps[] = {
        {1000, "s", "Silver"},
        {1100, "K", "Sky Blue"},
        {1599, "y b", "Sky Blue"},   // still one search: "sky b"
        {2000, "x", "Sky Blue"},     // "sky bx" begins no entry
        {2500, "m", "Maroon"},       // 500 ms after the last key: a new search
        {2600, "en", "Menu Background"},
        {3100, "3", "3D Dark Shadow"},
    };
    for (const auto &step : steps) {
        now = step.at;
        QTest::keyClicks(m_box, step.keys);
        QCOMPARE(m_box->currentText(), QString::fromLatin1(step.entry));
    }
    // Each key that moved the selection raised both notifications.
    QCOMPARE(m_events, (Events{"clicked 0xC0C0C0", "changed 0xC0C0C0", "clicked 0xF0CAA6", "changed 0xF0CAA6",
                               "clicked 0x000080", "changed 0x000080", "clicked 0xA4A0A0", "changed 0xA4A0A0",
                               "clicked 0xFF000004", "changed 0xFF000004", "clicked 0xFF000015", "changed 0xFF000015"}));

    // In the open list typing moves the highlight; Enter then picks it.
    m_events.clear();
    // Far past the last key, so typing in the list starts a new search.
    now = 10000;
    m_box->showPopup();
    QTRY_VERIFY(m_box->view()->isVisible());
    // "g" first reaches Green, which comes before Gray, and "gr" stays on it.
    QTest::keyClicks(m_box->view(), "gr");
    QCOMPARE(m_box->view()->currentIndex().data().toString(), QStringLiteral("Green"));
    // The closed box keeps its value until Return confirms the highlight.
    QCOMPARE(m_box->currentText(), QStringLiteral("3D Dark Shadow"));
    QTest::keyClick(m_box->view(), Qt::Key_Return);
    QCOMPARE(m_events, (Events{"clicked 0x008000", "changed 0x008000"}));
}

}  // namespace velliton

QTEST_MAIN(velliton::TestColorBox)
#include "TestColorBox.moc"
