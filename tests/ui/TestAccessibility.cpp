/*
 * Checks, through Qt's accessibility interfaces and real key events, that the main window and the
 * content window show each focusable control with the expected role and announced name, and that
 * Tab and Shift+Tab reach them in order. It also checks that the link opens from the keyboard and
 * from a press action, that the save button's menu opens from F10 and related keys, and that the
 * contrast check reports both verdicts. Before each test a new main window is shown and activated,
 * and after each test it is released, so no test inherits another's focus or settings. The helpers
 * walk the accessibility tree, find the name a screen reader would speak through label relations,
 * and catch a popup menu from inside its own event loop.
 */
#include <QtTest>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

#include "platform/ApplicationTitle.h"
#include "shell/ClewIO.h"
#include "tests/support/FailOnQtWarnings.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/XdgOpenStandIn.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ContentEdit.h"
#include "ui/ContentWindow.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::ModalWatch;
using velliton::testing::XdgOpenStandIn;

namespace velliton {
namespace {

// Every interface under root, through child(), as assistive technology
// walks the tree.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &found)
{
    // Pre-order walk: the root comes before its children, so found starts with the interface
    // passed in.
    found << root;
    for (int i = 0; i < root->childCount(); ++i) {
        // A null child is skipped, so one gap in the tree does not end the walk of its siblings.
        if (QAccessibleInterface *child = root->child(i))
            collect(child, found);
    }
}

// What a screen reader announces a control by: the label tied to it where
// there is one (on Linux Qt names a combo box by its current entry and ties
// the label through a relation), else its own name.
QString announcedName(QAccessibleInterface *control)
{
    // Only a StaticText partner counts, and the first one Qt lists wins when a control has several
    // label relations.
    for (const auto &[other, relation] : control->relations(QAccessible::Label)) {
        if (other->role() == QAccessible::StaticText)
            return other->text(QAccessible::Name);
    }
    // The fallback may be empty; callers either compare it exactly or require it to be non-empty.
    return control->text(QAccessible::Name);
}

// Presses key on widget and returns the menu that opened meanwhile (closed
// again by then, its actions kept), or nothing. The menu runs its own event
// loop, so it is seen from a timer while the key press is still on.
struct OpenedMenu {
    // Set by the first popup seen; later timer ticks leave actions as they were.
    bool opened = false;
    QList<QAction *> actions;
};
OpenedMenu menuOpenedBy(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    OpenedMenu seen;
    // A zero-interval timer fires on every pass of whatever event loop is running, including the
    // menu's own, which is how it sees the popup before keyClick returns.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        // activePopupWidget is null until a popup shows, and a popup that is not a QMenu is
        // ignored.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || seen.opened)
            return;
        seen.opened = true;
        // Copied before close() so the caller can still compare them with the button's actions
        // afterwards.
        seen.actions = menu->actions();
        // Closing ends the menu's event loop and lets keyClick return; without it the test would
        // block inside the menu.
        menu->close();
    });
    poll.start();
    QTest::keyClick(widget, key, modifiers);
    // poll is destroyed on return, which stops it, so no tick outlives the call.
    return seen;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application, so the private config folder is
    // in place before anything reads settings.
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase()
    {
        testing::FailOnQtWarnings();
        // The first test expects the main window's accessible name to be this title.
        SetApplicationTitle("Velliton");
    }

    void init()
    {
        // Each test gets a new window, so checked boxes, colours and focus from one test never
        // carry into the next.
        m_main = testing::shownMainWindow();
        // Focus and key events in the tests below need the window to be active.
        QVERIFY(testing::activate(m_main.get()));
    }

    // Qt runs cleanup after every test function, including failed ones, so the window is always
    // released.
    void cleanup() { m_main.reset(); }

    // Checks every listed control's focusability, role and announced name, then rejects any other
    // focusable widget of this window. It also checks the page names, the save button's menu
    // action, the link's press action, the preview descriptions, and that no label has an
    // accelerator.
    void everyFocusableControlHasItsRoleAndName()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_main.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Velliton"));

