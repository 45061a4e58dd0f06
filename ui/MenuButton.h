#pragma once

// A push button with a menu of commands beside its own.

#include <QPushButton>

class QKeyEvent;

namespace velliton {

// A push button whose actions are a menu of further commands: it opens on a
// right click (the owner sets Qt::ActionsContextMenu), on Shift+F10 or the
// Menu key while the button has the focus, and from openMenu(). Assistive
// technology is told it is a button with a menu; a click is still the
// button's own command.
class MenuButton : public QPushButton {
    Q_OBJECT
public:
    explicit MenuButton(QWidget *parent = nullptr);

    // Opens the menu below the button, as the keyboard does; returns when
    // the menu has closed.
    void openMenu();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace velliton
