// A push button with a menu of commands: the keys that open it and what
// assistive technology is told of it.

#include "ui/MenuButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>

namespace velliton {
namespace {

// Qt's own interface for a push button cannot be extended (it is private),
// so this one says what it would for a button with a menu of its own.
class AccessibleMenuButton : public QAccessibleWidget {
public:
    explicit AccessibleMenuButton(MenuButton *button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return strippedMnemonic(button()->text());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction() << showMenuAction();
        return names << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (!widget()->isEnabled())
            return;
        // Queued: an action must not wait for the command or the menu to end.
        if (actionName == pressAction())
            QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
        else if (actionName == showMenuAction())
            QMetaObject::invokeMethod(button(), &MenuButton::openMenu, Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == showMenuAction())
            return {QKeySequence(Qt::SHIFT | Qt::Key_F10).toString(QKeySequence::NativeText),
                    QKeySequence(Qt::Key_Menu).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    MenuButton *button() const { return static_cast<MenuButton *>(widget()); }
    // "&&" stands for one '&'; a single '&' marks the accelerator.
    static QString strippedMnemonic(const QString &text)
    {
        QString stripped;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&') && ++i == text.size())
                break;
            stripped += text.at(i);
        }
        return stripped;
    }
};

QAccessibleInterface *accessibleMenuButton(const QString &className, QObject *object)
{
    // Asked for each class from the most derived one up, so this comes before
    // Qt's own answer for a QPushButton.
    if (object && object->isWidgetType() && className == QLatin1String(MenuButton::staticMetaObject.className()))
        return new AccessibleMenuButton(static_cast<MenuButton *>(object));
    return nullptr;
}

}  // namespace

MenuButton::MenuButton(QWidget *parent) : QPushButton(parent)
{
    // Qt lists a factory once, however often it is given.
    QAccessible::installFactory(accessibleMenuButton);
}

void MenuButton::openMenu()
{
    // The event a right click sends, from the keyboard: the button's context
    // menu policy decides what opens, as for the mouse.
    const QPoint below(0, height());
    QContextMenuEvent event(QContextMenuEvent::Keyboard, below, mapToGlobal(below));
    QCoreApplication::sendEvent(this, &event);
}

void MenuButton::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        event->accept();
        openMenu();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace velliton