        // Both tab editors hold controls with the same names, so each row names its editor. Rows
        // are looked up one by one, so their order does not matter.
        const TTabEditor *s = m_main->TabEditor_Selected;
        const TTabEditor *n = m_main->TabEditor_NonSelected;
        const struct {
            QWidget *control;
            QAccessible::Role role;
            const char *name;
        } expected[] = {
            {m_main->btnClose, QAccessible::PushButton, "Close"},
            {m_main->btnCreate, QAccessible::ButtonMenu, "Save HTML..."},
            {m_main->PageControl1->tabBar(), QAccessible::PageTabList, ""},
            {s->clbxBackgroundColor, QAccessible::ComboBox, "Background Tab Color:"},
            {s->cbxFontSize, QAccessible::ComboBox, "Font Size:"},
            {s->cbxFont, QAccessible::ComboBox, "Font:"},
            {s->clbxFontColor, QAccessible::ComboBox, "Font Color:"},
            {s->chbBold, QAccessible::CheckBox, "Bold"},
            {s->chbItalic, QAccessible::CheckBox, "Italic"},
            {s->chbUnderline, QAccessible::CheckBox, "Underline"},
            {n->clbxBackgroundColor, QAccessible::ComboBox, "Background Tab Color:"},
            {n->cbxFont, QAccessible::ComboBox, "Font:"},
            {n->cbxFontSize, QAccessible::ComboBox, "Font Size:"},
            {n->clbxFontColor, QAccessible::ComboBox, "Font Color:"},
            {n->chbBold, QAccessible::CheckBox, "Bold"},
            {n->chbItalic, QAccessible::CheckBox, "Italic"},
            {n->chbUnderline, QAccessible::CheckBox, "Underline"},
            {m_main->Memo1, QAccessible::EditableText, "Tabs Titles:"},
            {m_main->lVisitWebSite, QAccessible::Link, "https://velliton.example/"},
        };

        QList<QAccessibleInterface *> tree;
        collect(window, tree);
        QList<QWidget *> focusable;
        for (QAccessibleInterface *node : tree) {
            // object() may be a non-widget, for which qobject_cast gives null and the node is
            // dropped. Widgets of other top-level windows, widgets with a focus proxy and hidden
            // widgets are left out too.
            auto *widget = qobject_cast<QWidget *>(node->object());
            // The tab bar's scroll buttons are hidden while both tabs fit.
            if (widget && widget->window() == m_main.get() && node->state().focusable && !widget->focusProxy() &&
                !widget->isHidden())
                focusable << widget;
        }
        // listed collects every expected control so the loop after this one can reject any
        // focusable widget missing from the table.
        QList<QWidget *> listed;
        for (const auto &row : expected) {
            listed << row.control;
            const QString control = row.control->objectName();
            QAccessibleInterface *node = nullptr;
            // The last matching node is kept; a duplicate entry would not fail here.
            for (QAccessibleInterface *candidate : tree) {
                if (candidate->object() == row.control)
                    node = candidate;
            }
            QVERIFY2(node, qPrintable(control + " is not in the tree"));
            QVERIFY2(node->state().focusable, qPrintable(control));
            QCOMPARE(node->role(), row.role);
            // Only the tab bar's role is checked, not its name; its pages are checked by name
            // further down.
            if (row.role != QAccessible::PageTabList)
                QCOMPARE(announcedName(node), QString::fromUtf8(row.name));
        }
        // Nothing else takes the focus.
        for (QWidget *widget : focusable)
            QVERIFY2(listed.contains(widget), qPrintable(widget->objectName() + " is not expected to take the focus"));

