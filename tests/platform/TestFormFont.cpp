/*
 * Checks that a FormFont held in scope makes the application font the form's font, so that widgets
 * built meanwhile match ones built without it. It also checks that, once it ends, the
 * application's own font and its QMenu class font come back without any FontChange reaching the
 * form. Any Qt warning fails the test, which initTestCase sets up once.
 */
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <memory>

#include "platform/FormFont.h"
#include "tests/support/FailOnQtWarnings.h"

namespace velliton {
namespace {

// Counts the font changes a widget and its children are sent.
class FontChangeCounter : public QObject {
public:
    // FontChange events seen across every object the filter is installed on.
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 only for FontChange, and returning false lets every event reach
        // its target.
        count += event->type() == QEvent::FontChange;
        return false;
    }
};

}  // namespace

class TestFormFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::FailOnQtWarnings(); }

    // A form built while it lives is the same as one built without it, and is
    // not laid out again when it ends; the application keeps its own fonts.
    void buildsAFormInItsFontAndGivesTheApplicationItsFontBack()
    {
        // A 15-point italic desktop font and a 21-point QMenu font are distinct values, so a wrong
        // restore of either shows in the checks at the end.
        QFont desktop = QApplication::font();
        desktop.setPointSize(15);
        desktop.setItalic(true);
        QApplication::setFont(desktop);
        QFont menus = desktop;
        menus.setPointSize(21);
        QApplication::setFont(menus, "QMenu");

        // Sets the form's own 8-point font before adding children, so each child inherits it
        // whichever application font is current.
        const auto build = [](QWidget &form) {
            form.setFont(QFont(QStringLiteral("Velliton Form Face"), 8));
            auto *edit = new QLineEdit(&form);
            auto *combo = new QComboBox(&form);
            combo->setEditable(true);
            new QPlainTextEdit(&form);
            return edit;
        };
        QWidget plain;
        build(plain);
        QWidget form;
        FontChangeCounter changes;
        {
            // resolve fills every attribute the 8-point font leaves unset, such as italic, from
            // the current application font.
            const FormFont building(QFont(QStringLiteral("Velliton Form Face"), 8).resolve(QApplication::font()));
            QCOMPARE(QGuiApplication::font().pointSize(), 8);
            QLineEdit *edit = build(form);
            // The filters go on only after building, so the count covers changes from the FormFont
            // ending and not those from building.
            for (QObject *child : form.findChildren<QWidget *>())
                child->installEventFilter(&changes);
            form.installEventFilter(&changes);
            QCOMPARE(edit->font(), plain.findChild<QLineEdit *>()->font());
        }
        // Delivers any posted font events before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(changes.count, 0);
        const auto widgets = form.findChildren<QWidget *>();
        const auto plainWidgets = plain.findChildren<QWidget *>();
        QCOMPARE(widgets.size(), plainWidgets.size());
        // Both forms were built by the same steps, so findChildren lists their widgets in the same
        // order.
        for (qsizetype i = 0; i < widgets.size(); ++i)
            QCOMPARE(widgets[i]->font(), plainWidgets[i]->font());

        QCOMPARE(QApplication::font(), desktop);
        QCOMPARE(QApplication::font("QMenu"), menus);
        // A new top-level widget takes the application font, so it shows the restored font.
        const auto window = std::make_unique<QWidget>();
        QCOMPARE(window->font(), desktop);
    }
};

}  // namespace velliton

QTEST_MAIN(velliton::TestFormFont)
#include "TestFormFont.moc"
