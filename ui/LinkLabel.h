#pragma once

// The label of the maker's web address, which tells its owner of a click.

#include <QLabel>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace velliton {

// A label that reports a click of the left mouse button on it, and Enter or
// Space while it has the keyboard focus, as a click. It takes the focus from
// the keyboard and the mouse, draws the style's focus frame while it has it,
// and is exposed to assistive technology as a link.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // Opens the link as a click does.
    void activate();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace velliton