        // The pages by their accessible names; their captions stay.
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(m_main->PageControl1->tabBar());
        // Children with roles other than PageTab are skipped, so only the pages are compared.
        QStringList tabNames;
        for (int i = 0; i < tabs->childCount(); ++i) {
            if (tabs->child(i)->role() == QAccessible::PageTab)
                tabNames << tabs->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(tabNames, QStringList({"Selected tab", "Non-selected tab"}));
        // The visible captions are checked separately from the accessible names, so a change to
        // either one is caught.
        QCOMPARE(m_main->PageControl1->tabText(0), QStringLiteral("SelectedTab"));
        QCOMPARE(m_main->PageControl1->tabText(1), QStringLiteral("NonselectedTab"));

        // "Save HTML..." has a menu; the link can be pressed.
        QAccessibleInterface *save = QAccessible::queryAccessibleInterface(m_main->btnCreate);
        // hasPopup and the showMenu action are what let a screen reader announce the menu and open
        // it.
        QVERIFY(save->state().hasPopup);
        QVERIFY(save->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        QAccessibleInterface *link = QAccessible::queryAccessibleInterface(m_main->lVisitWebSite);
        // value(0) gives an empty string when there are no actions, so the compare fails instead
        // of crashing; press must come first.
        QCOMPARE(link->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());

        // The preview labels carry their contrast verdicts.
        for (QLabel *label : {m_main->lblSelected, m_main->lblNonSelected}) {
            QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(label);
            QCOMPARE(preview->text(QAccessible::Name), label->text());
            QVERIFY(preview->text(QAccessible::Description).startsWith(QStringLiteral("Text contrast ")));
            // The description must equal the tooltip, so sighted and screen-reader users get the
            // same verdict text.
            QCOMPARE(preview->text(QAccessible::Description), label->toolTip());
        }

        // The labels are tied for assistive technology only: no accelerator.
        for (const QLabel *label : m_main->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(QLatin1Char('&')), qPrintable(label->objectName()));
    }

    // The content window as a screen reader meets it: each control it can
    // reach has its role and a name, and Tab goes round every one of them
    // (into the editor and out of it with Ctrl+Tab).
    void contentWindowsControlsAreNamedAndInTheTabChain()
    {
        // The titles are set before the content window is shown.
        m_main->Memo1->setPlainText(QStringLiteral("Home\n"));
        m_main->showContentWindow();
        ContentWindow *content = m_main->contentWindow();
        QVERIFY(testing::activate(content));
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(content);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Panel Content"));

        // Unlike the main window's table, this one does not list every control: each reachable
        // control only needs a name, and the listed ones need exactly this role and name.
        const struct {
            QWidget *control;
            QAccessible::Role role;
            const char *name;
        } expected[] = {
            // A list's label is no relation Qt gives it: the list has a name of its own.
            {content->lstTabs, QAccessible::List, "Tabs"},
            {content->chbHtmlView, QAccessible::CheckBox, "HTML view"},
            {content->edtRich, QAccessible::EditableText, "Content"},
        };
        QList<QAccessibleInterface *> tree;
        collect(window, tree);
        QList<QWidget *> focusable;
        for (QAccessibleInterface *node : tree) {
            auto *widget = qobject_cast<QWidget *>(node->object());
            // Visibility is judged against the content window, so a control that is only hidden
            // with its window still counts.
            if (!widget || !node->state().focusable || !widget->isVisibleTo(content) || widget->focusProxy())
                continue;
            focusable << widget;
            // Each reachable control must announce something, whether or not it is in the table.
            QVERIFY2(!announcedName(node).isEmpty(), qPrintable(widget->objectName() + " has no name"));
            for (const auto &row : expected) {
                if (row.control != widget)
                    continue;
                QCOMPARE(node->role(), row.role);
                QCOMPARE(announcedName(node), QString::fromUtf8(row.name));
            }
        }
        // Each listed control must have been found focusable in the tree.
        for (const auto &row : expected)
            QVERIFY2(focusable.contains(row.control), qPrintable(row.control->objectName()));
        // The tool button of every non-separator toolbar action must be focusable. A null
        // widgetForAction is not in the list, so it fails too.
        for (const QToolBar *bar : content->findChildren<QToolBar *>())
            for (QAction *action : bar->actions())
                if (!action->isSeparator())
                    QVERIFY2(focusable.contains(bar->widgetForAction(action)), qPrintable(action->text()));

        // Round the window with Tab; from the editor Ctrl+Tab moves on.
        QList<QWidget *> reached;
        // Starting from the list, the walk stops at the first widget reached twice, which means
        // Tab has come round. The limit of twice the focusable count ends the walk if the focus
        // never repeats.
        content->lstTabs->setFocus();
        for (int step = 0; step < 2 * focusable.size() && !reached.contains(QApplication::focusWidget()); ++step) {
            QWidget *now = QApplication::focusWidget();
            reached << now;
            // The editor keeps plain Tab for itself, so Ctrl+Tab is sent there to move the focus
            // on.
            QTest::keyClick(now, Qt::Key_Tab, now == content->edtRich ? Qt::ControlModifier : Qt::NoModifier);
        }
        // (Undo, Redo and the table's commands are off here, and so out of the chain.)
        for (QWidget *widget : std::as_const(focusable))
            if (widget->isEnabled())
                QVERIFY2(reached.contains(widget), qPrintable(widget->objectName() + widget->accessibleName() +
                                                              " is out of Tab's reach"));
    }

    // Until it has the focus, the link must look exactly like a plain label. With the focus it
    // must look different. In the Tab order it sits between the titles and Close in both
    // directions, and it loses the focus look once left.
    void linkTakesTheFocusAfterTheTitlesAndShowsIt()
    {
        LinkLabel *link = m_main->lVisitWebSite;
        const QImage unfocused = link->grab().toImage();
        // As a plain label with its text, font and colours looks.
        QLabel plain(link->text(), m_main.get());
        plain.setFont(link->font());
        plain.setPalette(link->palette());
        plain.setGeometry(link->geometry());
        // Pixel-exact: any underline, frame or colour the link draws while unfocused fails here.
        QCOMPARE(plain.grab().toImage(), unfocused);

        m_main->Memo1->setFocus();
        QTest::keyClick(m_main->Memo1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        // Any pixel change passes; this only proves that the focus is drawn.
        QVERIFY(link->grab().toImage() != unfocused);
        QTest::keyClick(link, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_main->btnClose);
        // The unfocused look must come back once the focus has left.
        QCOMPARE(link->grab().toImage(), unfocused);
        QTest::keyClick(m_main->btnClose, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_main->Memo1);
    }

    void keysOnTheLinkOpenItAsAClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("how");  // 0 a key, 1 assistive technology's press
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0;
        // The key column is ignored when how is 1.
        QTest::newRow("press action") << 0 << 1;
    }
    void keysOnTheLinkOpenItAsAClickDoes()
    {
        QFETCH(int, key);
        QFETCH(int, how);
        // standIn records the call that opening the link makes, so it must exist before the key
        // press.
        XdgOpenStandIn standIn;
        // No modal window may appear; handled() and unexpected() are checked at the end.
        ModalWatch watch;
        LinkLabel *link = m_main->lVisitWebSite;
        link->setFocus();
        if (how == 0) {
            // Keypad Enter is sent with KeypadModifier, as a real keypad sends it.
            QTest::keyClick(link, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        } else {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(link);
            node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // QTRY waits because the call may come after the key event has returned; LinkOpening()
        // must then drop back before the arguments are read.
        QTRY_VERIFY(standIn.called());
        QTRY_VERIFY(!LinkOpening());
        QCOMPARE(standIn.arguments(), QList<QByteArray>({"https://velliton.example/"}));
        QCOMPARE(watch.handled(), 0);
        QVERIFY(watch.unexpected().isEmpty());
        // The focus stays on the link, so a keyboard user can go on from it.
        QCOMPARE(QApplication::focusWidget(), link);
    }

    // Letters and modified Enter or Space must neither start opening nor reach standIn.
    void otherKeysOnTheLinkOpenNothing()
    {
        XdgOpenStandIn standIn;
        LinkLabel *link = m_main->lVisitWebSite;
        link->setFocus();
        QTest::keyClick(link, Qt::Key_A);
        QTest::keyClick(link, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(link, Qt::Key_Space, Qt::ShiftModifier);
        QVERIFY(!LinkOpening());
        QVERIFY(!standIn.called());
    }

    void commandsMenuOpensFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        // F10 opens the menu from any of the listed controls. Shift+F10 and the Menu key open it
        // only from the save button itself, and Ctrl+F10 opens nothing.
        QTest::newRow("Shift+F10 on the button") << "btnCreate" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Menu key on the button") << "btnCreate" << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("F10 on the button") << "btnCreate" << int(Qt::Key_F10) << int(Qt::NoModifier) << true;
        QTest::newRow("F10 on Close") << "btnClose" << int(Qt::Key_F10) << int(Qt::NoModifier) << true;
        QTest::newRow("F10 in the titles") << "Memo1" << int(Qt::Key_F10) << int(Qt::NoModifier) << true;
        QTest::newRow("F10 in the size box") << "cbxFontSize" << int(Qt::Key_F10) << int(Qt::NoModifier) << true;
        QTest::newRow("F10 on the link") << "lVisitWebSite" << int(Qt::Key_F10) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F10 on Close") << "btnClose" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F10 on the button") << "btnCreate" << int(Qt::Key_F10) << int(Qt::ControlModifier)
                                                << false;
    }
    void commandsMenuOpensFromTheKeyboard()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        // The one on show: the other page has controls of the same names.
        QWidget *widget = nullptr;
        // findChildren searches by object name through all descendants; the last visible match is
        // kept.
        for (QWidget *candidate : m_main->findChildren<QWidget *>(focus)) {
            if (candidate->isVisible())
                widget = candidate;
        }
        QVERIFY(widget);
        widget->setFocus();
        // Fails early if the widget refuses the focus, since the key would then go elsewhere.
        QCOMPARE(QApplication::focusWidget(), widget);
        ModalWatch watch;
        const OpenedMenu menu = menuOpenedBy(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(menu.opened, opens);
        // The menu must be the save button's own, action for action.
        if (opens)
            QCOMPARE(menu.actions, m_main->btnCreate->actions());
        // Nothing was run, and the focus is where it was once the window is
        // active again (the offscreen platform has no window manager to hand
        // the activation back after the menu).
        QCOMPARE(watch.handled(), 0);
        QVERIFY(watch.unexpected().isEmpty());
        QVERIFY(testing::activate(m_main.get()));
        // The focus must be back on the widget that had it before the key.
        QCOMPARE(QApplication::focusWidget(), widget);
    }

    void saveTooltipSaysHowToOpenTheMenu()
    {
        // Only the tooltip's last line is compared, so the lines above it may change freely.
        QCOMPARE(m_main->btnCreate->toolTip().section(QLatin1Char('\n'), -1),
                 QStringLiteral("Right-click, Shift+F10 or F10 for more commands."));
        // This is the item the contrast test below picks from the menu.
        QCOMPARE(m_main->actCheckContrast->text(), QStringLiteral("Check Contrast"));
    }

    void checkContrastTellsBothVerdicts_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        QTest::newRow("start") << false
                               << "Selected tab: Text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
                                  "\n"
                                  "Non-selected tab: Text contrast 1.70:1 fails WCAG AA for 12 px text (needs "
                                  "4.5:1).\n"
                                  "\n"
                                  "The tabs differ only in colour and their backgrounds are 2.80:1 apart, less than "
                                  "3:1: make the selected tab bold or underlined.";
        // Making the selected tab bold removes the closing note about tabs that differ only in
        // colour. Its ratio stays at 4.40:1, but the fractional size blocks the verdict.
        QTest::newRow("bold selected tab, black text, size 1.5")
            << true
            << "Selected tab: Text contrast 4.40:1 (no WCAG AA verdict: the font size is not a whole number).\n"
               "\n"
               "Non-selected tab: Text contrast 12.33:1 meets WCAG AA for 12 px text (needs 4.5:1).";
    }
    // From the keyboard: F10, then Down to "Check Contrast" and Enter.
    void checkContrastTellsBothVerdicts()
    {
        QFETCH(bool, changed);
        QFETCH(QString, message);
        if (changed) {
            m_main->TabEditor_Selected->chbBold->click();
            ModalWatch badSize;
            badSize.expectMessageBox();
            m_main->TabEditor_Selected->cbxFontSize->setEditText(QStringLiteral("1.5"));
            // Exactly one box for the bad size, counted before the colour change so that a later
            // box is not mixed in with it.
            QCOMPARE(badSize.handled(), 1);
            m_main->TabEditor_NonSelected->clbxFontColor->setSelected(0x000000);
            // The offscreen platform gives no activation back after the box, so it is taken back
            // here.
            QVERIFY(testing::activate(m_main.get()));
        }
        ModalWatch watch;
        watch.expectMessageBox();
        QTimer poll;
        poll.setInterval(0);
        // Fires inside the menu's event loop and stops at once, so the Down presses happen only
        // once.
        connect(&poll, &QTimer::timeout, this, [this, &poll] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll.stop();
            // Down is pressed until Check Contrast is active, at most once per action, so a
            // missing action ends the loop instead of spinning.
            for (qsizetype i = 0; i < menu->actions().size() && menu->activeAction() != m_main->actCheckContrast; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            // Return triggers the action, which closes the menu and raises the message box.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll.start();
        m_main->Memo1->setFocus();
        QTest::keyClick(m_main->Memo1, Qt::Key_F10);
        // QTRY waits for the box, which only appears after the menu has closed.
        QTRY_COMPARE(watch.boxes().size(), 1);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        // The single box seen must match the one built from the row's full message.
        QCOMPARE(watch.boxes().first(), ModalWatch::plainBox(message));
    }

private:
    // Created in init and released in cleanup.
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

// Runs every private slot in declaration order; the moc include below supplies the meta-object for
// the Q_OBJECT class in this file.
QTEST_MAIN(velliton::TestAccessibility)
#include "TestAccessibility.moc"
