// The application's title, as captions and message boxes show it.

#include "platform/ApplicationTitle.h"

#include <QCoreApplication>
#include <QString>

namespace velliton {

void SetApplicationTitle(const std::string &title)
{
    // The application name, not the display name: Qt appends a display name
    // to every window title, which would turn the error box's "Error" into
    // "Error - Velliton".
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

std::string ApplicationTitle() { return QCoreApplication::applicationName().toStdString(); }

}  // namespace velliton
