// The label of the maker's web address: a click of the left button on it.

#include "ui/LinkLabel.h"

#include <QMouseEvent>

namespace velliton {

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace velliton
