/*
 * Tests the tab-style editor panel on its own, inside a small fixed-size window. The tests cover
 * each control's name, class, parent, geometry, text and font, and the label buddies. They also
 * check how the layout reacts to a wider and then narrower font, the tab order, the starting
 * values, the TabStyle read back from the controls, and the signals of the font-size box when
 * picking and typing. init builds a fresh window before each test and cleanup deletes it.
 * initTestCase installs, for the whole run, the guard that makes any Qt warning fail the running
 * test, and the last test checks that guard.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/PickEntry.h"
#include "tests/support/FailOnQtWarnings.h"
#include "ui/frmTabEditor.h"

namespace velliton {

class TestTabEditor : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any init, so a warning raised while building or showing a window also fails
    // the test.
    void initTestCase() { testing::FailOnQtWarnings(); }
    void init();
    void cleanup();

    void laysOutTheControls();
    void fitsTheLabelsToAWiderFont();
    void tabsThroughTheControlsInOrder();
    void startsWithTheLayoutsValues();
    void readsTheStyleFromEveryControl();
    void choosingASizeNotifiesOnce();
    void typingASizeCompletesAndNotifiesEachChange();
    void aQtWarningFailsTheTest();

private:
    // Owns the panel through Qt's parent-child ownership, so deleting the window also deletes the
    // panel.
    QWidget *m_window = nullptr;
    TTabEditor *m_panel = nullptr;
};

// The font is set before the panel is created, so the panel and every control inherit it;
// laysOutTheControls then compares each control's font with this one.
void TestTabEditor::init()
{
    m_window = new QWidget;
    // Small enough for every text to fit the layout's sizes.
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(7);
    m_window->setFont(font);
    m_window->resize(300, 210);
    m_panel = new TTabEditor(m_window);
    m_window->show();
    // The window has to be active before any test sends keys, because the tab-order and typing
    // tests act on the widget that holds keyboard focus.
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Only the window is deleted, since the panel dies with it; both pointers are cleared so no later
// test can use a stale one.
void TestTabEditor::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
}

// Each row gives the expected object name, exact class, parent and geometry. Geometry is in the
// parent's coordinates, so chbBold at (8, 16) inside GroupBox1 at (8, 112) sits at (16, 128) in
// the panel.
void TestTabEditor::laysOutTheControls()
{
    struct Control {
        QWidget *widget;
        const char *name;
        const char *kind;
        QWidget *parent;
        QRect geometry;
        const char *text;
    };
    TTabEditor &p = *m_panel;
    const Control controls[] = {
        {p.clbxBackgroundColor, "clbxBackgroundColor", "velliton::ColorBox", &p, {128, 8, 145, 22}, "Black"},
        // Each label is centred on its control, where Qt draws the control's text.
        {p.lblBackgroundColor, "lblBackgroundColor", "QLabel", &p, {8, 12, 110, 13}, "Background Tab Color:"},
        {p.cbxFont, "cbxFont", "velliton::FontBox", &p, {128, 32, 145, 22}, ""},
        {p.lblFont, "lblFont", "QLabel", &p, {8, 36, 24, 13}, "Font:"},
        {p.cbxFontSize, "cbxFontSize", "QComboBox", &p, {128, 56, 89, 21}, "10"},
        {p.lblFontSize, "lblFontSize", "QLabel", &p, {8, 60, 47, 13}, "Font Size:"},
        {p.clbxFontColor, "clbxFontColor", "velliton::ColorBox", &p, {128, 80, 145, 22}, "Black"},
        {p.Label1, "Label1", "QLabel", &p, {8, 84, 51, 13}, "Font Color:"},
        {p.GroupBox1, "GroupBox1", "QGroupBox", &p, {8, 112, 265, 73}, "Text Attributes"},
        {p.chbBold, "chbBold", "QCheckBox", p.GroupBox1, {8, 16, 97, 17}, "Bold"},
        {p.chbItalic, "chbItalic", "QCheckBox", p.GroupBox1, {8, 32, 97, 17}, "Italic"},
        {p.chbUnderline, "chbUnderline", "QCheckBox", p.GroupBox1, {8, 48, 97, 17}, "Underline"},
    };
    QCOMPARE(p.size(), QSize(278, 190));
    for (const auto &c : controls) {
        QVERIFY2(c.widget, c.name);
        QCOMPARE(c.widget->objectName(), QString::fromLatin1(c.name));
        // QCOMPARE on two C strings compares their contents, so the most derived class name must
        // match exactly, namespace included.
        QCOMPARE(c.widget->metaObject()->className(), c.kind);
        QCOMPARE(c.widget->parentWidget(), c.parent);
        QCOMPARE(c.widget->geometry(), c.geometry);
        // The text read depends on the widget's kind; a widget that matches none of the casts
        // keeps an empty text, and its row must expect "".
        QString text;
        if (auto *label = qobject_cast<QLabel *>(c.widget))
            text = label->text();
        else if (auto *box = qobject_cast<QComboBox *>(c.widget))
            text = box->currentText();
        else if (auto *group = qobject_cast<QGroupBox *>(c.widget))
            text = group->title();
        else if (auto *check = qobject_cast<QCheckBox *>(c.widget))
            text = check->text();
        QCOMPARE(text, QString::fromLatin1(c.text));
        // No control may set its own font; every one must follow the window's font.
        QCOMPARE(c.widget->font(), m_window->font());
    }
    // Each label is tied to its control for assistive technology only: no
    // accelerator, so no keyboard shortcut.
    const std::pair<QLabel *, QWidget *> buddies[] = {{p.lblBackgroundColor, p.clbxBackgroundColor},
                                                      {p.lblFont, p.cbxFont},
                                                      {p.lblFontSize, p.cbxFontSize},
                                                      {p.Label1, p.clbxFontColor}};
    // setBuddy is kept for assistive technology, and the loop below checks that no label text
    // carries a mnemonic.
    for (const auto &[label, control] : buddies)
        QCOMPARE(label->buddy(), control);
    // findChildren searches recursively, so labels anywhere under the panel, including inside the
    // group box, are checked too.
    for (auto *label : p.findChildren<QLabel *>())
        QVERIFY2(QKeySequence::mnemonic(label->text()).isEmpty(), qPrintable(label->objectName()));
}

// Grows the font from 7 to 12 pixels. Each label must then reach its size hint, stay left of its
// control and stay centred on it within one pixel. All controls must keep a single column. Going
// back to 7 pixels must restore the first geometry, so the change does not only work one way.
void TestTabEditor::fitsTheLabelsToAWiderFont()
{
    const std::pair<QLabel *, QWidget *> rows[] = {{m_panel->lblBackgroundColor, m_panel->clbxBackgroundColor},
                                                   {m_panel->lblFont, m_panel->cbxFont},
                                                   {m_panel->lblFontSize, m_panel->cbxFontSize},
                                                   {m_panel->Label1, m_panel->clbxFontColor}};
    const QRect small = m_panel->lblBackgroundColor->geometry();
    QFont wide = m_window->font();
    wide.setPixelSize(12);
    m_window->setFont(wide);

    for (const auto &[label, control] : rows) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->text()));
        QVERIFY2(label->geometry().right() < control->x(), qPrintable(label->text()));
        QVERIFY(std::abs(label->geometry().center().y() - control->geometry().center().y()) <= 1);
        // Every control lines up with the x of clbxBackgroundColor, whatever widths the labels
        // took.
        QCOMPARE(control->x(), m_panel->clbxBackgroundColor->x());
    }
    // QRect::right() is x + width - 1, so 128 + 145 - 1 = 272: the wide boxes keep their original
    // right edge even if their left edge moves.
    for (QWidget *box : {(QWidget *)m_panel->clbxBackgroundColor, (QWidget *)m_panel->cbxFont, (QWidget *)m_panel->clbxFontColor})
        QCOMPARE(box->geometry().right(), 272);
    QCOMPARE(m_panel->cbxFontSize->width(), 89);
    for (QCheckBox *check : {m_panel->chbBold, m_panel->chbItalic, m_panel->chbUnderline})
        QVERIFY(check->width() >= check->sizeHint().width());

    QFont narrow = wide;
    narrow.setPixelSize(7);
    m_window->setFont(narrow);
    // The narrow font must give back exactly the geometry recorded before the change.
    QCOMPARE(m_panel->lblBackgroundColor->geometry(), small);
    QCOMPARE(m_panel->clbxBackgroundColor->geometry(), QRect(128, 8, 145, 22));
}

void TestTabEditor::tabsThroughTheControlsInOrder()
{
    // The list ends with the first control again, which checks that Tab wraps from Underline back
    // to the start.
    const QWidget *order[] = {m_panel->clbxBackgroundColor, m_panel->cbxFont, m_panel->cbxFontSize,
                              m_panel->clbxFontColor, m_panel->chbBold, m_panel->chbItalic,
                              m_panel->chbUnderline, m_panel->clbxBackgroundColor};
    m_panel->clbxBackgroundColor->setFocus();
    for (const QWidget *expected : order) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Focus on a child of the expected control also counts, such as the line edit inside the
        // editable size box.
        QVERIFY2(focus == expected || expected->isAncestorOf(focus), qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

// Both colour boxes start on "Black" with no custom colour, so the style read at the end holds 0
// for both colours. The size box starts on "10", at index 1 of six sizes. The font box is empty
// until setNames fills it.
void TestTabEditor::startsWithTheLayoutsValues()
{
    for (ColorBox *box : {m_panel->clbxBackgroundColor, m_panel->clbxFontColor}) {
        QCOMPARE(box->currentText(), QStringLiteral("Black"));
        QCOMPARE(box->customColor(), 0);
    }
    QStringList sizes;
    for (int i = 0; i < m_panel->cbxFontSize->count(); ++i)
        sizes << m_panel->cbxFontSize->itemText(i);
    QCOMPARE(sizes, (QStringList{"8", "10", "12", "14", "16", "18"}));
    QVERIFY(m_panel->cbxFontSize->isEditable());
    QCOMPARE(m_panel->cbxFontSize->currentIndex(), 1);
    QVERIFY(!m_panel->cbxFont->isEditable());
    QCOMPARE(m_panel->cbxFont->count(), 0);

    const QCheckBox *checks[] = {m_panel->chbBold, m_panel->chbItalic, m_panel->chbUnderline};
    for (int tag = 0; tag < 3; ++tag) {
        // The Tag must be stored as an int, not as a string such as "0", and the three boxes carry
        // 0, 1 and 2 in order.
        QCOMPARE(checks[tag]->property("Tag").typeId(), QMetaType::Int);
        QCOMPARE(checks[tag]->property("Tag").toInt(), tag);
    }
    QCOMPARE(m_panel->tabStyle(), (TabStyle{0, "", "10", 0, false, false, false}));
}

// Sets every control and reads the whole style back. The size text is kept verbatim, leading space
// and unit included.
void TestTabEditor::readsTheStyleFromEveryControl()
{
    m_panel->clbxBackgroundColor->setSelected(0xF0CAA6);
    m_panel->cbxFont->setNames({"Arial", "Default", "Tahoma"});
    m_panel->cbxFont->setCurrentIndex(2);
    m_panel->cbxFontSize->setEditText(QStringLiteral(" 1.5pt"));
    m_panel->clbxFontColor->setSelected(SystemColor(8));
    m_panel->chbBold->setChecked(true);
    m_panel->chbUnderline->setChecked(true);
    QCOMPARE(m_panel->tabStyle(), (TabStyle{0xF0CAA6, "Tahoma", " 1.5pt", SystemColor(8), true, false, true}));

    m_panel->clbxBackgroundColor->setSelected(0x123456);
    // An index of -1 leaves no font chosen, and the style reads an empty name. The font colour,
    // untouched in this half, keeps its earlier value.
    m_panel->cbxFont->setCurrentIndex(-1);
    m_panel->cbxFontSize->setEditText(QString());
    m_panel->chbBold->setChecked(false);
    m_panel->chbItalic->setChecked(true);
    QCOMPARE(m_panel->tabStyle(), (TabStyle{0x123456, "", "", SystemColor(8), false, true, true}));
}

// A mouse pick of index 3 ("14") must emit editTextChanged exactly once, not once for the index
// and again for the text.
void TestTabEditor::choosingASizeNotifiesOnce()
{
    QComboBox *box = m_panel->cbxFontSize;
    QSignalSpy changes(box, &QComboBox::editTextChanged);
    testing::pickWithMouse(box, 3);

    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("14"));
    QCOMPARE(box->currentText(), QStringLiteral("14"));
    QCOMPARE(box->currentIndex(), 3);
}

void TestTabEditor::typingASizeCompletesAndNotifiesEachChange()
{
    QComboBox *box = m_panel->cbxFontSize;
    box->setCurrentIndex(2);
    box->setFocus();
    QLineEdit *edit = box->lineEdit();
    // end(false) moves the cursor after "12" without selecting anything, so each Backspace removes
    // only the last character.
    edit->end(false);
    QSignalSpy changes(box, &QComboBox::editTextChanged);
    // Collects the text argument of every editTextChanged signal seen so far.
    const auto texts = [&changes] {
        QStringList list;
        for (const auto &args : changes)
            list << args.at(0).toString();
        return list;
    };

    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(texts(), QStringList{"1"});
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(texts(), (QStringList{"1", ""}));
    QCOMPARE(box->currentText(), QString());
    // Typing "1" emits "1" first. The completer then fills in "10" with the "0" selected and moves
    // to index 1, so four signals are seen in all.
    QTest::keyClick(edit, Qt::Key_1);
    QCOMPARE(box->currentText(), QStringLiteral("10"));
    QCOMPARE(edit->selectedText(), QStringLiteral("0"));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(texts(), (QStringList{"1", "", "1", "10"}));

    // Any text is kept as typed, and Enter adds nothing to the list.
    edit->clear();
    QTest::keyClicks(edit, "2a");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(box->currentText(), QStringLiteral("2a"));
    // After "2a" and Enter, the list still holds its six sizes.
    QCOMPARE(box->count(), 6);
}

// The guard every window test relies on: a warning from anywhere fails the
// test that is running.
void TestTabEditor::aQtWarningFailsTheTest()
{
    // QEXPECT_FAIL marks as expected the failure that the next line's warning should cause. If the
    // warning caused no failure, QtTest would report an unexpected pass, so the test fails
    // whenever the guard does nothing.
    QEXPECT_FAIL("", "a Qt warning fails the test", Continue);
    qWarning("a warning from the program");
}

}  // namespace velliton

QTEST_MAIN(velliton::TestTabEditor)
#include "TestTabEditor.moc"
