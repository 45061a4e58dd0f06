#pragma once

// The label of the maker's web address, which tells its owner of a click.

#include <QLabel>

class QMouseEvent;

namespace velliton {

// A label that reports a click of the left mouse button on it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

}  // namespace velliton
